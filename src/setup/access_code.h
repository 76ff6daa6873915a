// The code in front of the Factory page: a lock that keeps an operator from
// changing calibration by mistake, not a protection against anyone.
#pragma once

#include <QString>

namespace ptc::setup {

inline constexpr const char* kAccessCode = "7362";

// The whole text as typed: no trimming, letter case ignored, same length.
inline bool AccessCodeMatches(const QString& typed) {
    return typed.compare(QLatin1String(kAccessCode), Qt::CaseInsensitive) == 0;
}

}  // namespace ptc::setup
