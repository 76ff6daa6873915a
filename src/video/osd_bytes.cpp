#include "video/osd_bytes.h"

#include <QList>
#include <algorithm>

#include "protocol/bits.h"

namespace ptc::video {

namespace {

constexpr std::uint8_t kOnBit = 4;
constexpr std::uint8_t kSignedBit = 5;
constexpr std::uint8_t kStoreBit = 6;
constexpr std::uint8_t kLineMask = 0x0F;

std::uint8_t DisplayByte(const OsdControls& c, bool withSigned, bool store) {
    auto b = static_cast<std::uint8_t>(std::clamp(c.line, 0, kLastLine));
    if (c.on == Qt::Checked) b = proto::SetBit(b, kOnBit);
    if (withSigned && c.signedOn == Qt::Checked) b = proto::SetBit(b, kSignedBit);
    if (store) b = proto::SetBit(b, kStoreBit);
    return b;
}

int LineOf(std::uint8_t r1) {
    const int line = r1 & kLineMask;
    return line <= kLastLine ? line : 0;
}

}  // namespace

std::uint8_t AngleDisplayByte(const OsdControls& c, bool store) {
    return DisplayByte(c, true, store);
}

std::uint8_t IdDisplayByte(const OsdControls& c, bool store) {
    return DisplayByte(c, false, store);
}

OsdShown DecodeAngleDisplay(std::uint8_t r1) {
    return {proto::BitIsSet(r1, kOnBit), proto::BitIsSet(r1, kSignedBit), LineOf(r1)};
}

OsdShown DecodeIdDisplay(std::uint8_t r1) {
    return {proto::BitIsSet(r1, kOnBit), false, LineOf(r1)};
}

std::array<std::uint8_t, kSiteNameLength> SiteNameBytes(const QString& text) {
    std::array<std::uint8_t, kSiteNameLength> name;
    name.fill(' ');
    // By code point, so a character outside the BMP is one space, not two.
    const QList<uint> chars = text.toUcs4();
    const auto n = std::min<qsizetype>(chars.size(), kSiteNameLength);
    for (qsizetype i = 0; i < n; ++i) {
        const uint c = chars[i];
        // DEL (127) is no more printable than a tab.
        if (c >= 32 && c <= 126) name[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c);
    }
    return name;
}

std::vector<std::uint8_t> SiteNameRequest(const std::array<std::uint8_t, kSiteNameLength>& name) {
    // Built at its full size: GCC 12 misreads a growing insert at -O2.
    std::vector<std::uint8_t> req(1 + name.size());
    req[0] = kSiteNameCode;
    std::copy(name.begin(), name.end(), req.begin() + 1);
    return req;
}

QString SiteNameText(const std::array<std::uint8_t, kSiteNameLength>& name) {
    QString text = QString::fromLatin1(reinterpret_cast<const char*>(name.data()), kSiteNameLength);
    // The padding is the line's, not the operator's.
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    return text;
}

}  // namespace ptc::video
