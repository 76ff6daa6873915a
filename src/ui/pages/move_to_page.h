// "Move To": destination editor and moves, angle offsets, absolute zoom/focus.
#pragma once

#include <QWidget>

namespace ptc::ui {

class LedReadout;

class MoveToPage : public QWidget {
    Q_OBJECT
  public:
    explicit MoveToPage(QWidget* parent = nullptr);
    LedReadout* panDestination() const { return panDes_; }    // PanDesLED
    LedReadout* tiltDestination() const { return tiltDes_; }  // TiltDesLED

  private:
    LedReadout* panDes_;
    LedReadout* tiltDes_;
};

}  // namespace ptc::ui
