// "Protocol Analyzer": the last request and reply as hex text, and a capture
// of the last pair that carried one chosen code.
#pragma once

#include <QWidget>

#include "analyzer/capture.h"

class QGridLayout;
class QLabel;
class QLineEdit;

namespace ptc::ui {

class SpinStrip;

// What the analyzer shows: kept from the first frame, so a window built when
// first opened shows what came before.
struct AnalyzerFrames {
    analyzer::Capture capture;
    QString tx = QStringLiteral("TX Data");
    QString rx = QStringLiteral("RX Data");
    QString capTx = QStringLiteral("TX Data");
    QString capRx = QStringLiteral("RX Data");

    void addTx(const QString& text);  // TXData, then the capture rule
    void addRx(const QString& text);  // RXData, then the capture rule
};

class AnalyzerWindow : public QWidget {
    Q_OBJECT
  public:
    explicit AnalyzerWindow(QWidget* parent = nullptr);
    explicit AnalyzerWindow(AnalyzerFrames frames, QWidget* parent = nullptr);

    void setTxText(const QString& text);
    void setRxText(const QString& text);

    void stepUp();
    void stepDown();
    const analyzer::Capture& capture() const { return frames_.capture; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLineEdit* addRow(QGridLayout* grid, int row, const QString& name, const QString& labelName,
                      const QString& caption);
    void showCode();
    // The boxes show the latest frames; a hidden window only keeps them.
    void showFrames();

    AnalyzerFrames frames_;
    QLineEdit* txData_;
    QLineEdit* rxData_;
    QLineEdit* capTxData_;
    QLineEdit* capRxData_;
    QLabel* label5_;
};

}  // namespace ptc::ui
