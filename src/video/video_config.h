// The video configuration as the console holds it: the two bytes every
// routing, PAL, blanking and camera power change sends, and the replies that
// set them and the controls.
#pragma once

#include <QObject>

#include "protocol/frame.h"
#include "video/change_sender.h"
#include "video/video_bytes.h"

namespace ptc::console {
class ConsoleCore;
}

namespace ptc::video {

class VideoConfig : public QObject {
    Q_OBJECT
  public:
    explicit VideoConfig(console::ConsoleCore& core, QObject* parent = nullptr);

    VideoBytes held() const { return held_; }

    // Handlers of controls that send at once: nothing while the control-event
    // gate is closed. Each returns whether a frame went out.
    bool VidOption_Click(int mode);
    bool PALCheck_Click(Qt::CheckState pal);
    bool BlankCheck_Click(Qt::CheckState blankB, Qt::CheckState blankA);
    bool CamPwrCheck_Click(Qt::CheckState cam1, Qt::CheckState cam2);
    // The operator's explicit requests ignore the gate.
    bool StoreInitBut_Click();
    bool GetVidBut_Click();

    // Decoders of codes 100 and 99: they set controls, so the gate is closed meanwhile.
    void DecodeVideoReply(const proto::FrameBuffer& rx);
    void DecodeLegacyReply(const proto::FrameBuffer& rx);

  signals:
    void videoShown(const ptc::video::VideoShown& shown);
    void legacyShown(const ptc::video::LegacyShown& shown);

  private:
    template <typename Own>
    bool change(Own own);

    console::ConsoleCore& core_;
    VideoBytes held_;
    ChangeSender changes_;
};

}  // namespace ptc::video
