/*
 * Holds the console's copy of both cameras' line settings, answer time-outs, lens drive and
 * auxiliary outputs. Page edits change only this copy and emit a change signal. The Set methods
 * send the copy with codes 96, 101 and 97, and the Get methods ask the unit through the request
 * helpers. The Decode methods take the unit's replies, ignore any too short, and overwrite the
 * copy. Aux outputs differ: a box change is sent at once while the gate is open, and a reply that
 * changes them is echoed back once, deferred to the event loop.
 */
#include "camera/camera_config.h"

#include <QTimer>
#include <utility>

#include "console/console_core.h"
#include "protocol/bits.h"

namespace ptc::camera {
namespace {

// Code, payload, checksum and ETX.
bool Holds(int length, int payload) {
    // A two-byte payload needs a length of at least 5.
    return length >= payload + 3;
}

}  // namespace

QString BaudCaption(std::uint8_t camComm) {
    static const std::array<const char*, 8> kNames{"Dis",  "9.6",  "14.4", "19.2",
                                                   "28.8", "38.4", "57.6", "115.2"};
    // Only the low three bits pick the rate: 0x2B & 7 = 3 gives "19.2", whatever the level bit
    // holds.
    return QString::fromLatin1(kNames[camComm & 7]);
}

QString LevelCaption(std::uint8_t camComm) {
    return proto::BitIsSet(camComm, kLevelBit) ? QStringLiteral("422") : QStringLiteral("232");
}

QString TimeoutCaption(std::uint8_t steps) {
    if (steps < kTimeoutMin || steps > kTimeoutMax) return QStringLiteral("*U*");
    // Steps times kTimeoutStepMs: 10 steps give "80ms", 100 give "800ms".
    return QStringLiteral("%1ms").arg(steps * kTimeoutStepMs);
}

CameraConfig::CameraConfig(console::ConsoleCore& core, QObject* parent)
    : QObject(parent), core_(core) {}

void CameraConfig::BaudLabel_Click(int cam) {
    auto& index = CamBaudIndex[Cam(cam)];
    // Cycles 0..7 and wraps, so from 7 ("115.2") the next click gives 0 ("Dis").
    index = index >= 7 ? 0 : static_cast<std::uint8_t>(index + 1);
    // Only bits 0..2 take the index; bits 3..7, including the level bit 5, keep their value.
    CamComm[Cam(cam)] = static_cast<std::uint8_t>((CamComm[Cam(cam)] & 0xF8) | index);
    emit lineChanged();
}

void CameraConfig::LevelLabel_Click(int cam) {
    auto& comm = CamComm[Cam(cam)];
    comm = proto::BitIsSet(comm, kLevelBit) ? proto::ClearBit(comm, kLevelBit)
                                            : proto::SetBit(comm, kLevelBit);
    emit lineChanged();
}

void CameraConfig::CamTOSpin(int cam, bool up) {
    auto& t = CamTimeout[Cam(cam)];
    // Stops at 1 and 100 rather than wrapping.
    if (up && t < kTimeoutMax) ++t;
    if (!up && t > kTimeoutMin) --t;
    // A value from before any reply (0) steps into the range.
    if (t < kTimeoutMin) t = kTimeoutMin;
    // The caption is rebuilt here as well as in DecodeTimeout, so the label follows the spin
    // without waiting for a reply.
    timeoutCaption_[Cam(cam)] = TimeoutCaption(t);
    emit timeoutChanged();
}

std::uint8_t CameraConfig::minSpeed(int cam, MinSpeed which) const {
    return which == MinSpeed::Zoom ? lens.ZoomMin[Cam(cam)] : lens.FocusMin[Cam(cam)];
}

void CameraConfig::MinSpin(int cam, MinSpeed which, bool up) {
    auto& v = which == MinSpeed::Zoom ? lens.ZoomMin[Cam(cam)] : lens.FocusMin[Cam(cam)];
    // Saturates at 0 and 255 so the byte never wraps.
    if (up && v < 255) ++v;
    if (!up && v > 0) --v;
}

void CameraConfig::LensCheck_Click(int cam, int bit, bool ticked) {
    // Bits outside 1..6 are refused, so bits 0 and 7 of the flags are never changed here.
    if (!core_.gate().isOpen() || bit < 1 || bit > 6) return;
    auto& flags = lens.LensFlags[Cam(cam)];
    const auto b = static_cast<std::uint8_t>(bit);
    flags = ticked ? proto::SetBit(flags, b) : proto::ClearBit(flags, b);
}

bool CameraConfig::AuxCheck_Click(std::uint8_t bits) {
    if (!core_.gate().isOpen()) return false;
    // Only the four low bits count; aux_ takes them before the send, so a later reply is compared
    // against the new value.
    aux_ = bits & 0x0F;
    return core_.SendRequest({kAuxCode, aux_});
}

bool CameraConfig::SetLine() {
    // The first camera's byte, then the second's, in one request.
    return core_.SendRequest({kCameraLineCode, CamComm[0], CamComm[1]});
}
bool CameraConfig::GetLine() {
    // Always true; the copy changes only when DecodeLine handles the reply.
    GetCameraLine(core_);
    return true;
}
bool CameraConfig::SetTimeout() {
    return core_.SendRequest({kCameraTimeoutCode, CamTimeout[0], CamTimeout[1]});
}
bool CameraConfig::GetTimeout() {
    GetCameraTimeout(core_);
    return true;
}
bool CameraConfig::SetLens() {
    // Three bytes per camera (flags, zoom minimum, focus minimum), the same layout DecodeLens
    // reads back.
    return core_.SendRequest({kLensCode, lens.LensFlags[0], lens.ZoomMin[0], lens.FocusMin[0],
                              lens.LensFlags[1], lens.ZoomMin[1], lens.FocusMin[1]});
}
bool CameraConfig::GetLens() {
    camera::GetLens(core_, lens);
    return true;
}

void CameraConfig::DecodeLine(const proto::FrameBuffer& rx, int length) {
    if (!Holds(length, 2)) return;
    for (std::size_t k = 0; k < 2; ++k) {
        // Six bits are kept: the rate in bits 0..2 and the level in bit 5; the baud index mirrors
        // the low three.
        CamComm[k] = rx[1 + k] & 0x3F;
        CamBaudIndex[k] = CamComm[k] & 7;
    }
    emit lineChanged();
}

void CameraConfig::DecodeTimeout(const proto::FrameBuffer& rx, int length) {
    if (!Holds(length, 2)) return;
    for (std::size_t k = 0; k < 2; ++k) {
        const std::uint8_t t = rx[1 + k];
        const bool known = t >= kTimeoutMin && t <= kTimeoutMax;
        // An unknown value keeps the "*U*" caption but stores 1: a reply byte of 0 gives caption
        // "*U*" and CamTimeout 1, so a later spin or Set starts from a valid step.
        CamTimeout[k] = known ? t : kTimeoutMin;
        timeoutCaption_[k] = TimeoutCaption(t);
    }
    emit timeoutChanged();
}

void CameraConfig::DecodeLens(const proto::FrameBuffer& rx, int length) {
    if (!Holds(length, 6)) return;
    for (std::size_t k = 0; k < 2; ++k) {
        // The first camera's bytes are rx[1..3], the second's rx[4..6]; bit 7 of each flags byte
        // is dropped.
        lens.LensFlags[k] = rx[1 + 3 * k] & 0x7F;
        lens.ZoomMin[k] = rx[2 + 3 * k];
        lens.FocusMin[k] = rx[3 + 3 * k];
    }
    // closed lives until the method ends, so lensChanged is emitted with the gate closed and
    // LensCheck_Click ignores the box ticks it causes.
    auto closed = core_.gate().close();
    emit lensChanged();
}

// The boxes follow the unit. With the gate open a change is sent back, as a
// changed box always is; but a reply that arrives while such an echo is on
// its way is not echoed again, so two replies in flight cannot keep undoing
// each other.
void CameraConfig::DecodeAux(const proto::FrameBuffer& rx, int length) {
    if (!Holds(length, 1)) return;
    const std::uint8_t bits = rx[1] & 0x0F;
    const bool changed = bits != aux_;
    aux_ = bits;
    emit auxChanged(bits);
    // The flag is cleared on every reply: the first reply after an echo is never echoed, and the
    // next one starts fresh.
    const bool echoOnItsWay = std::exchange(echoOutstanding_, false);
    if (changed && core_.gate().isOpen() && !echoOnItsWay) {
        echoOutstanding_ = true;
        // Not from inside the receive handler: the send waits for the line.
        QTimer::singleShot(0, this, [this] { echoAux(); });
    }
}

void CameraConfig::echoAux() {
    // A failed send clears the flag so the next changed reply can echo again.
    if (!core_.SendRequest({kAuxCode, aux_})) echoOutstanding_ = false;
}

}  // namespace ptc::camera
