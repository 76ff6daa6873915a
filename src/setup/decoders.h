// The replies of the setup requests and what each changes on the pages.
#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>

#include "protocol/frame.h"

namespace ptc::console {
class ConsoleCore;
}

namespace ptc::setup {

class SetupState;

// r is RxBuf: r[0] the response code, then the payload.
void DecodeStepRates(const proto::FrameBuffer& r, SetupState& s);       // 161, 162
void DecodeSpeedsAndRamps(const proto::FrameBuffer& r, SetupState& s);  // 146
void DecodeAutoMaxSpeed(const proto::FrameBuffer& r, SetupState& s);    // 156
void DecodeMaxStepRates(const proto::FrameBuffer& r, SetupState& s);    // 152, 153
void DecodeAccelRates(const proto::FrameBuffer& r, SetupState& s);      // 134
void DecodeUnitId(const proto::FrameBuffer& r, SetupState& s);          // 159
void DecodeCommTimeout(const proto::FrameBuffer& r, SetupState& s);     // 150
void DecodeHeaterMode(const proto::FrameBuffer& r, SetupState& s);      // 151
void DecodeNormalReverse(const proto::FrameBuffer& r, SetupState& s);   // 149
void DecodeRevision(const proto::FrameBuffer& r, SetupState& s,
                    const QLocale& locale = QLocale());            // 154
void DecodeHoming(const proto::FrameBuffer& r, SetupState& s);     // 158
void DecodeAlignment(const proto::FrameBuffer& r, SetupState& s);  // 157
void DecodeCenter(const proto::FrameBuffer& r, SetupState& s);     // 144, 145

// "Rev 2.5  17/03/2024": the date rolls over where month or day lie outside
// the calendar (month 13 is January of the next year, day 0 the last day of
// the month before).
QString RevisionText(int major, int minor, int day, int month, int yearSince2000,
                     const QLocale& locale);

inline constexpr const char* kIndexFound = "Index Found";
inline constexpr const char* kNoIndexFound = "No Index Found";
inline constexpr const char* kLooking = "Looking...";

// The decoder of a setup reply code, or none.
using Decoder = void (*)(const proto::FrameBuffer& r, SetupState& s);
Decoder DecoderFor(std::uint8_t code);

// Every decoder of the setup replies into the core's dispatch table.
void RegisterDecoders(console::ConsoleCore& core, SetupState& s);

}  // namespace ptc::setup
