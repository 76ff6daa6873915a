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

class AnalyzerWindow : public QWidget {
    Q_OBJECT
  public:
    explicit AnalyzerWindow(QWidget* parent = nullptr);

    void setTxText(const QString& text);  // TXData, then the capture rule
    void setRxText(const QString& text);  // RXData, then the capture rule

    void stepUp();
    void stepDown();
    const analyzer::Capture& capture() const { return capture_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLineEdit* addRow(QGridLayout* grid, int row, const QString& name, const QString& labelName,
                      const QString& caption, const QString& initial);
    void showCode();
    // The boxes show the latest frames; a hidden window only keeps them.
    void showFrames();

    analyzer::Capture capture_;
    QString tx_, rx_, capTx_, capRx_;
    QLineEdit* txData_;
    QLineEdit* rxData_;
    QLineEdit* capTxData_;
    QLineEdit* capRxData_;
    QLabel* label5_;
};

}  // namespace ptc::ui
