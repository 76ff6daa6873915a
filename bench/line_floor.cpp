// The least a program can cost on this machine for the console's line
// traffic: a status poll every 100 ms and its reply read. By default a Qt
// program does it, in a window that shows one label; with --changing the
// label's text changes with every reply, so one small repaint and flush to the
// X server follow each reply, as a moving unit makes the console do. With
// --plain no Qt is involved: write, poll, read and sleep, nothing else.
// scripts/measure-idle.sh measures it in the console's place (FLOOR=1, or
// FLOOR=plain): what the console costs above it is the console's own work.
//   line_floor <device> [--changing | --plain]
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QLabel>
#include <QSerialPort>
#include <QTimer>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "protocol/encoder.h"

namespace {

// The console's own status poll, to the unit at address 0.
std::vector<std::uint8_t> StatusPoll() {
    const std::array<std::uint8_t, 8> status{0x31, 0, 0, 0, 0, 0, 0, 0};
    return ptc::proto::BuildRequest(0, status, ptc::proto::SenderStyle::Poll).wire;
}

[[noreturn]] void Fail(const char* what, const char* device) {
    std::fprintf(stderr, "line_floor: cannot %s %s\n", what, device);
    std::exit(1);
}

void NextTick(timespec& at) {
    at.tv_nsec += 100'000'000;
    if (at.tv_nsec >= 1'000'000'000) {
        at.tv_nsec -= 1'000'000'000;
        ++at.tv_sec;
    }
}

[[noreturn]] void RunPlain(const char* device) {
    const int fd = ::open(device, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) Fail("open", device);
    const std::vector<std::uint8_t> poll = StatusPoll();
    std::array<char, 4096> reply{};
    timespec tick{};
    clock_gettime(CLOCK_MONOTONIC, &tick);
    for (;;) {
        if (::write(fd, poll.data(), poll.size()) < 0) Fail("write to", device);
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, 100) > 0 && ::read(fd, reply.data(), reply.size()) < 0) {
            Fail("read from", device);
        }
        NextTick(tick);
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &tick, nullptr);
    }
}

int RunQt(int argc, char** argv, bool changing) {
    QApplication app(argc, argv);
    QSerialPort port(QString::fromLocal8Bit(argv[1]));
    if (!port.open(QIODevice::ReadWrite)) Fail("open", argv[1]);
    const std::vector<std::uint8_t> wire = StatusPoll();
    const QByteArray poll(reinterpret_cast<const char*>(wire.data()),
                          static_cast<qsizetype>(wire.size()));

    QLabel label(QStringLiteral("0"));
    label.setMinimumSize(200, 60);
    label.show();
    long replies = 0;
    QObject::connect(&port, &QSerialPort::readyRead, [&] {
        port.readAll();
        if (changing) label.setText(QString::number(++replies));
    });
    QTimer pacing;
    QObject::connect(&pacing, &QTimer::timeout, [&] { port.write(poll); });
    pacing.start(100);
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: line_floor <device> [--changing | --plain]\n");
        return 2;
    }
    const QByteArrayView mode = argc > 2 ? QByteArrayView(argv[2]) : QByteArrayView();
    if (mode == "--plain") RunPlain(argv[1]);
    return RunQt(argc, argv, mode == "--changing");
}
