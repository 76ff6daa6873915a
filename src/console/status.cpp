/*
 * Decodes a status reply frame into position state and a set of display updates. DecodeStatus
 * reads pan and tilt as 24-bit values in hundredths, then three status bytes and four lens bytes.
 * For response '1' only, it also reads per-camera text whose byte counts sit at offsets 14 and 15.
 * Bit 5 of the third status byte decides whether the angles are a destination report, which runs
 * the move-ended callback, or the current position. While DestPending is set, the destination is
 * copied from the current position.
 */
#include "console/status.h"

#include <algorithm>

#include "protocol/bits.h"
#include "protocol/hex.h"

namespace ptc::console {
namespace {

constexpr std::uint8_t kDestinationBit = 5;
constexpr std::uint8_t kPanLockedBit = 7;

// Camera bytes start at 16; a count may claim more than the frame holds, or
// more than the buffer takes: read only what is there, store at most 101.
std::string TakeCameraBytes(const proto::FrameBuffer& rx, int end, int& p, int count, bool hex,
                            std::array<std::uint8_t, kCameraRxSize>& store) {
    std::string text;
    for (int i = 0; i < count; ++i, ++p) {
        // Bytes at or past end read as 0, so a count larger than the payload pads the text with
        // zero bytes instead of reading checksum or buffer tail.
        const std::uint8_t b = p < end ? rx[static_cast<std::size_t>(p)] : 0;
        if (hex) {
            text += proto::HexNoPad(b);
        } else {
            text.push_back(static_cast<char>(b));
        }
        // Only the first 101 bytes are stored, but the text still covers the whole count.
        if (i < static_cast<int>(kCameraRxSize)) store[static_cast<std::size_t>(i)] = b;
    }
    return text;
}

}  // namespace

bool IsStatusCode(std::uint8_t code) {
    return (code >= '1' && code <= '6') || code == ':';
}

StatusDisplay DecodeStatus(const proto::FrameBuffer& rx, int rxLength, std::uint8_t lastResponse,
                           const std::array<bool, 2>& cameraHex, PositionState& st,
                           const MoveEnded& onMoveEnded) {
    StatusDisplay d;
    // The raw value is divided by 100, so a raw 12345 gives 123.45.
    const double pan = proto::Build24(rx[3], rx[2], rx[1]) / 100.0;
    const double tilt = proto::Build24(rx[6], rx[5], rx[4]) / 100.0;
    st.StatusByte1 = rx[7];
    st.StatusByte2 = rx[8];
    st.StatusByte3 = rx[9];
    std::copy(rx.begin() + 10, rx.begin() + 14, d.lensLabels.begin());

    if (lastResponse == '1') {
        // The payload ends before the checksum at rxLength - 2.
        const int end = std::max(rxLength - 2, 16);
        // The two cameras share one cursor, so camera 1's bytes follow camera 0's; a skipped
        // camera with count 0 uses no bytes.
        int p = 16;
        for (int cam = 0; cam < 2; ++cam) {
            const int count = rx[static_cast<std::size_t>(14 + cam)];
            if (count == 0) continue;
            d.cameraText[static_cast<std::size_t>(cam)] =
                TakeCameraBytes(rx, end, p, count, cameraHex[static_cast<std::size_t>(cam)],
                                st.CameraRxBuffer[static_cast<std::size_t>(cam)]);
        }
    }

    st.PanSoftLimitsLocked = proto::BitIsSet(st.StatusByte3, kPanLockedBit);
    d.softLimitButtonsEnabled = !st.PanSoftLimitsLocked;

    if (proto::BitIsSet(st.StatusByte3, kDestinationBit)) {
        st.DestPan = pan;
        st.DestTilt = tilt;
        d.panDes = pan;
        d.tiltDes = tilt;
        if (onMoveEnded) onMoveEnded(st);
        st.LastPanDes = pan;
        st.LastTiltDes = tilt;
    } else {
        st.CurrentPan = pan;
        st.CurrentTilt = tilt;
        d.panPos = pan;
        d.tiltPos = tilt;
        st.LastPanAng = pan;
        st.LastTiltAng = tilt;
        // The lens LEDs change only on a position report; a destination report updates only the
        // labels.
        d.lensLeds = d.lensLabels;
    }

    // On a destination report CurrentPan here is the value from an earlier reply; DestPending
    // starts true, so the first status reply sets the destination editor.
    if (st.DestPending) {
        st.DestPan = st.CurrentPan;
        st.DestTilt = st.CurrentTilt;
        st.DestPending = false;
        d.panDes = d.editorPan = st.DestPan;
        d.tiltDes = d.editorTilt = st.DestTilt;
    }
    return d;
}

}  // namespace ptc::console
