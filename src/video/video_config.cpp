#include "video/video_config.h"

#include "console/console_core.h"
#include "video/requests.h"

namespace ptc::video {

VideoConfig::VideoConfig(console::ConsoleCore& core, QObject* parent)
    : QObject(parent), core_(core) {}

// own changes the bits of one control in the held bytes; the frame carries
// the held bytes as they are when it goes out.
template <typename Own>
bool VideoConfig::change(Own own) {
    if (!core_.gate().isOpen()) return false;
    held_ = own(held_);
    return changes_.Send(core_, [this] { return SetRequest(held_); });
}

bool VideoConfig::VidOption_Click(int mode) {
    if (mode < 0 || mode >= kModes) return false;
    return change([mode](VideoBytes b) { return WithMode(b, mode); });
}

bool VideoConfig::PALCheck_Click(Qt::CheckState pal) {
    return change([pal](VideoBytes b) { return WithPal(b, pal); });
}

bool VideoConfig::BlankCheck_Click(Qt::CheckState blankB, Qt::CheckState blankA) {
    return change([=](VideoBytes b) { return WithBlank(b, blankB, blankA); });
}

bool VideoConfig::CamPwrCheck_Click(Qt::CheckState cam1, Qt::CheckState cam2) {
    return change([=](VideoBytes b) { return WithPower(b, cam1, cam2); });
}

bool VideoConfig::StoreInitBut_Click() {
    // The power-up bit goes out once; the held byte never keeps it.
    return core_.SendRequest(StoreRequest(held_));
}

bool VideoConfig::GetVidBut_Click() {
    return GetVideoConfig(core_);
}

void VideoConfig::DecodeVideoReply(const proto::FrameBuffer& rx) {
    // It answers an older request: the newer change's own reply follows.
    if (changes_.busy()) return;
    auto closed = core_.gate().close();
    const VideoShown shown = DecodeVideo(rx[1], rx[2]);
    held_ = shown.held;
    emit videoShown(shown);
}

void VideoConfig::DecodeLegacyReply(const proto::FrameBuffer& rx) {
    auto closed = core_.gate().close();
    emit legacyShown(DecodeLegacyVideo(rx[1]));
}

}  // namespace ptc::video
