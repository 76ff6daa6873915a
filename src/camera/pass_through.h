// Pass-through to a camera: the operator's text parsed into the bytes the
// unit forwards, and the 'b' frame that carries them.
#pragma once

#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

namespace ptc::camera {

inline constexpr std::uint8_t kPassThroughCode = 98;  // 'b'
inline constexpr std::size_t kMaxPassThroughBytes = 80;

struct TxError {
    QString title;
    QString text;
};

struct ParsedTx {
    std::vector<std::uint8_t> bytes;  // without the CR
    QString shown;                    // what TXBox reads once sent
};

// SendBut_Click's parse. ASCII is Latin-1: every character is its own byte
// 0..255; one outside it is refused rather than sent as something else.
std::variant<ParsedTx, TxError> ParseTx(const QString& text, bool hex, bool cr);

// [98, n | camera bit, bytes..., CR when ticked]; cam 0 or 1.
std::vector<std::uint8_t> PassThroughRequest(int cam, const std::vector<std::uint8_t>& bytes,
                                             bool cr);

}  // namespace ptc::camera
