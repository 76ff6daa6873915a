// Randomized runs of the receive path: streams of replies, damaged replies
// and junk through the parser alone, and through the port's receive window
// into the core and every decoder the session registers. Bounded by time:
// PTC_FUZZ_SECONDS per target (1 s unless set); each run prints its count.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <random>

#include "../session/session_rig.h"
#include "console/settings_file.h"
#include "link/feed_port.h"
#include "protocol/bits.h"
#include "protocol/encoder.h"
#include "protocol/parser.h"

using namespace ptc;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Response codes with a decoder, and a few without.
constexpr std::uint8_t kCodes[] = {49,  50,  51,  52,  53,  54,  58,  64,  65,  66,  67,  80,  81,
                                   82,  85,  86,  55,  128, 129, 130, 131, 132, 133, 96,  97,  99,
                                   100, 101, 102, 112, 113, 117, 134, 144, 145, 146, 149, 150, 151,
                                   152, 153, 154, 156, 157, 158, 159, 161, 162, 0,   255, 98};

class Budget {
  public:
    Budget() {
        const char* s = std::getenv("PTC_FUZZ_SECONDS");
        // std::atof returns 0 for text it cannot parse, so a set but non-numeric PTC_FUZZ_SECONDS
        // gives a zero budget and the first call to more() already returns false.
        seconds_ = s ? std::atof(s) : 1.0;
        start_ = std::chrono::steady_clock::now();
    }
    // Each call is counted before the clock is checked, so runs() also counts the final call that
    // returned false and is one above the number of loop bodies run.
    bool more() {
        ++runs_;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() <
               seconds_;
    }
    long runs() const { return runs_; }

  private:
    double seconds_ = 1;
    long runs_ = 0;
    std::chrono::steady_clock::time_point start_;
};

// One stream: well-formed replies, replies damaged in one place, and junk.
Bytes RandomStream(std::mt19937& rng) {
    // Maps a raw draw onto 0..n-1 by modulo; every caller passes a positive n, since n = 0 would
    // divide by zero.
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    Bytes out;
    // Each stream has one to six segments.
    const int segments = 1 + pick(6);
    for (int k = 0; k < segments; ++k) {
        // Kind 0 (one draw in four) is junk and kind 2 is a damaged reply, so kinds 1 and 3 leave
        // half of the segments as intact replies.
        const int kind = pick(4);
        if (kind == 0) {  // junk, frame bytes included
            const int n = pick(40);
            for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(rng()));
            continue;
        }
        Bytes body{kCodes[pick(static_cast<int>(std::size(kCodes)))]};
        // One body in eight draws up to 1299 payload bytes, so occasional long bodies are mixed in
        // with short ones of at most 39 bytes.
        const int payload = pick(8) == 0 ? pick(1300) : pick(40);
        for (int i = 0; i < payload; ++i) body.push_back(static_cast<std::uint8_t>(rng()));
        // The first BuildReply argument is zero two draws in three, and the second is zero three
        // draws in four; otherwise each is a random byte.
        Bytes frame = proto::BuildReply(static_cast<std::uint8_t>(pick(3) ? 0 : rng()),
                                        static_cast<std::uint8_t>(pick(4) ? 0 : rng()), body);
        if (kind == 2 && frame.size() > 2) {  // one byte changed, dropped or added
            // The index is drawn from frame.size(), so it always lands inside the frame, and both
            // erase and insert get a valid position.
            const auto at = frame.begin() + pick(static_cast<int>(frame.size()));
            const int how = pick(3);
            if (how == 0) *at = static_cast<std::uint8_t>(rng());
            if (how == 1) frame.erase(at);
            // Inserts one of four fixed byte values rather than a random one.
            if (how == 2)
                frame.insert(at, std::array<std::uint8_t, 4>{0x06, 0x03, 0x1B, 0x15}[pick(4)]);
        }
        out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

using link::FeedPort;

// Creates the application once, on the first call, and keeps it for the whole process; argc and
// argv are static because Qt requires them to stay valid for the application's lifetime.
QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "receive_fuzz_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

}  // namespace

TEST(ReceiveFuzz, ParserAlwaysProgressesAndStaysInBounds) {
    // The seed is fixed, but the time budget decides how far through the sequence a run gets, so
    // different machines test different numbers of streams.
    std::mt19937 rng(20240601);
    Budget budget;
    // The same frame buffer serves every stream and every call, so each parse starts with whatever
    // earlier input left in it.
    proto::FrameBuffer rx{};
    while (budget.more()) {
        proto::VectorByteSource src(RandomStream(rng));
        // Three draws in four use address 0; the rest use an address from 0 to 99.
        const std::uint8_t address = rng() % 4 ? 0 : static_cast<std::uint8_t>(rng() % 100);
        // This loop ends only because each ParseReply call must consume at least one byte.
        while (src.BytesWaiting() > 0) {
            const int before = src.BytesWaiting();
            const proto::RxResult r = proto::ParseReply(src, rx, address);
            ASSERT_LT(src.BytesWaiting(), before);  // every event consumes something
            ASSERT_LE(r.length, static_cast<int>(proto::kBufferSize));
            if (r.verified()) {
                // A verified reply must also pass Check_LRC over the buffer, with r.length - 2 as
                // the count and the address used for parsing.
                ASSERT_TRUE(proto::Check_LRC(rx, r.length - 2, address));
            }
        }
    }
    std::printf("parser: %ld runs\n", budget.runs());
}

TEST(ReceiveFuzz, WindowCoreAndDecodersSurviveAnyChunks) {
    App();
    std::mt19937 rng(7);
    FeedPort port;
    ptc::testing::RecordingView view;
    // The session is built on the feed port, so every chunk fed below goes through the port's
    // receive window into the core and the session's decoders.
    session::Session session(port, view);
    Budget budget;
    // A fixed well-formed reply, built once and fed after every random stream.
    const Bytes good =
        proto::BuildReply(0, 0, Bytes{0x31, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    while (budget.more()) {
        const Bytes stream = RandomStream(rng);
        for (std::size_t at = 0; at < stream.size();) {
            // Chunks are 1 to 64 bytes, cut down to what remains, so the last chunk never reads
            // past the end of the stream.
            const std::size_t n = std::min<std::size_t>(1 + rng() % 64, stream.size() - at);
            port.feed(stream.data() + at, n);
            at += n;
            // The unread buffer must stay within kMaxUnreadBytes after every chunk, whatever the
            // stream held.
            ASSERT_LE(port.bufferedBytes(), link::SerialPort::kMaxUnreadBytes);
        }
        // Whatever came before, a clean reply after an end byte verifies.
        const std::uint8_t end = proto::ETX;
        port.feed(&end, 1);
        port.feed(good.data(), good.size());
        ASSERT_TRUE(session.core().linkGood());
        // Nothing may be left unread once the good reply is in, so the receive window must have
        // consumed the random bytes as well.
        ASSERT_EQ(port.BytesWaiting(), 0);
    }
    std::printf("receive path with decoders: %ld runs\n", budget.runs());
}

TEST(ReceiveFuzz, SettingsFileReaderTakesAnyBytes) {
    std::mt19937 rng(11);
    QTemporaryDir dir;
    // A fixed file name inside a temporary directory that is removed when the test ends.
    const QString path = dir.filePath(QStringLiteral("TAVIR.BIN"));
    Budget budget;
    while (budget.more()) {
        QFile f(path);
        // Truncate makes sure a shorter run leaves no bytes from the previous one in the file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray bytes;
        // Zero to eleven random bytes, so the reader sees empty and short files as well.
        const unsigned n = rng() % 12;
        for (unsigned i = 0; i < n; ++i) bytes.append(static_cast<char>(rng()));
        f.write(bytes);
        f.close();
        const auto loaded = console::SettingsFile(path).Load();
        // Whatever the file holds, the loaded port number must be 1 to 8 and the baud rate
        // non-zero.
        ASSERT_GE(loaded.settings.PortNumber, 1);
        ASSERT_LE(loaded.settings.PortNumber, 8);
        ASSERT_NE(loaded.settings.BaudRate, 0);
    }
    std::printf("settings file reader: %ld runs\n", budget.runs());
}
