/*
 * Builds the Tours page: a list of presets to pick from, a middle column of entry options (tour,
 * edit mode, dwell, camera, blanking, help), and the selected tour's lines with Clear, Execute and
 * Count buttons. The session's tours::TourList is the model: its changed signal redraws the whole
 * page through showTour, and every edit goes through tours:: action functions with the core. busy_
 * is held by BusyScope while a load, add or delete call runs; handlers entered meanwhile return
 * without acting.
 */
#include "ui/pages/tours_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "session/session.h"
#include "tours/tour_actions.h"
#include "tours/tour_list.h"
#include "ui/message_boxes.h"
#include "ui/pages/page.h"

namespace ptc::ui {

namespace {

// Releases the page for the next edit however the wait below it ended.
class BusyScope {
  public:
    // Sets the flag on entry and clears it in the destructor, so an early return or exception
    // still releases it; copying is deleted so it is cleared once.
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    bool& busy_;
};

// A list wide enough for its lines and a scroll bar.
void FitListWidth(QListWidget* list, int columns) {
    // columns + 4 characters of the list font: 46 columns give a width of 50 zeros.
    list->setMinimumWidth(
        QFontMetrics(ListFont()).horizontalAdvance(QString(columns + 4, QLatin1Char('0'))));
}

}  // namespace

ToursPage::ToursPage(session::Session& session, QWidget* parent)
    : QWidget(parent), session_(session), tours_(session.tours()) {
    setObjectName(QStringLiteral("ToursPage"));
    auto* row = new QHBoxLayout(this);
    // Stretch 3 for the presets, 2 for the tour, and none for the top-aligned middle column.
    row->addWidget(buildPresetColumn(), 3);
    row->addWidget(buildEntryColumn(), 0, Qt::AlignTop);
    row->addWidget(buildTourColumn(), 2);

    connect(&tours_, &tours::TourList::changed, this, &ToursPage::showTour);
    // Shown once the reply's decoder has returned, not inside the receive event.
    connect(
        &tours_, &tours::TourList::tourEmpty, this,
        [this] {
            MessageBoxes::warning(this, {QString::fromLatin1(tours::kEmptyTitle),
                                         QString::fromLatin1(tours::kEmptyText)});
        },
        Qt::QueuedConnection);
    // Fills the tour list, captions and enabled state before the first change arrives; every
    // widget showTour touches exists by now.
    showTour();
}

QWidget* ToursPage::buildPresetColumn() {
    auto* w = new QWidget(this);
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    // Headings sit over the fixed-width fields of the lines below.
    auto* headings = MakeLabel(QStringLiteral("Preset    Pan     Tilt    Z1    F1    Z2    F2"),
                               QStringLiteral("ScriptPreHeadings"), w);
    headings->setFont(ListFont());
    scriptPreList_ = new QListWidget(w);
    scriptPreList_->setObjectName(QStringLiteral("ScriptPreList"));
    scriptPreList_->setFont(ListFont());
    scriptPreList_->setToolTip(QStringLiteral(
        "Select Append/Insert/Replace, Set Dwell, Then Double-Click To Add A Preset To The Tour"));
    FitListWidth(scriptPreList_, 46);
    column->addWidget(headings);
    column->addWidget(scriptPreList_, 1);
    connect(scriptPreList_, &QListWidget::itemDoubleClicked, this,
            [this] { ScriptPreList_DblClick(); });
    return w;
}

QWidget* ToursPage::buildEntryColumn() {
    auto* w = new QWidget(this);
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);

    auto* select = MakeFrame(QStringLiteral("Select A Tour"), QStringLiteral("TourSelFrame"), w);
    auto* selectLayout = new QHBoxLayout(select);
    auto* tourGroup = new QButtonGroup(this);
    // Buttons carry ids 0 to 2 and captions Tour 1 to Tour 3.
    for (int i = 0; i < 3; ++i) {
        auto* b =
            MakeOption(QStringLiteral("Tour %1").arg(i + 1), QStringLiteral("TourSel(%1)").arg(i),
                       QStringLiteral("Select To Load And Work With Tour %1").arg(i + 1), select);
        tourGroup->addButton(b, i);
        selectLayout->addWidget(b);
        tourSel_[static_cast<std::size_t>(i)] = b;
        // clicked, not toggled, so showTour's setChecked does not start a load; only the
        // operator's click does.
        connect(b, &QRadioButton::clicked, this, [this, i] { TourSel_Click(i); });
    }
    column->addWidget(select);

    auto* modes = new QHBoxLayout;
    modeGroup_ = new QButtonGroup(this);
    const char* const modeNames[3] = {"Append", "Insert", "Replace"};
    const char* const modeTips[3] = {
        "Select, Set Dwell, Then Double-Click A Preset To Append It To The Tour",
        "Select, Click A Tour Entry, Set Dwell, Then Double-Click A Preset To Insert It Into The "
        "Tour",
        "Select, Click A Tour Entry, Set Dwell, Then Double-Click A Preset To Replace The Entry In "
        "The Tour"};
    for (int i = 0; i < 3; ++i) {
        auto* b =
            MakeOption(QString::fromLatin1(modeNames[i]), QStringLiteral("Option1(%1)").arg(i),
                       QString::fromLatin1(modeTips[i]), w);
        modeGroup_->addButton(b, i);
        modes->addWidget(b);
        option1_[static_cast<std::size_t>(i)] = b;
    }
    // Append is the default mode.
    option1_[0]->setChecked(true);
    column->addLayout(modes);

    // The caption is set for 1 directly, since the bar's setValue(1) below runs before its
    // valueChanged is connected.
    dwellLabel_ = MakeLabel(tours::DwellCaption(1), QStringLiteral("Label2(22)"), w);
    waitScroll_ = new QScrollBar(Qt::Horizontal, w);
    waitScroll_->setObjectName(QStringLiteral("WaitScroll"));
    // Dwell runs from 0 to tours::kDwellMax, 1 per arrow and 10 per page.
    waitScroll_->setRange(0, tours::kDwellMax);
    waitScroll_->setSingleStep(1);
    waitScroll_->setPageStep(10);
    waitScroll_->setValue(1);
    connect(waitScroll_, &QScrollBar::valueChanged, this,
            [this](int v) { dwellLabel_->setText(tours::DwellCaption(v)); });
    column->addSpacing(6);
    column->addWidget(dwellLabel_);
    column->addWidget(waitScroll_);

    auto* video =
        MakeFrame(QStringLiteral("Auto Switch Video Source"), QStringLiteral("VideoFrame"), w);
    auto* videoLayout = new QVBoxLayout(video);
    camGroup_ = new QButtonGroup(this);
    const char* const camNames[3] = {"Default Camera", "Camera 1", "Camera 2"};
    const char* const camTips[3] = {
        "Keeps The Currently Selected Camera Online At The End Of The Tour Move",
        "Switches To Camera 1 At The End Of The Tour Move",
        "Switches To Camera 2 At The End Of The Tour Move"};
    for (int i = 0; i < 3; ++i) {
        auto* b = MakeOption(QString::fromLatin1(camNames[i]), QStringLiteral("CamSel(%1)").arg(i),
                             QString::fromLatin1(camTips[i]), video);
        camGroup_->addButton(b, i);
        videoLayout->addWidget(b);
        camSel_[static_cast<std::size_t>(i)] = b;
    }
    // Default Camera is preselected.
    camSel_[0]->setChecked(true);
    column->addWidget(video);

    vBlankCheck_ = new QCheckBox(QStringLiteral("Blank Between Moves"), w);
    vBlankCheck_->setObjectName(QStringLiteral("VBlankCheck"));
    vBlankCheck_->setToolTip(QStringLiteral("Blanks The Video During The Tour Move"));
    // Stores 255 or 0 in the list's TourBlank field; nothing is sent here.
    connect(vBlankCheck_, &QCheckBox::toggled, this,
            [this](bool on) { tours_.TourBlank = on ? 255 : 0; });
    column->addWidget(vBlankCheck_);

    auto* help = MakeButton(QStringLiteral("Tour Help"), QStringLiteral("TourHelpBut"),
                            QStringLiteral("Display The Tour \"Help\" Window"), w);
    connect(help, &QPushButton::clicked, this, [this] {
        // Emits the help file and topic names; the page itself opens nothing.
        emit helpRequested(QStringLiteral("Tour Help.RTF"), QStringLiteral("Tour Setup"));
    });
    column->addSpacing(6);
    column->addWidget(help);
    return w;
}

QWidget* ToursPage::buildTourColumn() {
    auto* w = new QWidget(this);
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    auto* headings = MakeLabel(QStringLiteral("Step Preset  Dwell    Cam   Blank"),
                               QStringLiteral("ScriptHeadings"), w);
    headings->setFont(ListFont());
    scriptList_ = new QListWidget(w);
    scriptList_->setObjectName(QStringLiteral("ScriptList"));
    scriptList_->setFont(ListFont());
    scriptList_->setToolTip(
        QStringLiteral("Single-Click To Select For Insert/Replace, Double-Click To Delete The  "
                       "Entry From The Tour"));
    FitListWidth(scriptList_, 34);
    // Calls Select only when the row differs from the list's selection, as in the presets page.
    connect(scriptList_, &QListWidget::currentRowChanged, this, [this](int line) {
        if (line != tours_.selected()) tours_.Select(line);
    });
    connect(scriptList_, &QListWidget::itemDoubleClicked, this, [this] { ScriptList_DblClick(); });
    column->addWidget(headings);
    column->addWidget(scriptList_, 1);

    auto* buttons = new QGridLayout;
    // Clear and Execute start without captions; showTour sets them from the tour list.
    clearBut_ = MakeButton(QString(), QStringLiteral("ClearScriptBut"),
                           QStringLiteral("Clear The Selected Tour"), w);
    execBut_ = MakeButton(QString(), QStringLiteral("ExecScriptBut"),
                          QStringLiteral("Execute The Selected Tour-Press Stop To Terminate"), w);
    // Room for the longer caption it takes while the tour runs.
    execBut_->setMinimumWidth(
        execBut_->fontMetrics().horizontalAdvance(QStringLiteral("Executing Tour 3")) + 24);
    auto* count =
        MakeButton(QStringLiteral("Tour Count"), QStringLiteral("Command3"),
                   QStringLiteral("Retrieve Tour Count (255 Indicates A Corrupt Tour)"), w);
    label23_ = MakeLabel(QStringLiteral("0"), QStringLiteral("Label23"), w);
    label23_->setMinimumWidth(label23_->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    // Clear takes Execute's minimum width, so both buttons match.
    clearBut_->setMinimumWidth(execBut_->minimumWidth());
    buttons->addWidget(clearBut_, 0, 0);
    buttons->addWidget(execBut_, 0, 1, 1, 2);
    buttons->addWidget(count, 1, 0);
    buttons->addWidget(label23_, 1, 1);
    // Columns 0 and 2 stretch; the count label in column 1 stays narrow.
    buttons->setColumnStretch(0, 1);
    buttons->setColumnStretch(2, 1);
    column->addLayout(buttons);

    auto& core = session_.core();
    // Each button does nothing while busy_ is set.
    connect(clearBut_, &QPushButton::clicked, this, [this, &core] {
        if (!busy_) tours::ClearTour(core, tours_);
    });
    connect(execBut_, &QPushButton::clicked, this, [this, &core] {
        if (!busy_) tours::ExecuteTour(core, tours_);
    });
    connect(count, &QPushButton::clicked, this, [this, &core] {
        if (!busy_) tours::RequestTourCount(core, tours_);
    });
    return w;
}

// Rebuilds the preset list, makes the first line current so a double-click has a preset, and
// resets the mode to Append.
void ToursPage::refillPresets(const std::vector<std::string>& presetLines) {
    scriptPreList_->clear();
    for (const auto& line : presetLines) scriptPreList_->addItem(QString::fromStdString(line));
    if (scriptPreList_->count() > 0) scriptPreList_->setCurrentRow(0);
    option1_[0]->setChecked(true);
}

void ToursPage::TourSel_Click(int index) {
    // Busy: showTour re-checks the button of the tour being read, undoing this click.
    if (busy_) {
        showTour();  // the button goes back to the tour being read
        return;
    }
    BusyScope scope(busy_);
    tours::LoadTour(session_.core(), tours_, static_cast<std::uint8_t>(index));
}

void ToursPage::ScriptPreList_DblClick() {
    // The preset number is the list row.
    const int preset = scriptPreList_->currentRow();
    if (busy_ || preset < 0) return;
    // Mode ids follow modeNames, 0 Append, 1 Insert, 2 Replace, and are cast straight to EditMode.
    const auto mode = static_cast<tours::EditMode>(checkedIndex(modeGroup_));
    const tours::NewEntry entry{preset, checkedIndex(camGroup_), waitScroll_->value()};
    tours::EditResult result;
    {
        // The scope ends before the warning, so busy_ is clear while the box is open.
        BusyScope scope(busy_);
        result = tours::AddEntry(session_.core(), tours_, mode, entry);
    }
    // Only NeedsPosition shows a warning; Insert and Replace each have their own text.
    if (result != tours::EditResult::NeedsPosition) return;
    const bool insert = mode == tours::EditMode::Insert;
    MessageBoxes::warning(this,
                          {QString::fromLatin1(insert ? tours::kInsertTitle : tours::kReplaceTitle),
                           QString::fromLatin1(insert ? tours::kInsertText : tours::kReplaceText)});
}

void ToursPage::ScriptList_DblClick() {
    // DeleteEntry works on the list's selection, kept in step with the current row by the
    // currentRowChanged handler.
    if (busy_ || scriptList_->currentRow() < 0) return;
    BusyScope scope(busy_);
    tours::DeleteEntry(session_.core(), tours_);
}

int ToursPage::checkedIndex(const QButtonGroup* group) const {
    // checkedId is -1 when no button is checked, which becomes 0.
    return std::max(0, group->checkedId());
}

void ToursPage::showTour() {
    {
        // The blocker keeps clear, addItem and setCurrentRow from emitting currentRowChanged into
        // tours_.Select during the redraw.
        const QSignalBlocker blocker(scriptList_);
        const auto& lines = tours_.lines();
        // A reply changes one line at most; rebuild only when the lines differ.
        bool same = scriptList_->count() == static_cast<int>(lines.size());
        // Example: 3 items against 3 equal lines leaves same true and the list untouched; a
        // different count or one differing line rebuilds it all.
        for (int i = 0; same && i < scriptList_->count(); ++i) {
            same = scriptList_->item(i)->text() ==
                   QString::fromStdString(lines[static_cast<std::size_t>(i)]);
        }
        if (!same) {
            scriptList_->clear();
            for (const auto& line : lines) scriptList_->addItem(QString::fromStdString(line));
        }
        // The current row always follows the list's selection, even when nothing was rebuilt.
        scriptList_->setCurrentRow(tours_.selected());
    }
    ShowCurrency(scriptList_, tours_.isCurrent());
    ShowCurrency(label23_, tours_.isCurrent());
    // Checks the current tour's button; values of 3 and up check none.
    if (tours_.CurTour < 3) tourSel_[tours_.CurTour]->setChecked(true);
    execBut_->setText(tours_.execCaption());
    clearBut_->setText(tours_.clearCaption());
    label23_->setText(tours_.countCaption());
    // While a tour runs no edit can start; Execute stays, pressing it again runs it again.
    const bool editable = !tours_.TourRunning;
    clearBut_->setEnabled(editable);
    scriptPreList_->setEnabled(editable);
    scriptList_->setEnabled(editable);
    // Tour selection is locked too, so a running tour cannot be swapped by a load.
    for (auto* b : tourSel_) b->setEnabled(editable);
}

}  // namespace ptc::ui
