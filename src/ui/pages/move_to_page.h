// "Move To": destination editor and moves, angle offsets and re-alignment,
// absolute zoom/focus.
#pragma once

#include <QWidget>
#include <array>

#include "motion/moves.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace ptc::session {
class Session;
}

namespace ptc::ui {

class LedReadout;
class SpinStrip;

class MoveToPage : public QWidget {
    Q_OBJECT
  public:
    explicit MoveToPage(session::Session& session, QWidget* parent = nullptr);
    LedReadout* panDestination() const { return panDes_; }    // PanDesLED
    LedReadout* tiltDestination() const { return tiltDes_; }  // TiltDesLED
    LedReadout* panOffset() const { return panCor_; }         // PanCorLED
    LedReadout* tiltOffset() const { return tiltCor_; }       // TiltCorLED
    QScrollBar* zoomFocus(int i) const { return zfScroll_[static_cast<std::size_t>(i)]; }

    // What the destination editor holds now.
    motion::Destination destination() const;
    std::array<std::uint8_t, 4> zoomFocusValues() const;

  signals:
    // A re-alignment started or ended: the window shows itself busy meanwhile.
    void realigning(bool busy);

  private:
    QWidget* buildDestination();
    QWidget* buildMoves();
    QWidget* buildOffsets();
    QWidget* buildZoomFocus();
    QWidget* buildAxisEditor(QWidget* parent, const QString& name, LedReadout*& led,
                             SpinStrip*& strip, const QString& stripName, int clearIndex);
    void send(const motion::Request& request);
    void realign(std::uint8_t code);

    session::Session& session_;
    LedReadout* panDes_ = nullptr;
    LedReadout* tiltDes_ = nullptr;
    LedReadout* panCor_ = nullptr;
    LedReadout* tiltCor_ = nullptr;
    QCheckBox* holdPan_ = nullptr;
    QCheckBox* holdTilt_ = nullptr;
    QGroupBox* offsetFrame_ = nullptr;
    std::array<QScrollBar*, 4> zfScroll_{};
};

}  // namespace ptc::ui
