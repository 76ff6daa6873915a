// The on-screen display bytes and the site name.
#include "video/osd_bytes.h"

#include <gtest/gtest.h>

namespace ptc::video {
namespace {

TEST(OsdBytes, BuiltFromTheControls) {
    constexpr auto on = Qt::Checked;
    constexpr auto off = Qt::Unchecked;
    EXPECT_EQ(AngleDisplayByte({on, on, 11}, true), 0x7B);
    EXPECT_EQ(AngleDisplayByte({on, off, 3}, false), 0x13);
    EXPECT_EQ(AngleDisplayByte({Qt::PartiallyChecked, Qt::PartiallyChecked, 0}, false), 0x00);
    EXPECT_EQ(IdDisplayByte({off, off, 4}, false), 0x04);
    // The ID line has no signed form.
    EXPECT_EQ(IdDisplayByte({on, on, 0}, true), 0x50);
    // A line the scroll bars cannot hold never reaches the bits beside it.
    EXPECT_EQ(AngleDisplayByte({off, off, 15}, false), 0x0B);
    EXPECT_EQ(IdDisplayByte({off, off, -1}, false), 0x00);
}

TEST(OsdReply, LinePastElevenShowsAsZero) {
    const struct {
        std::uint8_t r1;
        bool angle;  // 112, else 113
        OsdShown shown;
    } cases[] = {
        {0x1C, true, {true, false, 0}},  {0x2B, true, {false, true, 11}},
        {0xCF, true, {false, false, 0}}, {0x5B, false, {true, false, 11}},
        {0x3C, false, {true, false, 0}}, {0x0A, false, {false, false, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.r1));
        const OsdShown s = c.angle ? DecodeAngleDisplay(c.r1) : DecodeIdDisplay(c.r1);
        EXPECT_EQ(s.on, c.shown.on);
        EXPECT_EQ(s.signedOn, c.shown.signedOn);
        EXPECT_EQ(s.line, c.shown.line);
    }
}

std::string Bytes(const QString& text) {
    const auto name = SiteNameBytes(text);
    return {name.begin(), name.end()};
}

TEST(SiteName, TwelvePrintableCharacters) {
    const struct {
        QString typed;
        std::string sent;
        QString shown;
    } cases[] = {
        {QStringLiteral("ROOF 2"), "ROOF 2      ", QStringLiteral("ROOF 2")},
        {QStringLiteral("NORTH GATE 12345"), "NORTH GATE 1", QStringLiteral("NORTH GATE 1")},
        {QStringLiteral("A\tB"), "A B         ", QStringLiteral("A B")},
        {QString(), "            ", QString()},
        // Neither DEL nor a letter outside ASCII can be shown by the unit.
        {QStringLiteral("\x7F"
                        "caf\u00e9"),
         " caf        ", QStringLiteral(" caf")},
        // A character outside the BMP counts once, as one space.
        {QString::fromUtf8("\xF0\x9F\x93\xB7"
                           "ABCDEFGHIJKL"),
         " ABCDEFGHIJK", QStringLiteral(" ABCDEFGHIJK")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(Bytes(c.typed), c.sent);
        EXPECT_EQ(SiteNameText(SiteNameBytes(c.typed)), c.shown);
    }
    const auto req = SiteNameRequest(SiteNameBytes(QStringLiteral("ROOF 2")));
    ASSERT_EQ(req.size(), 13u);
    EXPECT_EQ(req[0], 117);
}

}  // namespace
}  // namespace ptc::video
