/*
 * Turns the OSD frames' controls and the site name into requests on the core, and turns replies
 * 112 and 113 into angleShown and idShown. Each frame code has its own ChangeSender. Its change
 * handler sends through that sender, and its decoder asks the same sender whether a change is
 * still going out. The store buttons bypass the sender and send one byte with the power-up bit
 * set.
 */
#include "video/osd_settings.h"

#include "console/console_core.h"

namespace ptc::video {

OsdSettings::OsdSettings(console::ConsoleCore& core, QObject* parent)
    : QObject(parent), core_(core) {}

bool OsdSettings::AngleChanged(const OsdSource& controls) {
    if (!core_.gate().isOpen()) return false;
    // The lambda holds controls by reference, which holds up because Send calls it only before it
    // returns. Each call reads the controls afresh, so a repeated frame carries the newest state.
    return angleChanges_.Send(core_, [&controls]() -> std::vector<std::uint8_t> {
        return {kAngleDisplayCode, AngleDisplayByte(controls(), false)};
    });
}

bool OsdSettings::AngStorBut_Click(const OsdControls& controls) {
    if (!core_.gate().isOpen()) return false;
    return core_.SendRequest({kAngleDisplayCode, AngleDisplayByte(controls, true)});
}

bool OsdSettings::IdChanged(const OsdSource& controls) {
    if (!core_.gate().isOpen()) return false;
    return idChanges_.Send(core_, [&controls]() -> std::vector<std::uint8_t> {
        return {kIdDisplayCode, IdDisplayByte(controls(), false)};
    });
}

bool OsdSettings::NameStoreBut_Click(const OsdControls& controls) {
    if (!core_.gate().isOpen()) return false;
    return core_.SendRequest({kIdDisplayCode, IdDisplayByte(controls, true)});
}

std::optional<QString> OsdSettings::NameSaveBut_Click(const QString& text) {
    const auto name = SiteNameBytes(text);
    if (!core_.SendRequest(SiteNameRequest(name))) return std::nullopt;
    return SiteNameText(name);
}

// A reply that comes while a newer change waits for the line answers an older request.
void OsdSettings::DecodeAngleReply(const proto::FrameBuffer& rx) {
    if (angleChanges_.busy()) return;
    // Named so that it lives to the end of the function, past the emit.
    auto closed = core_.gate().close();
    emit angleShown(DecodeAngleDisplay(rx[1]));
}

void OsdSettings::DecodeIdReply(const proto::FrameBuffer& rx) {
    if (idChanges_.busy()) return;
    auto closed = core_.gate().close();
    emit idShown(DecodeIdDisplay(rx[1]));
}

}  // namespace ptc::video
