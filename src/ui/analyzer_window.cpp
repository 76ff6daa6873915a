#include "ui/analyzer_window.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace ptc::ui {
namespace {

QFont FrameFont() {
    QFont f(QStringLiteral("Arial Narrow"));
    if (!QFontInfo(f).exactMatch()) f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return f;
}

QToolButton* ArrowButton(Qt::ArrowType arrow, const QString& name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setArrowType(arrow);
    b->setObjectName(name);
    b->setAutoRepeat(true);
    b->setToolTip(QStringLiteral("Select A Command Number To Capture For Review"));
    return b;
}

}  // namespace

AnalyzerWindow::AnalyzerWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("DataWatch"));
    setWindowTitle(QStringLiteral("Protocol Analyzer"));
    auto* grid = new QGridLayout(this);
    txData_ = addRow(grid, 0, QStringLiteral("TXData"), QStringLiteral("Label1"),
                     QStringLiteral("TX"), QStringLiteral("TX Data"));
    rxData_ = addRow(grid, 1, QStringLiteral("RXData"), QStringLiteral("Label2"),
                     QStringLiteral("RX"), QStringLiteral("RX Data"));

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
    label5_ = new QLabel(QStringLiteral("31"), this);
    label5_->setObjectName(QStringLiteral("Label5"));
    label5_->setMinimumWidth(label5_->fontMetrics().horizontalAdvance(QStringLiteral("WW")));
    auto* label6 = new QLabel(QStringLiteral("< Capture Command Number"), this);
    label6->setObjectName(QStringLiteral("Label6"));
    spinRow->addWidget(spin);
    spinRow->addWidget(label5_);
    spinRow->addWidget(label6);
    spinRow->addStretch();
    grid->addLayout(spinRow, 2, 1);

    tx_ = txData_->text();
    rx_ = rxData_->text();
    capTxData_ = addRow(grid, 3, QStringLiteral("CapTXData"), QStringLiteral("Label4"),
                        QStringLiteral("TX"), QStringLiteral("TX Data"));
    capRxData_ = addRow(grid, 4, QStringLiteral("CapRXData"), QStringLiteral("Label3"),
                        QStringLiteral("RX"), QStringLiteral("RX Data"));
    capTx_ = capTxData_->text();
    capRx_ = capRxData_->text();
    resize(640, sizeHint().height());
}

QLineEdit* AnalyzerWindow::addRow(QGridLayout* grid, int row, const QString& name,
                                  const QString& labelName, const QString& caption,
                                  const QString& initial) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(labelName);
    auto* box = new QLineEdit(initial, this);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFont(FrameFont());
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
    tx_ = text;
    if (capture_.Matches(text.toStdString())) capTx_ = text;
    if (isVisible()) showFrames();
}

void AnalyzerWindow::setRxText(const QString& text) {
    rx_ = text;
    if (capture_.Matches(text.toStdString())) capRx_ = text;
    if (isVisible()) showFrames();
}

void AnalyzerWindow::showEvent(QShowEvent* event) {
    showFrames();
    QWidget::showEvent(event);
}

void AnalyzerWindow::showFrames() {
    SetIfChanged(txData_, tx_);
    SetIfChanged(rxData_, rx_);
    SetIfChanged(capTxData_, capTx_);
    SetIfChanged(capRxData_, capRx_);
}

void AnalyzerWindow::stepUp() {
    capture_.StepUp();
    showCode();
}

void AnalyzerWindow::stepDown() {
    capture_.StepDown();
    showCode();
}

void AnalyzerWindow::showCode() {
    label5_->setText(QString::fromStdString(capture_.codeText()));
}

}  // namespace ptc::ui
