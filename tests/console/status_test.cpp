// Status decoding, lamps, gauge and analyzer capture: pure logic.
#include <gtest/gtest.h>

#include "analyzer/capture.h"
#include "console/gauge_model.h"
#include "console/indicators.h"
#include "console/status.h"

using namespace ptc;
using namespace ptc::console;

namespace {

// A status reply in RxBuf: code, pan, tilt, three status bytes, lenses, then extra bytes.
proto::FrameBuffer Reply(std::uint8_t code, std::array<std::uint8_t, 3> pan,
                         std::array<std::uint8_t, 3> tilt, std::uint8_t sb3,
                         std::vector<std::uint8_t> tail = {0, 0}, int* length = nullptr) {
    // Status bytes 1 and 2 are left zero, sb3 sits at index 9 and lens bytes 10 to 13 at indexes
    // 10 to 13, then the tail, a zero checksum and 3 as the end byte; length receives the full
    // count.
    proto::FrameBuffer rx{};
    std::vector<std::uint8_t> b = {code, pan[0], pan[1], pan[2], tilt[0], tilt[1], tilt[2],
                                   0,    0,      sb3,    10,     11,      12,      13};
    b.insert(b.end(), tail.begin(), tail.end());
    b.push_back(0);  // checksum (not checked here)
    b.push_back(3);
    std::copy(b.begin(), b.end(), rx.begin());
    if (length) *length = static_cast<int>(b.size());
    return rx;
}

}  // namespace

TEST(DecodeStatus, PositionThenDestinationReports) {
    PositionState st;
    int len = 0;
    // Pan 18 FC FF is a little-endian signed 24-bit -1000 and tilt 9F 86 01 is 99999; both are
    // read in hundredths, giving -10.00 and 999.99.
    auto rx = Reply('1', {0x18, 0xFC, 0xFF}, {0x9F, 0x86, 0x01}, 0, {0, 0}, &len);
    auto d = DecodeStatus(rx, len, '1', {false, false}, st);
    EXPECT_DOUBLE_EQ(*d.panPos, -10.0);
    EXPECT_DOUBLE_EQ(*d.tiltPos, 999.99);
    // The first reply after load also seeds the destination displays and editors.
    EXPECT_DOUBLE_EQ(*d.editorPan, -10.0);
    EXPECT_FALSE(st.DestPending);
    EXPECT_TRUE(d.lensLeds.has_value());

    int moves = 0;
    rx = Reply('3', {0xE8, 0x03, 0x00}, {0, 0, 0}, 0x20, {0, 0}, &len);
    // A code '3' reply carries the destination: pan E8 03 00 is 1000, so 10.00. The callback runs
    // once, after DestPan is set and before LastPanDes takes the new value.
    d = DecodeStatus(rx, len, '3', {false, false}, st, [&](const PositionState& s) {
        ++moves;
        EXPECT_DOUBLE_EQ(s.DestPan, 10.0);
        EXPECT_DOUBLE_EQ(s.LastPanDes, 0.0);  // still the previous destination
    });
    EXPECT_EQ(moves, 1);
    EXPECT_DOUBLE_EQ(*d.panDes, 10.0);
    // A destination reply fills none of the position, lens lamp or editor fields, but still gives
    // the lens labels.
    EXPECT_FALSE(d.panPos || d.tiltPos || d.lensLeds || d.editorPan);
    EXPECT_EQ(d.lensLabels, (std::array<std::uint8_t, 4>{10, 11, 12, 13}));
    EXPECT_DOUBLE_EQ(st.CurrentPan, -10.0);
    EXPECT_DOUBLE_EQ(st.LastPanDes, 10.0);
}

TEST(DecodeStatus, CameraBytesOnlyFromPollReplies) {
    PositionState st;
    int len = 0;
    // The two counts after the lens bytes split the rest: two bytes for the first camera, one for
    // the second; the raw bytes also land in CameraRxBuffer.
    const std::vector<std::uint8_t> tail = {2, 1, 0x41, 0x0D, 0x7A};
    auto rx = Reply('1', {0, 0, 0}, {0, 0, 0}, 0, tail, &len);
    auto d = DecodeStatus(rx, len, '1', {true, false}, st);
    EXPECT_EQ(d.cameraText[0], "41D");
    EXPECT_EQ(d.cameraText[1], "z");
    EXPECT_EQ(st.CameraRxBuffer[0][1], 0x0D);

    rx = Reply('2', {0, 0, 0}, {0, 0, 0}, 0, tail, &len);
    d = DecodeStatus(rx, len, '2', {true, false}, st);
    EXPECT_FALSE(d.cameraText[0] || d.cameraText[1]);

    // A count claiming more than the frame holds or the buffer takes stays inside both.
    rx = Reply('1', {0, 0, 0}, {0, 0, 0}, 0, {250, 0, 0x41}, &len);
    d = DecodeStatus(rx, len, '1', {false, false}, st);
    EXPECT_EQ(d.cameraText[0]->size(), 250u);
}

TEST(DecodeStatus, PanSoftLimitLock) {
    PositionState st;
    int len = 0;
    // Bit 0x80 of sb3 locks the pan soft limits and disables their buttons; a reply without the
    // bit enables them again.
    auto rx = Reply('1', {0, 0, 0}, {0, 0, 0}, 0x80, {0, 0}, &len);
    EXPECT_FALSE(DecodeStatus(rx, len, '1', {}, st).softLimitButtonsEnabled);
    EXPECT_TRUE(st.PanSoftLimitsLocked);
    rx = Reply('1', {0, 0, 0}, {0, 0, 0}, 0x00, {0, 0}, &len);
    EXPECT_TRUE(DecodeStatus(rx, len, '1', {}, st).softLimitButtonsEnabled);
}

TEST(Indicators, PrioritiesAndFaults) {
    struct Case {
        std::uint8_t sb1, sb2, sb3;
        Lamp lamp;
        Rgb colour;
        bool fault;
    };
    // Each row gives the three status bytes, the lamp to check, its expected colour and whether
    // the fault lamp is lit.
    const Case cases[] = {
        {0xA0, 0, 0, kCWLed, kRed, true},        // hard beats soft
        {0x80, 0, 0x08, kCWLed, kYellow, true},  // soft beats moving
        {0, 0, 0x08, kCWLed, kGreen, false},     // moving is no fault
        {0, 0, 0, kCWLed, kIdleGrey, false},      {0x10, 0, 0, kCCWLed, kRed, true},
        {0, 0x40, 0x01, kDownLed, kYellow, true}, {0, 0, 0x02, kUpLed, kGreen, false},
        {0, 0x08, 0, kTTOLed, kRed, true},        {0, 0, 0, kTTOLed, kDarkRed, false},
        {0x04, 0, 0, kPDELed, kRed, true},        {0, 0, 0x20, kDesLed, kYellow, false},
        {0, 0, 0x40, kExecLed, kGreen, false},    {0, 0, 0x10, kSLOverLed, kRed, false},
        {0, 0, 0, kExecLed, kDarkGreen, false},
    };
    for (const auto& c : cases) {
        const auto s = UpdateStatusIndicators(c.sb1, c.sb2, c.sb3);
        EXPECT_EQ(s.colour[c.lamp], c.colour) << kLampNames[c.lamp] << " " << int(c.sb1);
        EXPECT_EQ(s.FaultLit, c.fault) << kLampNames[c.lamp];
    }
    // Before any status arrives, the destination lamp is dark yellow.
    EXPECT_EQ(InitialIndicators().colour[kDesLed], kDarkYellow);
}

TEST(Gauge, ScalesWrapFloorAndBands) {
    // Pan 190 shows as -170 on a scale starting at -180, with the inner scale 45 degrees further
    // in; tilt -0.5 and 2.25 become needles -1 and 2.
    auto g = UpdateGauge(190, -0.5, 190, 2.25, 0, 0);
    EXPECT_EQ(g.pan.scale.min, -180);
    EXPECT_EQ(g.pan.innerScale.min, -135);
    EXPECT_EQ(g.pan.currentNeedle, -170);
    EXPECT_EQ(g.tilt.currentNeedle, -1);  // floor, not truncation
    EXPECT_EQ(g.tilt.destNeedle, 2);
    EXPECT_DOUBLE_EQ(g.tilt.bandFrom, -0.5);
    EXPECT_DOUBLE_EQ(g.tilt.bandTo, 2.25);
    EXPECT_DOUBLE_EQ(g.pan.bandFrom, g.pan.bandTo);  // shrunk below 1 degree

    // Here the pan scale runs from -170 to 190, so 190 needs no wrap and -179.5 moves to 180.5.
    g = UpdateGauge(190, 0, -179.5, 0.5, 10.5, -0.5);
    EXPECT_EQ(g.pan.scale.min, -170);
    EXPECT_EQ(g.pan.scale.max, 190);
    EXPECT_EQ(g.pan.currentNeedle, 190);
    EXPECT_EQ(g.pan.destNeedle, 180);  // -179.5 wraps to 180.5
    EXPECT_EQ(g.tilt.scale.min, -96);  // floor of -0.5 is -1
    EXPECT_DOUBLE_EQ(g.tilt.bandFrom, g.tilt.bandTo);
}

TEST(AnalyzerCapture, CodeListStepsAndMatching) {
    analyzer::Capture c;
    // A fresh capture looks for code 0x31, shown as two hex digits.
    EXPECT_EQ(c.codeText(), "31");
    // Matches reads a spaced hex dump and looks at its third byte, so a dump that stops before it
    // never matches.
    EXPECT_TRUE(c.Matches("02 00 31 00 00 00 00 00 00 00 31 03"));
    EXPECT_TRUE(c.Matches("06 00 31 "));
    EXPECT_FALSE(c.Matches("02 1B 03 31 34 03"));  // escaped address: never captured
    EXPECT_FALSE(c.Matches("06 00"));
    EXPECT_FALSE(c.Matches(""));
    // StepDown from 0x31 lands on 162 (A2) and StepUp returns to 49, so the codes form a list
    // rather than counting by one; seventeen more steps up reach 0x56.
    c.StepDown();
    EXPECT_EQ(c.code(), 162);
    EXPECT_EQ(c.codeText(), "A2");
    EXPECT_TRUE(c.Matches("06 00 a2 00 a2 03"));  // letter case ignored
    c.StepUp();
    EXPECT_EQ(c.code(), 49);
    for (int i = 0; i < 17; ++i) c.StepUp();
    EXPECT_EQ(c.codeText(), "56");
    EXPECT_TRUE(c.Matches("06 00 56 01 57 03 "));
}
