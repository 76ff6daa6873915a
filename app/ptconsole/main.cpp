// ptconsole: operator console for the dual-camera pan/tilt unit.
// For now a bare window over the link: Start polls the unit and shows the
// last frames, which is enough to see the line working end to end.
#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "link/inprocess_port.h"
#include "link/mapped_port.h"
#include "protocol/bits.h"
#include "protocol/encoder.h"
#include "sim/host.h"

namespace {

const QString kTitle = QStringLiteral("Dual Camera Remote Control Emulator Ver 1.00 Using COM%1 At %2");

class Window : public QMainWindow {
public:
    Window(ptc::link::MappedPort& port) : port_(port) {
        setWindowTitle(kTitle.arg(port_.portNumber()).arg(port_.lineSettings().baudRate) +
                       QStringLiteral(" Offline"));
        auto* central = new QWidget(this);
        auto* layout = new QVBoxLayout(central);
        start_ = new QPushButton(QStringLiteral("Start"), central);
        start_->setObjectName(QStringLiteral("StartBut"));
        tx_ = new QLabel(QStringLiteral("TX Data"), central);
        rx_ = new QLabel(QStringLiteral("RX Data"), central);
        position_ = new QLabel(central);
        for (QLabel* l : {tx_, rx_, position_}) l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(start_);
        layout->addWidget(position_);
        layout->addWidget(tx_);
        layout->addWidget(rx_);
        setCentralWidget(central);
        resize(640, 200);

        connect(start_, &QPushButton::clicked, this, &Window::start);
        connect(&port_, &ptc::link::SerialPort::bytesArrived, this, &Window::receive);
        connect(&port_, &ptc::link::SerialPort::failed, this,
                [this](const QString& why) { position_->setText(why); });
        poll_.setTimerType(Qt::PreciseTimer);
        connect(&poll_, &QTimer::timeout, this, &Window::sendPoll);
    }

    void start() {
        if (port_.open() <= 0) {
            position_->setText(QStringLiteral("Could Not Open COM%1: %2")
                                   .arg(port_.portNumber())
                                   .arg(port_.lastError()));
            return;
        }
        setWindowTitle(kTitle.arg(port_.portNumber()).arg(port_.lineSettings().baudRate) +
                       QStringLiteral(" Online"));
        poll_.start(100);
    }

private:
    void sendPoll() {
        const std::vector<std::uint8_t> poll = {0x31, 0, 0, 0, 0, 0, 0, 0};
        const auto frame = ptc::proto::BuildRequest(0, poll, ptc::proto::SenderStyle::Poll);
        for (auto b : frame.wire) port_.writeByte(b);
        tx_->setText(QString::fromStdString(frame.analyzerText));
    }

    void receive() {
        const auto r = ptc::proto::ParseReply(port_, rx_buf_, 0);
        if (r.analyzerText) rx_->setText(QString::fromStdString(*r.analyzerText));
        if (!r.verified() || rx_buf_[0] != 0x31) return;
        using ptc::proto::Build24;
        position_->setText(QStringLiteral("Pan %1  Tilt %2")
                               .arg(Build24(rx_buf_[3], rx_buf_[2], rx_buf_[1]) / 100.0, 0, 'f', 2)
                               .arg(Build24(rx_buf_[6], rx_buf_[5], rx_buf_[4]) / 100.0, 0, 'f', 2));
    }

    ptc::link::MappedPort& port_;
    ptc::proto::FrameBuffer rx_buf_{};
    QPushButton* start_;
    QLabel* tx_;
    QLabel* rx_;
    QLabel* position_;
    QTimer poll_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ptconsole"));
    QApplication::setApplicationVersion(QStringLiteral(PTC_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Dual Camera Remote Control Emulator"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption portOpt(
        QStringLiteral("port"),
        QStringLiteral("Map a port: COMn=DEVICE, COMn=tcp:HOST:PORT or COMn=sim (repeatable)."),
        QStringLiteral("mapping"));
    const QCommandLineOption simOpt(QStringLiteral("simulate"),
                                    QStringLiteral("Serve unmapped ports from the built-in simulated unit."));
    const QCommandLineOption connectOpt(QStringLiteral("connect"),
                                        QStringLiteral("Press Start once the window is shown."));
    parser.addOptions({portOpt, simOpt, connectOpt});
    parser.process(app);

    ptc::link::PortMap map;
    for (const QString& mapping : parser.values(portOpt)) {
        QString error;
        if (!map.applyOption(mapping, &error)) {
            std::fprintf(stderr, "ptconsole: %s\n", qPrintable(error));
            return 2;
        }
    }
    map.setSimulateUnmapped(parser.isSet(simOpt));

    ptc::sim::SimHost unit;
    ptc::link::MappedPort port(map, [&unit] {
        auto p = std::make_unique<ptc::link::InProcessPort>();
        QObject::connect(p.get(), &ptc::link::InProcessPort::toPeer, &unit, &ptc::sim::SimHost::receive);
        QObject::connect(&unit, &ptc::sim::SimHost::transmit, p.get(), &ptc::link::InProcessPort::fromPeer);
        return p;
    });
    port.setPortNumber(1);
    port.setSpeed(9600);

    Window window(port);
    window.show();
    if (parser.isSet(connectOpt)) QTimer::singleShot(0, &window, &Window::start);
    return app.exec();
}
