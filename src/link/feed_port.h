// A port whose bytes come from its owner, not from a line: tests and
// benchmarks feed replies through the real receive path in chunks they choose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "link/serial_port.h"

namespace ptc::link {

class FeedPort final : public SerialPort {
  public:
    int open() override { return 1; }
    void close() override {}
    bool isOpen() const override { return true; }
    void writeByte(int) override {}
    QString description() const override { return QStringLiteral("feed"); }
    void feed(const std::uint8_t* data, std::size_t n) {
        appendIncoming(reinterpret_cast<const char*>(data), static_cast<qsizetype>(n));
    }
    void feed(const std::vector<std::uint8_t>& bytes) { feed(bytes.data(), bytes.size()); }
};

}  // namespace ptc::link
