/*
 * Builds the protocol analyzer window. Four read-only rows show the last frame sent, the last
 * frame received, and the last of each that matched the chosen capture command; up and down arrows
 * step that command. Frames arrive through setTxText and setRxText, which record them in
 * AnalyzerFrames and refresh the boxes only while the window is visible. showEvent fills the boxes
 * again when the window appears, so frames that arrive while it is hidden are kept without costing
 * widget work. Stepping the capture command changes only the code label; the captured rows keep
 * their text until a new matching frame arrives.
 */
#include "ui/analyzer_window.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace ptc::ui {
namespace {

QFont FrameFont() {
    // exactMatch is false when the system substitutes another font. In that case the system's
    // fixed-width font is used.
    QFont f(QStringLiteral("Arial Narrow"));
    if (!QFontInfo(f).exactMatch()) f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return f;
}

QToolButton* ArrowButton(Qt::ArrowType arrow, const QString& name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setArrowType(arrow);
    b->setObjectName(name);
    // Auto-repeat lets a held arrow keep stepping the capture command.
    b->setAutoRepeat(true);
    b->setToolTip(QStringLiteral("Select A Command Number To Capture For Review"));
    return b;
}

}  // namespace

void AnalyzerFrames::addTx(const QString& text) {
    tx = text;
    // Every frame replaces tx, but capTx changes only when the frame matches the capture command,
    // so it keeps the last match.
    if (capture.Matches(text.toStdString())) capTx = text;
}

void AnalyzerFrames::addRx(const QString& text) {
    rx = text;
    if (capture.Matches(text.toStdString())) capRx = text;
}

// Delegates with an empty frame record.
AnalyzerWindow::AnalyzerWindow(QWidget* parent) : AnalyzerWindow(AnalyzerFrames{}, parent) {}

AnalyzerWindow::AnalyzerWindow(AnalyzerFrames frames, QWidget* parent)
    : QWidget(parent, Qt::Window), frames_(std::move(frames)) {
    setObjectName(QStringLiteral("DataWatch"));
    setWindowTitle(QStringLiteral("Protocol Analyzer"));
    auto* grid = new QGridLayout(this);
    txData_ =
        addRow(grid, 0, QStringLiteral("TXData"), QStringLiteral("Label1"), QStringLiteral("TX"));
    rxData_ =
        addRow(grid, 1, QStringLiteral("RXData"), QStringLiteral("Label2"), QStringLiteral("RX"));

    auto* spinRow = new QHBoxLayout;
    auto* spin = new QWidget(this);
    spin->setObjectName(QStringLiteral("SpinButton1"));
    auto* spinLayout = new QVBoxLayout(spin);
    spinLayout->setContentsMargins(0, 0, 0, 0);
    spinLayout->setSpacing(0);
    auto* up = ArrowButton(Qt::UpArrow, QStringLiteral("SpinButton1_up"), spin);
    auto* down = ArrowButton(Qt::DownArrow, QStringLiteral("SpinButton1_down"), spin);
    spinLayout->addWidget(up);
    spinLayout->addWidget(down);
    connect(up, &QToolButton::clicked, this, &AnalyzerWindow::stepUp);
    connect(down, &QToolButton::clicked, this, &AnalyzerWindow::stepDown);
    label5_ = new QLabel(QString::fromStdString(frames_.capture.codeText()), this);
    label5_->setObjectName(QStringLiteral("Label5"));
    // Reserves room for two wide characters so the row does not shift as the code text changes.
    label5_->setMinimumWidth(label5_->fontMetrics().horizontalAdvance(QStringLiteral("WW")));
    auto* label6 = new QLabel(QStringLiteral("< Capture Command Number"), this);
    label6->setObjectName(QStringLiteral("Label6"));
    spinRow->addWidget(spin);
    spinRow->addWidget(label5_);
    spinRow->addWidget(label6);
    spinRow->addStretch();
    grid->addLayout(spinRow, 2, 1);

    capTxData_ = addRow(grid, 3, QStringLiteral("CapTXData"), QStringLiteral("Label4"),
                        QStringLiteral("TX"));
    capRxData_ = addRow(grid, 4, QStringLiteral("CapRXData"), QStringLiteral("Label3"),
                        QStringLiteral("RX"));
    // Fills the boxes from any frames passed to the constructor.
    showFrames();
    // The width starts at 640 while the height follows the layout.
    resize(640, sizeHint().height());
}

QLineEdit* AnalyzerWindow::addRow(QGridLayout* grid, int row, const QString& name,
                                  const QString& labelName, const QString& caption) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(labelName);
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFont(FrameFont());
    // Sixty digit widths leave room for a typical frame line.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 60);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

namespace {
// Ten frames a second mostly repeat the last text: skip the line edit's work then.
void SetIfChanged(QLineEdit* box, const QString& text) {
    if (box->text() != text) box->setText(text);
}
}  // namespace

void AnalyzerWindow::setTxText(const QString& text) {
    frames_.addTx(text);
    // A hidden window only records the frame; showEvent shows it later.
    if (isVisible()) showFrames();
}

void AnalyzerWindow::setRxText(const QString& text) {
    frames_.addRx(text);
    if (isVisible()) showFrames();
}

void AnalyzerWindow::showEvent(QShowEvent* event) {
    // The boxes are filled before the base class handles the show, so the window appears with
    // current text.
    showFrames();
    QWidget::showEvent(event);
}

void AnalyzerWindow::showFrames() {
    SetIfChanged(txData_, frames_.tx);
    SetIfChanged(rxData_, frames_.rx);
    SetIfChanged(capTxData_, frames_.capTx);
    SetIfChanged(capRxData_, frames_.capRx);
}

void AnalyzerWindow::stepUp() {
    frames_.capture.StepUp();
    showCode();
}

void AnalyzerWindow::stepDown() {
    frames_.capture.StepDown();
    showCode();
}

void AnalyzerWindow::showCode() {
    // Only the label changes; the captured rows are not cleared when the code is stepped.
    label5_->setText(QString::fromStdString(frames_.capture.codeText()));
}

}  // namespace ptc::ui
