/*
 * Turns the operator's transmit text into the bytes a camera receives. ParseTx chooses hex or
 * Latin-1 parsing and applies the 80-byte limit with and without the added CR. It also builds the
 * text TXBox shows. PassThroughRequest then wraps the accepted bytes in a code 98 request whose
 * second byte holds the count and the camera bit.
 */
#include "camera/pass_through.h"

#include <QList>

namespace ptc::camera {
namespace {

const QString kBadHexTitle = QStringLiteral("Bad Hex TX String");
const QString kTooLongTitle = QStringLiteral("TX String Too Long");

int HexValue(QChar c) {
    const char16_t u = c.unicode();
    // Only upper-case hex letters are accepted here; HexDigitsOf upper-cases a..f first.
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Only a-f need upper case; anything else is refused by the digit check, and
// a full Unicode upper-casing could change the length ("ß" becomes "SS").
QString HexDigitsOf(const QString& text) {
    QString t;
    for (QChar c : text) {
        if (c == u' ') continue;
        // Spaces are dropped anywhere, so "0a 1B" becomes "0A1B"; g..z are upper-cased too but
        // then fail the digit check.
        t += (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 'a' + 'A') : c;
    }
    return t;
}

std::variant<std::vector<std::uint8_t>, TxError> ParseHex(const QString& text) {
    const QString t = HexDigitsOf(text);
    // An odd count is refused before any digit is checked, so "ABC" gets the even-length message.
    if (t.size() % 2 != 0) {
        return TxError{kBadHexTitle,
                       QStringLiteral("The Hex Transmit String Must Have An EVEN Number Of "
                                      "Characters And Must Include Leading Zeros.")};
    }
    std::vector<std::uint8_t> bytes;
    for (qsizetype i = 0; i < t.size(); i += 2) {
        const int hi = HexValue(t[i]);
        const int lo = HexValue(t[i + 1]);
        if (hi < 0 || lo < 0) {
            return TxError{kBadHexTitle,
                           QStringLiteral("The Hex Transmit String Could Not Be Parsed. Be Sure "
                                          "To Only Use 0-9 and A-F.")};
        }
        // Example: "7F" gives 7*16+15 = 127.
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return bytes;
}

std::variant<std::vector<std::uint8_t>, TxError> ParseAscii(const QString& text) {
    std::vector<std::uint8_t> bytes;
    // toUcs4 joins surrogate pairs, so a character beyond U+FFFF is one code and is refused whole,
    // not as two halves.
    for (const uint code : text.toUcs4()) {
        const auto c = static_cast<char32_t>(code);
        // Example: "é" (U+00E9) becomes the single byte 0xE9; "€" (U+20AC) is refused.
        if (c > 0xFF) {
            return TxError{QStringLiteral("Bad ASCII TX String"),
                           QStringLiteral("The Character \"%1\" (U+%2) Cannot Be Sent: ASCII Mode "
                                          "Sends Only Latin-1 Characters, One Byte Each.")
                               .arg(QString::fromUcs4(&c, 1))
                               .arg(QString::number(static_cast<uint>(c), 16)
                                        .rightJustified(4, QLatin1Char('0'))
                                        .toUpper())};
        }
        bytes.push_back(static_cast<std::uint8_t>(c));
    }
    return bytes;
}

QString Shown(const std::vector<std::uint8_t>& bytes, bool hex) {
    QString shown;
    for (std::uint8_t b : bytes) {
        if (hex) {
            // Each byte shows as two upper-case hex digits followed by a space.
            shown += QStringLiteral("%1 ").arg(b, 2, 16, QLatin1Char('0')).toUpper();
        } else {
            // ASCII mode shows each byte as the Latin-1 character it came from.
            shown += QChar(b);
        }
    }
    return shown;
}

}  // namespace

std::variant<ParsedTx, TxError> ParseTx(const QString& text, bool hex, bool cr) {
    auto parsed = hex ? ParseHex(text) : ParseAscii(text);
    if (auto* error = std::get_if<TxError>(&parsed)) return *error;
    auto bytes = std::get<std::vector<std::uint8_t>>(std::move(parsed));
    if (bytes.size() > kMaxPassThroughBytes) {
        return TxError{kTooLongTitle,
                       QStringLiteral("The Transmit String Is Greater Than 80 Bytes.")};
    }
    // Example: 80 bytes pass without CR but fail with it, as 81 would be sent.
    if (cr && bytes.size() + 1 > kMaxPassThroughBytes) {
        return TxError{kTooLongTitle, QStringLiteral("With The Added CR The Transmit String Is "
                                                     "Greater Than 80 Bytes.")};
    }
    QString shown = Shown(bytes, hex);
    return ParsedTx{std::move(bytes), std::move(shown)};
}

std::vector<std::uint8_t> PassThroughRequest(int cam, const std::vector<std::uint8_t>& bytes,
                                             bool cr) {
    const std::size_t n = bytes.size() + (cr ? 1 : 0);
    std::vector<std::uint8_t> request;
    request.reserve(n + 2);
    request.push_back(kPassThroughCode);
    // The count, CR included, takes bits 0..6 and camera 1 sets bit 7: five bytes plus CR to
    // camera 1 give 6 | 0x80 = 0x86.
    request.push_back(static_cast<std::uint8_t>((n & 0x7F) | (cam == 1 ? 0x80 : 0)));
    for (std::uint8_t b : bytes) request.push_back(b);
    if (cr) request.push_back(0x0D);
    return request;
}

}  // namespace ptc::camera
