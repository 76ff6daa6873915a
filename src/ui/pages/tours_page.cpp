#include "ui/pages/tours_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

#include "tours/tour_list.h"
#include "ui/pages/page.h"

namespace ptc::ui {

ToursPage::ToursPage(tours::TourList& tours, QWidget* parent) : QWidget(parent), tours_(tours) {
    setObjectName(QStringLiteral("ToursPage"));
    auto* row = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    auto* select = MakeFrame(QStringLiteral("Select A Tour"), QStringLiteral("TourSelFrame"), this);
    auto* selectLayout = new QHBoxLayout(select);
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QStringLiteral("Tour %1").arg(i + 1), select);
        b->setObjectName(QStringLiteral("TourSel(%1)").arg(i));
        b->setToolTip(QStringLiteral("Select To Load And Work With Tour %1").arg(i + 1));
        selectLayout->addWidget(b);
        tourSel_[static_cast<std::size_t>(i)] = b;
    }
    left->addWidget(select);
    auto* preHeadings = MakeLabel(QStringLiteral("Preset    Pan     Tilt    Z1    F1    Z2    F2"),
                                  QStringLiteral("ScriptPreHeadings"), this);
    preHeadings->setFont(ListFont());
    left->addWidget(preHeadings);
    scriptPreList_ = new QListWidget(this);
    scriptPreList_->setObjectName(QStringLiteral("ScriptPreList"));
    scriptPreList_->setFont(ListFont());
    scriptPreList_->setToolTip(QStringLiteral(
        "Select Append/Insert/Replace, Set Dwell, Then Double-Click To Add A Preset To The Tour"));
    left->addWidget(scriptPreList_);
    auto* modes = new QHBoxLayout;
    const char* const modeNames[3] = {"Append", "Insert", "Replace"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(modeNames[i]), this);
        b->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        modes->addWidget(b);
        option1_[static_cast<std::size_t>(i)] = b;
    }
    left->addLayout(modes);
    row->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    auto* headings = MakeLabel(QStringLiteral("Step Preset  Dwell    Cam   Blank"),
                               QStringLiteral("ScriptHeadings"), this);
    headings->setFont(ListFont());
    right->addWidget(headings);
    scriptList_ = new QListWidget(this);
    scriptList_->setObjectName(QStringLiteral("ScriptList"));
    scriptList_->setFont(ListFont());
    scriptList_->setToolTip(
        QStringLiteral("Single-Click To Select For Insert/Replace, Double-Click To Delete The  "
                       "Entry From The Tour"));
    right->addWidget(scriptList_);
    auto* buttons = new QHBoxLayout;
    clearBut_ = MakeButton(QString(), QStringLiteral("ClearScriptBut"),
                           QStringLiteral("Clear The Selected Tour"), this);
    execBut_ =
        MakeButton(QString(), QStringLiteral("ExecScriptBut"),
                   QStringLiteral("Execute The Selected Tour-Press Stop To Terminate"), this);
    label23_ = MakeLabel(QStringLiteral("0"), QStringLiteral("Label23"), this);
    buttons->addWidget(clearBut_);
    buttons->addWidget(execBut_);
    buttons->addWidget(new QLabel(QStringLiteral("Tour Count"), this));
    buttons->addWidget(label23_);
    right->addLayout(buttons);
    row->addLayout(right, 2);

    connect(&tours_, &tours::TourList::changed, this, &ToursPage::showTour);
    showTour();
}

void ToursPage::refillPresets(const std::vector<std::string>& presetLines) {
    scriptPreList_->clear();
    for (const auto& line : presetLines) scriptPreList_->addItem(QString::fromStdString(line));
    if (scriptPreList_->count() > 0) scriptPreList_->setCurrentRow(0);
    option1_[0]->setChecked(true);
}

void ToursPage::showTour() {
    scriptList_->clear();
    for (const auto& line : tours_.lines()) scriptList_->addItem(QString::fromStdString(line));
    scriptList_->setCurrentRow(tours_.selected());
    ShowCurrency(scriptList_, tours_.isCurrent());
    ShowCurrency(label23_, tours_.isCurrent());
    tourSel_[std::min<std::size_t>(tours_.CurTour, 2)]->setChecked(true);
    execBut_->setText(tours_.execCaption());
    clearBut_->setText(tours_.clearCaption());
    label23_->setText(tours_.countCaption());
}

}  // namespace ptc::ui
