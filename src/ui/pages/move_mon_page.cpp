/*
 * Builds the movement monitor page: a fixed-pitch list of monitor lines under column headings, and
 * a frame with a start/stop button, a restart button, the move count and four deviation figures.
 * The page holds no figures of its own and only mirrors the MoveMonitor's signals. lineAdded
 * appends a line after dropping old ones, cleared empties the list, and figuresChanged rewrites
 * the labels. The buttons call Toggle, whose returned text becomes the button caption, and
 * Restart.
 */
#include "ui/pages/move_mon_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include "console/format.h"
#include "motion/move_monitor.h"
#include "ui/pages/page.h"

namespace ptc::ui {
namespace {

// Right-aligned over the 8-column fields of the lines.
QString Headings() {
    using console::FitRight;
    // Fields are split by one space, and the pan and tilt groups by two; "Tilt Diff" has nine
    // characters, so it gets a width of 9.
    const std::string h = FitRight("Pan Des", 8) + ' ' + FitRight("Pan Ang", 8) + ' ' +
                          FitRight("Pan Diff", 8) + "  " + FitRight("Tilt Des", 8) + ' ' +
                          FitRight("Tilt Ang", 8) + ' ' + FitRight("Tilt Diff", 9);
    return QString::fromStdString(h);
}

}  // namespace

MoveMonPage::MoveMonPage(motion::MoveMonitor& monitor, QWidget* parent)
    : QWidget(parent), monitor_(monitor) {
    setObjectName(QStringLiteral("MoveMonPage"));
    auto* row = new QHBoxLayout(this);
    auto* column = new QVBoxLayout;
    auto* headings = MakeLabel(Headings(), QStringLiteral("MoveHeadings"), this);
    // Headings and list share ListFont so the heading columns line up with the list text.
    headings->setFont(ListFont());
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("MoveList"));
    list_->setFont(ListFont());
    // Uniform item sizes let the list skip measuring each row, which matters as lines keep
    // arriving.
    list_->setUniformItemSizes(true);
    // Minimum width is 58 characters of the list font.
    list_->setMinimumWidth(
        QFontMetrics(ListFont()).horizontalAdvance(QString(58, QLatin1Char('0'))));
    column->addWidget(headings);
    column->addWidget(list_, 1);
    row->addLayout(column);
    row->addWidget(buildFigures(), 0, Qt::AlignTop);
    row->addStretch(1);

    connect(&monitor_, &motion::MoveMonitor::lineAdded, this, &MoveMonPage::addLine);
    // A clear from the monitor empties the list directly, without going through this page.
    connect(&monitor_, &motion::MoveMonitor::cleared, list_, &QListWidget::clear);
    connect(&monitor_, &motion::MoveMonitor::figuresChanged, this, &MoveMonPage::showFigures);
}

QWidget* MoveMonPage::buildFigures() {
    auto* box = MakeFrame(QStringLiteral("Movement Monitor"), QStringLiteral("MonFrame"), this);
    auto* grid = new QGridLayout(box);
    monBut_ =
        MakeButton(QStringLiteral("Start Monitor"), QStringLiteral("MoveMonBut"), QString(), box);
    // Sized for the longer "Stop Monitor" caption plus two line heights of padding, so toggling
    // the caption does not resize the button.
    monBut_->setMinimumWidth(
        monBut_->fontMetrics().horizontalAdvance(QStringLiteral("Stop Monitor")) +
        monBut_->fontMetrics().height() * 2);
    auto* restart = MakeButton(QStringLiteral("Restart"), QStringLiteral("MoveClearBut"),
                               QStringLiteral("Clears The Movement Monitor List"), box);
    count_ = MakeLabel(QStringLiteral("Moves"), QStringLiteral("MoveCountLabel"), box);
    const char* const names[4] = {"Label6", "Label16", "Label18", "Label19"};
    const char* const initial[4] = {"Max Pan", "Max Tilt", "Avg Pan", "Avg Tilt"};
    for (int i = 0; i < 4; ++i)
        figures_[static_cast<std::size_t>(i)] =
            MakeLabel(QString::fromLatin1(initial[i]), QString::fromLatin1(names[i]), box);
    grid->addWidget(monBut_, 0, 0, 1, 2);
    grid->addWidget(restart, 1, 0, 1, 2);
    grid->addWidget(count_, 2, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("<b>Max Deviation</b>"), box), 3, 0, 1, 2);
    grid->addWidget(figures_[0], 4, 0);
    grid->addWidget(figures_[1], 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("<b>Avg Deviation</b>"), box), 5, 0, 1, 2);
    grid->addWidget(figures_[2], 6, 0);
    grid->addWidget(figures_[3], 6, 1);

    // Toggle returns the caption the button should show next.
    connect(monBut_, &QPushButton::clicked, this,
            [this] { monBut_->setText(QString::fromStdString(monitor_.Toggle())); });
    connect(restart, &QPushButton::clicked, this, [this] { monitor_.Restart(); });
    return box;
}

// Labels are filled in the fixed order max pan, max tilt, avg pan, avg tilt, the same order as
// figures_.
void MoveMonPage::showFigures() {
    const motion::MonitorFigures& f = monitor_.figures();
    const std::string* texts[4] = {&f.maxPan, &f.maxTilt, &f.avgPan, &f.avgTilt};
    for (std::size_t i = 0; i < 4; ++i) figures_[i]->setText(QString::fromStdString(*texts[i]));
    // The count stays as it was on a restart.
    if (monitor_.moves() > 0) count_->setText(QString::fromStdString(f.count));
}

// The oldest dropped lines are taken from the top; takeItem hands the item back, so it must be
// deleted. Selecting the last row keeps the newest line in view.
void MoveMonPage::addLine(const QString& line, int dropped) {
    for (int i = 0; i < dropped; ++i) delete list_->takeItem(0);
    list_->addItem(line);
    list_->setCurrentRow(list_->count() - 1);
}

}  // namespace ptc::ui
