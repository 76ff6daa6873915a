/*
 * Turns setup replies in RxBuf into SetupState scroll values and texts, then registers them with
 * the console core by reply code. Each decoder reads fixed byte offsets, and codes with the same
 * layout share a decoder. Scroll values go through SetupState::Set, so a reported value outside a
 * scroll's range is shown clamped.
 */
#include "setup/decoders.h"

#include <QDate>

#include "console/console_core.h"
#include "protocol/bits.h"
#include "setup/setup_state.h"

namespace ptc::setup {
namespace {

// Two bytes, low byte first: 0x10 then 0x27 give 10000.
int Le16(const proto::FrameBuffer& r, std::size_t at) {
    return r[at] | r[at + 1] << 8;
}

// A signed 24-bit field, least significant byte first, as decimal text.
QString Field24(const proto::FrameBuffer& r, std::size_t at) {
    return QString::number(proto::Build24(r[at + 2], r[at + 1], r[at]));
}

// 0 is not a rate the unit runs at: it reads as the lowest.
int ZeroAsOne(int v) {
    return v == 0 ? 1 : v;
}

}  // namespace

void DecodeStepRates(const proto::FrameBuffer& r, SetupState& s) {
    // 161 and 162 have the same layout, and the code picks pan or tilt. Set keeps a minimum below
    // the maximum already stored, so with a stored maximum of 4000 a reported minimum of 5000 is
    // held at 3999.
    const bool pan = r[0] == 161;
    // Minimum first: the rule that keeps it below the maximum sees the old maximum.
    s.Set(pan ? Scroll::PMin : Scroll::TMin, Le16(r, 1));
    s.Set(pan ? Scroll::PMax : Scroll::TMax, Le16(r, 3));
}

void DecodeSpeedsAndRamps(const proto::FrameBuffer& r, SetupState& s) {
    // Each axis takes three bytes, pan from offset 1 and tilt from offset 5, with bytes 4 and 8
    // skipped. SetSpeedsAndRamps sends the same layout.
    const auto axis = [&](std::size_t at, Scroll safe, Scroll ramp, Scroll decel) {
        s.Set(safe, r[at] & 0x7F);
        s.Set(ramp, r[at + 1]);
        // A deceleration byte above 63 is taken as 1 and is not passed on to be clamped.
        s.Set(decel, r[at + 2] <= 63 ? r[at + 2] : 1);
    };
    axis(1, Scroll::PSafe, Scroll::PRamp, Scroll::PDecel);
    axis(5, Scroll::TSafe, Scroll::TRamp, Scroll::TDecel);
}

void DecodeAutoMaxSpeed(const proto::FrameBuffer& r, SetupState& s) {
    // The flag is the 0x40 that the initial max-speed requests send. When it is set, the speeds go
    // to the power-up scrolls; when it is clear, they go to the current ones.
    const bool initial = proto::BitIsSet(r[1], 6);
    s.Set(initial ? Scroll::PITop : Scroll::PTop, r[2]);
    s.Set(initial ? Scroll::TITop : Scroll::TTop, r[3]);
}

void DecodeMaxStepRates(const proto::FrameBuffer& r, SetupState& s) {
    // Here each axis has one byte, where DecodeStepRates has two. Set still clamps the result
    // after 0 is raised to 1.
    s.Set(Scroll::PMax, ZeroAsOne(r[1]));
    s.Set(Scroll::TMax, ZeroAsOne(r[2]));
}

void DecodeAccelRates(const proto::FrameBuffer& r, SetupState& s) {
    // Bit 7 is masked off before the zero rule is applied.
    s.Set(Scroll::PRamp, ZeroAsOne(r[1] & 0x7F));
    s.Set(Scroll::TRamp, ZeroAsOne(r[2] & 0x7F));
}

void DecodeUnitId(const proto::FrameBuffer& r, SetupState& s) {
    s.Set(Scroll::Id, r[1]);
}

void DecodeCommTimeout(const proto::FrameBuffer& r, SetupState& s) {
    s.Set(Scroll::Timeout, r[1]);
}

void DecodeHeaterMode(const proto::FrameBuffer& r, SetupState& s) {
    // Only the low two bits are kept, which gives the four options that SelectHeaterMode accepts.
    s.SetHeaterMode(r[1] & 3);
}

void DecodeNormalReverse(const proto::FrameBuffer& r, SetupState& s) {
    s.SetNormalReverse(r[1]);
}

QString RevisionText(int major, int minor, int day, int month, int yearSince2000,
                     const QLocale& locale) {
    // Months are added to the first of January before days are, so a day past the month's end
    // spills into the following month.
    const QDate date = QDate(2000 + yearSince2000, 1, 1).addMonths(month - 1).addDays(day - 1);
    return QStringLiteral("Rev %1.%2  %3")
        .arg(major)
        .arg(minor)
        .arg(locale.toString(date, QLocale::ShortFormat));
}

void DecodeRevision(const proto::FrameBuffer& r, SetupState& s, const QLocale& locale) {
    s.SetText(Text::Revision, RevisionText(r[1], r[2], r[3], r[4], r[5], locale));
}

void DecodeHoming(const proto::FrameBuffer& r, SetupState& s) {
    const auto caption = [](bool found) {
        return QString::fromLatin1(found ? kIndexFound : kNoIndexFound);
    };
    // Bit 0 is pan and bit 1 is tilt. Each caption replaces the "Looking..." that HomingCycle puts
    // up.
    s.SetText(Text::PanIndex, caption(proto::BitIsSet(r[1], 0)));
    s.SetText(Text::TiltIndex, caption(proto::BitIsSet(r[1], 1)));
}

void DecodeAlignment(const proto::FrameBuffer& r, SetupState& s) {
    s.SetText(Text::PanAlign, Field24(r, 1));
    s.SetText(Text::TiltAlign, Field24(r, 4));
}

void DecodeCenter(const proto::FrameBuffer& r, SetupState& s) {
    s.SetText(Text::PanCenter, Field24(r, 1));
    s.SetText(Text::TiltCenter, Field24(r, 4));
}

Decoder DecoderFor(std::uint8_t code) {
    switch (code) {
        case 161:
        case 162:
            return DecodeStepRates;
        case 146:
            return DecodeSpeedsAndRamps;
        case 156:
            return DecodeAutoMaxSpeed;
        case 152:
        case 153:
            return DecodeMaxStepRates;
        case 134:
            return DecodeAccelRates;
        case 159:
            return DecodeUnitId;
        case 150:
            return DecodeCommTimeout;
        case 151:
            return DecodeHeaterMode;
        case 149:
            return DecodeNormalReverse;
        case 154:
            // DecodeRevision also takes a locale, so a captureless lambda adapts it to the
            // two-argument pointer and uses the default locale on each call.
            return [](const proto::FrameBuffer& r, SetupState& s) { DecodeRevision(r, s); };
        case 158:
            return DecodeHoming;
        case 157:
            return DecodeAlignment;
        case 144:
        case 145:
            return DecodeCenter;
        default:
            return nullptr;
    }
}

void RegisterDecoders(console::ConsoleCore& core, SetupState& s) {
    // The buffer is captured by reference, so a decoder reads it as it stands when its reply is
    // dispatched.
    const proto::FrameBuffer& rx = core.state().RxBuf;
    for (std::uint8_t code :
         {134, 144, 145, 146, 149, 150, 152, 153, 154, 156, 157, 158, 159, 161, 162}) {
        const Decoder decode = DecoderFor(code);
        core.SetDecoder(code, [&rx, &s, decode] { decode(rx, s); });
    }
    // Selecting the option shown by the reply must not send it back.
    core.SetDecoder(151, [&core, &rx, &s] {
        // 151 is left out of the list above and registered here. The guard is held until the
        // lambda returns, so SelectHeaterMode, which needs an open gate, sends nothing during the
        // decode.
        auto closed = core.gate().close();
        DecodeHeaterMode(rx, s);
    });
}

}  // namespace ptc::setup
