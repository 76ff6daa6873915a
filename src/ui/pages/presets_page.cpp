/*
 * Builds the presets page: a fixed-font list of the preset table's lines beside an editor with pan
 * and tilt readouts, step strips and four buttons. The page keeps no preset data of its own; the
 * session's motion::PresetTable is the model, and its listChanged and selectionChanged signals
 * drive refill and select. Clicks and row changes in the list go back into the table through
 * Select, so a line chosen in either place shows in both. The buttons turn the selected line into
 * requests through motion helpers and send them on the session's core.
 */
#include "ui/pages/presets_page.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include "motion/preset_actions.h"
#include "motion/preset_table.h"
#include "motion/steps.h"
#include "session/session.h"
#include "ui/pages/page.h"
#include "ui/widgets/led_readout.h"
#include "ui/widgets/spin_strip.h"

namespace ptc::ui {

// table_ is a reference bound to session.presets() before the body runs, and every connection
// below reads or signals through it.
PresetsPage::PresetsPage(session::Session& session, QWidget* parent)
    : QWidget(parent), session_(session), table_(session.presets()) {
    setObjectName(QStringLiteral("PresetsPage"));
    auto* row = new QHBoxLayout(this);
    auto* column = new QVBoxLayout;
    // Headings sit over the fixed-width fields of the lines below.
    auto* headings = MakeLabel(QStringLiteral("Preset    Pan     Tilt    Z1    F1    Z2    F2"),
                               QStringLiteral("PresetHeadings"), this);
    headings->setFont(ListFont());
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("PresetList"));
    list_->setFont(ListFont());
    list_->setToolTip(QStringLiteral(
        "Single Click A Preset For Modification Or Double-Click To Execute A Move To The Preset"));
    // Wide enough for the 46-column lines and a scroll bar.
    list_->setMinimumWidth(
        QFontMetrics(ListFont()).horizontalAdvance(QString(50, QLatin1Char('0'))));
    column->addWidget(headings);
    column->addWidget(list_, 1);
    row->addLayout(column);
    // buildEditor assigns panPre_, tiltPre_ and clearBut_, which select and clearAll use; it runs
    // before any of the connections below exist.
    row->addWidget(buildEditor(), 0, Qt::AlignTop);
    row->addStretch(1);

    connect(&table_, &motion::PresetTable::listChanged, this, &PresetsPage::refill);
    connect(&table_, &motion::PresetTable::selectionChanged, this, &PresetsPage::select);
    // itemClicked also covers a click on the line that is already current, where currentRowChanged
    // does not fire.
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { table_.Select(list_->row(item)); });
    // Calls Select only when the row differs from the table's selection, so a row moved by
    // select() to match the table is not sent back to it.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int line) {
        if (line != table_.selected()) table_.Select(line);
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { PresetList_DblClick(); });
}

QWidget* PresetsPage::buildEditor() {
    auto* box = MakeFrame(QStringLiteral("Modify and Save Selected Preset"),
                          QStringLiteral("PresetEditFrame"), this);
    auto* grid = new QGridLayout(box);
    panPre_ = new LedReadout(box);
    panPre_->setObjectName(QStringLiteral("PanPreLED"));
    tiltPre_ = new LedReadout(box);
    tiltPre_->setObjectName(QStringLiteral("TiltPreLED"));
    auto* panStrip = new SpinStrip(box);
    panStrip->setObjectName(QStringLiteral("PanPreBut"));
    auto* tiltStrip = new SpinStrip(box);
    tiltStrip->setObjectName(QStringLiteral("TiltPreBut"));
    grid->addWidget(new QLabel(QStringLiteral("Pan"), box), 0, 0, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("Tilt"), box), 0, 1, Qt::AlignHCenter);
    grid->addWidget(panPre_, 1, 0);
    grid->addWidget(tiltPre_, 1, 1);
    grid->addWidget(panStrip, 2, 0);
    grid->addWidget(tiltStrip, 2, 1);
    // Each step passes the readout's value, the strip's index and direction, and the session's
    // soft limits to StepPresetEditor, then shows what it returns.
    auto step = [this](LedReadout* led, motion::Axis axis, int index, int direction) {
        led->setValue(
            motion::StepPresetEditor(led->value(), axis, index, direction, session_.softLimits));
    };
    // Each strip steps only its own readout, on its own axis.
    connect(panStrip, &SpinStrip::stepped, this,
            [this, step](int i, int d) { step(panPre_, motion::Axis::Pan, i, d); });
    connect(tiltStrip, &SpinStrip::stepped, this,
            [this, step](int i, int d) { step(tiltPre_, motion::Axis::Tilt, i, d); });

    auto* save = MakeButton(
        QStringLiteral("Save Coordinates As Preset"), QStringLiteral("SavePreBut"),
        QStringLiteral("Save The Above Coordinates To The Currently Selected Preset"), box);
    auto* saveCur = MakeButton(
        QStringLiteral("Save Current Position As Preset"), QStringLiteral("SaveCurPreBut"),
        QStringLiteral(
            "Save The Current Platform And Zoom/Focus Positions To The Currently Selected Preset"),
        box);
    auto* addAux = MakeButton(
        QStringLiteral("Add Zoom/Focus To Preset"), QStringLiteral("AddAuxBut"),
        QStringLiteral("Add The Current Zoom/Focus Positions To The Currently Selected Preset"),
        box);
    // The idle caption is motion::kClearCaption; clearAll's progress callback puts other captions
    // here while the sequence runs.
    clearBut_ =
        MakeButton(QString::fromLatin1(motion::kClearCaption), QStringLiteral("ClearPreBut"),
                   QStringLiteral("Zero All Preset List Entries (About 3 Seconds)"), box);
    // Room for the longer caption it shows while it works.
    clearBut_->setMinimumWidth(
        clearBut_->fontMetrics().horizontalAdvance(QString::fromLatin1(motion::kClearingCaption)) +
        clearBut_->fontMetrics().height() * 2);
    // The buttons take rows 3 to 6, each spanning both columns, under the headings (row 0),
    // readouts (1) and strips (2).
    int r = 3;
    for (QPushButton* b : {save, saveCur, addAux, clearBut_}) grid->addWidget(b, r++, 0, 1, 2);

    auto& core = session_.core();
    // Stores the two readouts' values into the selected preset; when StoreCoordinatesRequest
    // yields no request, nothing is sent.
    connect(save, &QPushButton::clicked, this, [this, &core] {
        if (const auto request = motion::StoreCoordinatesRequest(
                table_.selected(), panPre_->value(), tiltPre_->value()))
            core.SendRequest(*request);
    });
    connect(saveCur, &QPushButton::clicked, this,
            [this, &core] { motion::SaveCurrentAsPreset(core, table_); });
    // kAddLenses with the selected preset number; no request means nothing is sent.
    connect(addAux, &QPushButton::clicked, this, [this, &core] {
        if (const auto request = motion::PresetNumberRequest(motion::kAddLenses, table_.selected()))
            core.SendRequest(*request);
    });
    connect(clearBut_, &QPushButton::clicked, this, &PresetsPage::clearAll);
    return box;
}

// Moves the unit to the selected line's preset; nothing is sent when PresetNumberRequest yields no
// request.
void PresetsPage::PresetList_DblClick() {
    if (const auto request = motion::PresetNumberRequest(motion::kGoToPreset, table_.selected()))
        session_.core().SendRequest(*request);
}

void PresetsPage::clearAll() {
    // One clear at a time: the sequence waits for several seconds.
    clearBut_->setEnabled(false);
    motion::ClearAllPresets(session_.core(), table_, [this](const char* caption) {
        clearBut_->setText(QString::fromLatin1(caption));
        // processEvents repaints the new caption while ClearAllPresets has not returned; it also
        // delivers clicks, which is why the button was disabled first.
        QApplication::processEvents();
    });
    // Re-enabled only after ClearAllPresets returns.
    clearBut_->setEnabled(true);
}

// Brings the list in line with table_.lines(): surplus items are deleted from the end, missing
// ones appended, and only text that differs is rewritten.
void PresetsPage::refill() {
    const auto& lines = table_.lines();
    // Most replies change one line: rewrite in place, so the view does not jump.
    while (list_->count() > static_cast<int>(lines.size()))
        delete list_->takeItem(list_->count() - 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString text = QString::fromStdString(lines[i]);
        if (static_cast<int>(i) >= list_->count()) list_->addItem(text);
        // After an append, item(i) is the new item, since items 0 to i-1 already exist.
        QListWidgetItem* item = list_->item(static_cast<int>(i));
        if (item->text() != text) item->setText(text);
        ShowCurrency(item, table_.isCurrent(static_cast<int>(i)));
    }
}

// Selecting a line loads the editor from the table.
void PresetsPage::select(int line) {
    // A negative line clears the list's current row and leaves the editor's values as they were.
    list_->setCurrentRow(line);
    if (line < 0) return;
    const auto& entry = table_.entry(line);
    // The entry holds hundredths: a PresetPan of 12345 shows as 123.45.
    panPre_->setValue(entry.PresetPan / 100.0);
    tiltPre_->setValue(entry.PresetTilt / 100.0);
}

}  // namespace ptc::ui
