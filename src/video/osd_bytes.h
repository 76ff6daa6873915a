// The on-screen display bytes of codes 112 and 113 and the site name of 117.
#pragma once

#include <QtCore/qnamespace.h>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace ptc::video {

inline constexpr std::uint8_t kAngleDisplayCode = 112;
inline constexpr std::uint8_t kIdDisplayCode = 113;
inline constexpr std::uint8_t kSiteNameCode = 117;
inline constexpr int kLastLine = 11;
inline constexpr int kSiteNameLength = 12;

// What the controls of one OSD frame hold; signedOn is the angle frame's only.
struct OsdControls {
    Qt::CheckState on = Qt::Unchecked;
    Qt::CheckState signedOn = Qt::Unchecked;
    int line = 0;
};

// Built afresh from the controls; store sets the power-up bit.
std::uint8_t AngleDisplayByte(const OsdControls& c, bool store);
std::uint8_t IdDisplayByte(const OsdControls& c, bool store);

// What a reply 112 or 113 shows: a line past the last one shows as line 0.
struct OsdShown {
    bool on = false;
    bool signedOn = false;
    int line = 0;
};
OsdShown DecodeAngleDisplay(std::uint8_t r1);
OsdShown DecodeIdDisplay(std::uint8_t r1);

// The twelve characters the unit gets: cut or padded with spaces, and every
// character the unit cannot show (outside printable ASCII) as a space.
std::array<std::uint8_t, kSiteNameLength> SiteNameBytes(const QString& text);
std::vector<std::uint8_t> SiteNameRequest(const std::array<std::uint8_t, kSiteNameLength>& name);
// The name as the operator should see it once sent.
QString SiteNameText(const std::array<std::uint8_t, kSiteNameLength>& name);

}  // namespace ptc::video
