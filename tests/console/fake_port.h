// A port that records frames as they are written and answers them on cue.
#pragma once

#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "link/serial_port.h"
#include "protocol/parser.h"

namespace ptc::testing {

using Bytes = std::vector<std::uint8_t>;

// Stands in for the unit's port: while open, each written byte goes through a request assembler,
// every completed frame is kept in frames, and answer may return bytes that arrive as incoming
// data replyDelayMs later.
class FakeUnitPort final : public link::SerialPort {
  public:
    struct Frame {
        Bytes body;  // un-stuffed code + payload
        std::uint8_t address = 0;
        int tick = 0;  // value of the test's tick counter when the frame started
    };

    int open() override {
        // A test sets openResult_ to 0 or below to make open fail, and writeByte then drops every
        // byte.
        open_ = openResult_ > 0;
        return openResult_;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    QString description() const override { return QStringLiteral("fake"); }

    void writeByte(int value) override {
        if (!open_) return;
        const auto b = static_cast<std::uint8_t>(value);
        // Stamps the frame's tick when a 0x02 byte is written, or 0 if no counter is set, so a
        // frame that spans several ticks reports the tick it began on.
        if (b == 0x02) frameTick_ = tickCounter ? *tickCounter : 0;
        if (auto f = assembler_.Feed(b)) {
            frames.push_back({f->body, f->address, frameTick_});
            if (answer) {
                if (auto reply = answer(frames.back())) {
                    // The reply is copied into the lambda and delivered from the event loop, so a
                    // test sees it only after waiting at least replyDelayMs.
                    QTimer::singleShot(replyDelayMs, this, [this, r = *reply] { inject(r); });
                }
            }
        }
    }

    void inject(const Bytes& bytes) {
        appendIncoming(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<qsizetype>(bytes.size()));
    }

    int openResult_ = 1;
    int replyDelayMs = 2;
    const int* tickCounter = nullptr;
    std::function<std::optional<Bytes>(const Frame&)> answer;
    std::vector<Frame> frames;

  private:
    bool open_ = false;
    int frameTick_ = 0;
    proto::RequestAssembler assembler_;
};

}  // namespace ptc::testing
