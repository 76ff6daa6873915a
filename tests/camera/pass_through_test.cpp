// What SendBut parses out of the transmit box, and the 'b' request around it.
#include <gtest/gtest.h>

#include "camera/pass_through.h"

using namespace ptc::camera;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Error texts are compared in full, so they must match ParseTx word for word.
const QString kOdd = QStringLiteral(
    "The Hex Transmit String Must Have An EVEN Number Of Characters And Must Include Leading "
    "Zeros.");
const QString kBadHex =
    QStringLiteral("The Hex Transmit String Could Not Be Parsed. Be Sure To Only Use 0-9 and A-F.");
const QString kTooLong = QStringLiteral("The Transmit String Is Greater Than 80 Bytes.");
const QString kTooLongCr =
    QStringLiteral("With The Added CR The Transmit String Is Greater Than 80 Bytes.");

// An empty request means ParseTx must refuse, and shown then holds the error text. cam is the
// camera index passed to PassThroughRequest.
struct Case {
    const char* what;
    QString text;
    bool hex;
    bool cr;
    int cam;
    Bytes request;  // empty: refused
    QString shown;  // the box afterwards, or the error text
};

class ParseTxTest : public ::testing::TestWithParam<Case> {};

TEST_P(ParseTxTest, SendsOrRefuses) {
    const Case& c = GetParam();
    const auto result = ParseTx(c.text, c.hex, c.cr);
    if (c.request.empty()) {
        const auto* error = std::get_if<TxError>(&result);
        ASSERT_NE(error, nullptr) << c.what;
        EXPECT_EQ(error->text, c.shown) << c.what;
        // Only the two length errors take the length title; every other refusal here is a hex
        // error.
        const bool length = c.shown == kTooLong || c.shown == kTooLongCr;
        EXPECT_EQ(error->title, length ? QStringLiteral("TX String Too Long")
                                       : QStringLiteral("Bad Hex TX String"))
            << c.what;
        return;
    }
    const auto* tx = std::get_if<ParsedTx>(&result);
    ASSERT_NE(tx, nullptr) << c.what;
    // The request is built from the parsed bytes, so each accepted case also checks the header.
    EXPECT_EQ(PassThroughRequest(c.cam, tx->bytes, c.cr), c.request) << c.what;
    EXPECT_EQ(tx->shown, c.shown) << c.what;
}

// Builds the expected 'b' request, byte 98, then the header, then the body. From the cases, the
// header is the byte count including any CR, with 0x80 added for camera index 1. For example, "ab"
// with CR on camera 1 gives 0x80 | 3 = 0x83.
Bytes WithHeader(std::uint8_t header, const Bytes& body) {
    Bytes b(body.size() + 2);
    b[0] = 98;
    b[1] = header;
    std::copy(body.begin(), body.end(), b.begin() + 2);
    return b;
}

// The limit is 80 bytes. 80 ASCII bytes pass alone but fail once a CR is added. 81 fail with the
// plain message even with CR, so that check comes first. 160 hex digits make 80 bytes.
const QString k80 = QString(80, QLatin1Char('x'));
const QString k81 = QString(81, QLatin1Char('x'));
const QString kHex80 = QStringLiteral("41").repeated(80);
const QString kHex81 = QStringLiteral("41").repeated(81);

// Hex is shown upper-cased, each byte followed by a blank. Blanks are dropped before the
// even-length check, so " 4 1 4 " counts three digits. A tab counts as a bad digit. ß must be
// refused, not upper-cased into two letters that would make the length even. ASCII keeps blanks
// and case, and Latin-1 characters go out as one byte each.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTxTest,
    ::testing::Values(
        Case{"lower-case hex with blanks",
             QStringLiteral("0d 0a"),
             true,
             false,
             0,
             {98, 2, 0x0D, 0x0A},
             QStringLiteral("0D 0A ")},
        Case{"odd length", QStringLiteral("ABC"), true, false, 0, {}, kOdd},
        Case{"blanks do not count", QStringLiteral(" 4 1 4 "), true, false, 0, {}, kOdd},
        Case{"not a hex digit", QStringLiteral("0G"), true, false, 0, {}, kBadHex},
        Case{"tab is not a blank", QStringLiteral("0\t12"), true, false, 0, {}, kBadHex},
        Case{"sharp s is not upper-cased into two",
             QStringLiteral("\u00DFA"),
             true,
             false,
             0,
             {},
             kBadHex},
        Case{"empty hex", QString(), true, false, 0, {98, 0}, QString()},
        Case{"empty ascii with CR", QString(), false, true, 1, {98, 0x81, 0x0D}, QString()},
        Case{"ascii with CR on camera 2",
             QStringLiteral("ab"),
             false,
             true,
             1,
             {98, 0x83, 0x61, 0x62, 0x0D},
             QStringLiteral("ab")},
        Case{"ascii keeps blanks and case",
             QStringLiteral(" Id? "),
             false,
             false,
             0,
             {98, 5, ' ', 'I', 'd', '?', ' '},
             QStringLiteral(" Id? ")},
        Case{"latin-1 is one byte each",
             QStringLiteral("\u00B0\u00FF"),
             false,
             false,
             0,
             {98, 2, 0xB0, 0xFF},
             QStringLiteral("\u00B0\u00FF")},
        Case{"80 ascii without CR", k80, false, false, 0, WithHeader(80, Bytes(80, 'x')), k80},
        Case{"80 ascii with CR", k80, false, true, 0, {}, kTooLongCr},
        Case{"81 ascii without CR", k81, false, false, 0, {}, kTooLong},
        Case{"81 ascii with CR", k81, false, true, 0, {}, kTooLong},
        Case{"80 hex bytes on camera 2", kHex80, true, false, 1,
             WithHeader(0x80 | 80, Bytes(80, 0x41)), QStringLiteral("41 ").repeated(80)},
        Case{"81 hex bytes", kHex81, true, false, 0, {}, kTooLong}));

// Characters beyond Latin-1 are refused, and the error names the code point in U+ form. U+1F600
// takes two UTF-16 units in a QString, yet it is named as one code point.
TEST(ParseTx, AsciiOutsideLatin1IsRefusedNotSubstituted) {
    for (const auto& [text, code] : {std::pair{QStringLiteral("\u20AC5"), "U+20AC"},
                                     std::pair{QStringLiteral("a\U0001F600"), "U+1F600"}}) {
        const auto result = ParseTx(text, false, false);
        const auto* error = std::get_if<TxError>(&result);
        ASSERT_NE(error, nullptr) << code;
        EXPECT_EQ(error->title, QStringLiteral("Bad ASCII TX String"));
        EXPECT_TRUE(error->text.contains(QLatin1String(code))) << error->text.toStdString();
    }
}

}  // namespace
