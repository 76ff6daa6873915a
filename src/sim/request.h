// Reading request payloads: a byte the frame did not carry reads as 0, so a
// short request never reads past its end.
#pragma once

#include <cstdint>

#include "sim/types.h"

namespace ptc::sim {

inline std::uint8_t At(const Bytes& body, std::size_t i) {
    return i < body.size() ? body[i] : 0;
}

// Bit 7 of byte 1 asks for the present values instead of setting them.
inline bool IsGet(const Bytes& body) {
    return (At(body, 1) & 0x80) != 0;
}

}  // namespace ptc::sim
