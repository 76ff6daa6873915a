#include "ui/pages/presets_page.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "motion/preset_table.h"
#include "ui/pages/page.h"

namespace ptc::ui {

PresetsPage::PresetsPage(motion::PresetTable& table, QWidget* parent)
    : QWidget(parent), table_(table) {
    setObjectName(QStringLiteral("PresetsPage"));
    auto* layout = new QVBoxLayout(this);
    // Headings sit over the fixed-width fields of the lines below.
    auto* headings = MakeLabel(QStringLiteral("Preset    Pan     Tilt    Z1    F1    Z2    F2"),
                               QStringLiteral("PresetHeadings"), this);
    headings->setFont(ListFont());
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("PresetList"));
    list_->setFont(ListFont());
    list_->setToolTip(QStringLiteral(
        "Single Click A Preset For Modification Or Double-Click To Execute A Move To The Preset"));
    layout->addWidget(headings);
    layout->addWidget(list_);
    connect(&table_, &motion::PresetTable::listChanged, this, &PresetsPage::refill);
    connect(&table_, &motion::PresetTable::selectionChanged, this, &PresetsPage::select);
}

void PresetsPage::refill() {
    const auto& lines = table_.lines();
    // Most replies change one line: rewrite in place, so the view does not jump.
    while (list_->count() > static_cast<int>(lines.size()))
        delete list_->takeItem(list_->count() - 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString text = QString::fromStdString(lines[i]);
        if (static_cast<int>(i) < list_->count()) {
            if (list_->item(static_cast<int>(i))->text() != text)
                list_->item(static_cast<int>(i))->setText(text);
        } else {
            list_->addItem(text);
        }
    }
}

void PresetsPage::select(int line) {
    list_->setCurrentRow(line);
}

}  // namespace ptc::ui
