// The least a Qt program can cost on this machine for the console's line
// traffic: a status poll every 100 ms and its reply read, in a window that
// shows one label. With --changing the label's text changes with every reply,
// so one small repaint and flush to the X server follow each reply, as a
// moving unit makes the console do. scripts/measure-idle.sh measures it beside the console
// (FLOOR=1): what the console costs above it is the console's own work.
//   line_floor <device> [--changing]
#include <QApplication>
#include <QByteArray>
#include <QLabel>
#include <QSerialPort>
#include <QTimer>
#include <array>
#include <cstdint>
#include <cstdio>

#include "protocol/encoder.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: line_floor <device> [--changing]\n");
        return 2;
    }
    QApplication app(argc, argv);
    const bool changing = argc > 2 && QByteArrayView(argv[2]) == "--changing";

    QSerialPort port(QString::fromLocal8Bit(argv[1]));
    if (!port.open(QIODevice::ReadWrite)) {
        std::fprintf(stderr, "line_floor: cannot open %s\n", argv[1]);
        return 1;
    }
    // The console's own status poll, to the unit at address 0.
    const std::array<std::uint8_t, 8> status{0x31, 0, 0, 0, 0, 0, 0, 0};
    const auto frame = ptc::proto::BuildRequest(0, status, ptc::proto::SenderStyle::Poll);
    const QByteArray poll(reinterpret_cast<const char*>(frame.wire.data()),
                          static_cast<qsizetype>(frame.wire.size()));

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
