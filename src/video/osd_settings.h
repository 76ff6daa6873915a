// The on-screen display settings: the display bytes sent from the controls
// of the two OSD frames, the site name, and the replies that set the controls.
#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "protocol/frame.h"
#include "video/change_sender.h"
#include "video/osd_bytes.h"

namespace ptc::console {
class ConsoleCore;
}

namespace ptc::video {

// The controls of one frame as they are now; read when the frame goes out.
using OsdSource = std::function<OsdControls()>;

class OsdSettings : public QObject {
    Q_OBJECT
  public:
    explicit OsdSettings(console::ConsoleCore& core, QObject* parent = nullptr);

    // Handlers of the controls; nothing while the control-event gate is
    // closed. True when a frame went out (or will, with the change under way).
    // AngDisCheck, AngSgnCheck, AngLineScroll changed:
    bool AngleChanged(const OsdSource& controls);
    bool AngStorBut_Click(const OsdControls& controls);
    // NumDisCheck, NumLineScroll changed:
    bool IdChanged(const OsdSource& controls);
    bool NameStoreBut_Click(const OsdControls& controls);
    // NameSaveBut: not gated. The name as sent, or nothing when it could not go out.
    std::optional<QString> NameSaveBut_Click(const QString& text);

    // Decoders of codes 112 and 113: they set controls, so the gate is closed meanwhile.
    void DecodeAngleReply(const proto::FrameBuffer& rx);
    void DecodeIdReply(const proto::FrameBuffer& rx);

  signals:
    void angleShown(const ptc::video::OsdShown& shown);
    void idShown(const ptc::video::OsdShown& shown);

  private:
    console::ConsoleCore& core_;
    ChangeSender angleChanges_;
    ChangeSender idChanges_;
};

}  // namespace ptc::video
