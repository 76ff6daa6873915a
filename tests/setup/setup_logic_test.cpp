// Setup replies, the range rules of the scroll bars, the revision text and
// the access code, without a line.
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>
#include <utility>
#include <vector>

#include "setup/access_code.h"
#include "setup/decoders.h"
#include "setup/setup_state.h"

using namespace ptc;
using setup::Scroll;
using setup::SetupState;
using setup::Text;

namespace {

// Copies the reply into a zero-filled frame buffer, so bytes past the reply read as 0, and picks
// the decoder by the reply's first byte. A failed ASSERT_NE leaves only this helper; the caller's
// expectations then fail on the undecoded state.
void Decode(SetupState& s, const std::vector<std::uint8_t>& reply) {
    proto::FrameBuffer rx{};
    std::copy(reply.begin(), reply.end(), rx.begin());
    const auto decode = setup::DecoderFor(reply.front());
    ASSERT_NE(decode, nullptr);
    decode(rx, s);
}

using Values = std::vector<std::pair<Scroll, int>>;

// The before values go through Set, so they are clamped like operator input; only the scrolls
// listed in after are compared.
struct ScrollCase {
    const char* what;
    Values before;  // set first, as the operator or an earlier reply left them
    std::vector<std::uint8_t> reply;
    Values after;
};

// The first three rows show that the minimum is checked against the maximum as it stands when the
// minimum is applied: with PMax raised to 30000 beforehand it keeps 10000, but from the initial
// 10000 it is held at 9999, even though the same reply raises the maximum to 30000.
const ScrollCase kScrollCases[] = {
    {"step rates after a higher maximum",
     {{Scroll::PMax, 30000}},
     {161, 0x10, 0x27, 0x30, 0x75},
     {{Scroll::PMin, 10000}, {Scroll::PMax, 30000}}},
    {"step rates from the initial maximum: the minimum sees the old 10000",
     {},
     {161, 0x10, 0x27, 0x30, 0x75},
     {{Scroll::PMin, 9999}, {Scroll::PMax, 30000}}},
    {"minimum 20000 with the old maximum 10000",
     {},
     {161, 0x20, 0x4E, 0x30, 0x75},
     {{Scroll::PMin, 9999}, {Scroll::PMax, 30000}}},
    {"tilt step rates leave pan alone",
     {},
     {162, 0x2C, 0x01, 0x70, 0x17},
     {{Scroll::TMin, 300}, {Scroll::TMax, 6000}, {Scroll::PMin, 15}, {Scroll::PMax, 10000}}},
    {"step rates outside the ranges are clamped",
     {},
     {161, 5, 0, 0x40, 0x9C},
     {{Scroll::PMin, 15}, {Scroll::PMax, 30000}}},
    {"ramp 64 reads as 1, start/stop bit 7 ignored",
     {},
     {146, 0xC5, 50, 64, 9, 20, 0, 63, 9},
     {{Scroll::PSafe, 69},
      {Scroll::PRamp, 50},
      {Scroll::PDecel, 1},
      {Scroll::TSafe, 20},
      {Scroll::TRamp, 1},  // 0 is below the range
      {Scroll::TDecel, 63}}},
    {"134: 0x80 AND 0x7F is 0, read as 1",
     {},
     {134, 0x80, 0x05},
     {{Scroll::PRamp, 1}, {Scroll::TRamp, 5}}},
    {"156 with bit 6: the initial pair only",
     {{Scroll::PTop, 7}, {Scroll::TTop, 8}},
     {156, 0x40, 120, 0},
     {{Scroll::PITop, 120}, {Scroll::TITop, 1}, {Scroll::PTop, 7}, {Scroll::TTop, 8}}},
    {"156 without bit 6: the current pair only",
     {{Scroll::PITop, 7}, {Scroll::TITop, 8}},
     {156, 0x00, 200, 100},
     {{Scroll::PTop, 200}, {Scroll::TTop, 100}, {Scroll::PITop, 7}, {Scroll::TITop, 8}}},
    {"152: a maximum below the range is clamped, the minimum stays",
     {{Scroll::PMin, 500}},
     {152, 0, 200},
     {{Scroll::PMax, 16}, {Scroll::TMax, 200}, {Scroll::PMin, 500}}},
    {"150 of 200 shows 120", {}, {150, 200}, {{Scroll::Timeout, 120}}},
    {"150 of 0: time-out disabled", {}, {150, 0}, {{Scroll::Timeout, 0}}},
    {"159 above 99 is clamped", {}, {159, 150}, {{Scroll::Id, 99}}},
    {"159 in range", {}, {159, 12}, {{Scroll::Id, 12}}},
};

}  // namespace

// Each row starts from a fresh SetupState, so rows cannot leak into one another; the trace and the
// range name identify the failing row and scroll.
TEST(SetupReplies, MoveTheScrollBars) {
    for (const ScrollCase& c : kScrollCases) {
        SCOPED_TRACE(c.what);
        SetupState s;
        for (const auto& [which, v] : c.before) s.Set(which, v);
        Decode(s, c.reply);
        for (const auto& [which, v] : c.after) {
            EXPECT_EQ(s.value(which), v) << setup::RangeOf(which).name;
        }
    }
}

TEST(SetupScrolls, MinimumStaysBelowTheMaximum) {
    SetupState s;
    s.Set(Scroll::PMax, 15000);
    // Set returns the value actually stored: a minimum stays at least one below the maximum, so
    // 20000 against 15000 becomes 14999.
    EXPECT_EQ(s.Set(Scroll::PMin, 20000), 14999);
    EXPECT_EQ(s.Set(Scroll::PMin, 14999), 14999);
    // A lower maximum leaves the minimum where it is.
    EXPECT_EQ(s.Set(Scroll::PMax, 1000), 1000);
    EXPECT_EQ(s.value(Scroll::PMin), 14999);
    EXPECT_EQ(s.Set(Scroll::TMin, 10000), 9999);  // tilt against its own maximum
}

TEST(SetupReplies, HeaterDirectionIndexAndCentre) {
    SetupState s;
    Decode(s, {151, 0x06});
    EXPECT_EQ(s.heaterMode(), 2);
    Decode(s, {151, 0x03});
    EXPECT_EQ(s.heaterMode(), 3);  // the invisible option

    // Only five direction bits are kept: 0xFF reads as 0x1F, and clearing bits 4 and 0 leaves 0x1F
    // - 0x10 - 0x01 = 0x0E.
    Decode(s, {149, 0xFF});
    EXPECT_EQ(s.normalReverse(), 0x1F);
    s.SetDirectionBit(4, false);
    s.SetDirectionBit(0, false);
    EXPECT_EQ(s.normalReverse(), 0x0E);

    // Bit 0 stands for the pan index and bit 1 for tilt; the same state is reused, so each reply
    // must overwrite both texts, including back to No Index Found.
    const struct {
        std::uint8_t bits;
        const char *pan, *tilt;
    } homing[] = {{0x01, "Index Found", "No Index Found"},
                  {0x02, "No Index Found", "Index Found"},
                  {0x00, "No Index Found", "No Index Found"}};
    for (const auto& h : homing) {
        Decode(s, {158, h.bits});
        EXPECT_EQ(s.text(Text::PanIndex), QLatin1String(h.pan)) << int(h.bits);
        EXPECT_EQ(s.text(Text::TiltIndex), QLatin1String(h.tilt)) << int(h.bits);
    }

    for (std::uint8_t code : {144, 145}) {
        SetupState c;
        // Both codes decode alike: each axis is three little-endian bytes read as a signed 24-bit
        // number, so 00 00 80 is -8388608 and FF FF 7F is 8388607, the two ends of that range; 157
        // below reads 0x0004A3 as 1187 and 0xFFFE6A as -406.
        Decode(c, {code, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0x7F});
        EXPECT_EQ(c.text(Text::PanCenter), QStringLiteral("-8388608")) << int(code);
        EXPECT_EQ(c.text(Text::TiltCenter), QStringLiteral("8388607")) << int(code);
    }
    Decode(s, {157, 0xA3, 0x04, 0x00, 0x6A, 0xFE, 0xFF});
    EXPECT_EQ(s.text(Text::PanAlign), QStringLiteral("1187"));
    EXPECT_EQ(s.text(Text::TiltAlign), QStringLiteral("-406"));
}

TEST(SetupReplies, FirmwareRevision) {
    SetupState s;
    // The bytes after the code are major, minor, day, month and a two-digit year; the expected
    // date is formatted with QLocale() as well, so the check holds under any machine locale.
    Decode(s, {154, 2, 5, 17, 3, 24});
    EXPECT_EQ(
        s.text(Text::Revision),
        QStringLiteral("Rev 2.5  ") + QLocale().toString(QDate(2024, 3, 17), QLocale::ShortFormat));

    // RevisionText takes the locale as an argument, so these rows use a fixed US English one and
    // compare against that locale's short date; out-of-range days and months roll over rather than
    // fail.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const struct {
        int major, minor, day, month, year;
        QDate date;
    } cases[] = {
        {3, 14, 21, 10, 23, QDate(2023, 10, 21)},
        {1, 0, 1, 13, 24, QDate(2025, 1, 1)},    // month 13: January of the next year
        {1, 0, 0, 3, 24, QDate(2024, 2, 29)},    // day 0: last day of the month before
        {1, 0, 32, 1, 23, QDate(2023, 2, 1)},    // day past the month's end
        {1, 0, 15, 0, 24, QDate(2023, 12, 15)},  // month 0: December before
    };
    for (const auto& c : cases) {
        EXPECT_EQ(setup::RevisionText(c.major, c.minor, c.day, c.month, c.year, us),
                  QStringLiteral("Rev %1.%2  ").arg(c.major).arg(c.minor) +
                      us.toString(c.date, QLocale::ShortFormat));
    }
}

TEST(SetupReads, StaleReadsGreyTheirGroup) {
    SetupState s;
    using console::ReplyKey;
    // A 156 reply key matching bit 6 of byte 1 is the initial-maximum read: marking it stale
    // clears only that group's current flag, and marking it fresh again restores it.
    s.NoteRead(ReplyKey::Code(156).Byte1(0x40, 0x40), false);
    EXPECT_FALSE(s.isCurrent(setup::Read::InitMax));
    EXPECT_TRUE(s.isCurrent(setup::Read::CurMax));
    s.NoteRead(ReplyKey::Code(156).Byte1(0x40, 0x40), true);
    EXPECT_TRUE(s.isCurrent(setup::Read::InitMax));
}

// Anything but the exact four characters fails: surrounding spaces, an extra, missing or
// transposed digit, an empty entry and a non-ASCII first character.
TEST(FactoryAccess, OnlyTheExactCode) {
    const struct {
        const char* typed;
        bool unlocks;
    } cases[] = {{"7362", true},
                 {" 7362", false},
                 {"7362 ", false},
                 {"73621", false},
                 {"736", false},
                 {"", false},
                 {"7632", false},
                 {"\xEF\xBC\x97"
                  "362",
                  false}};
    for (const auto& c : cases) {
        EXPECT_EQ(setup::AccessCodeMatches(QString::fromUtf8(c.typed)), c.unlocks) << c.typed;
    }
}
