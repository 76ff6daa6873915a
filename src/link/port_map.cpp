/*
 * Turns COM numbers into targets and targets into ports. applyOption() parses --port values into
 * an explicit map, and target() resolves a number from that map or from the defaults. CreatePort()
 * then builds a device, TCP or simulated port for the result, and the simulated one comes only
 * from the factory passed in.
 */
#include "link/port_map.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "link/device_port.h"
#include "link/tcp_port.h"

namespace ptc::link {

QString PortTarget::text() const {
    switch (kind) {
        case Kind::Device:
            return device;
        case Kind::Tcp:
            return QStringLiteral("tcp:%1:%2").arg(host).arg(tcpPort);
        case Kind::Sim:
            return QStringLiteral("sim");
    }
    return {};
}

std::optional<PortTarget> ParsePortTarget(const QString& text) {
    PortTarget t;
    if (text == QLatin1String("sim")) {
        t.kind = PortTarget::Kind::Sim;
        return t;
    }
    if (text.startsWith(QLatin1String("tcp:"))) {
        // The last colon splits off the port, so a host with colons of its own works:
        // "tcp:[::1]:4001" gives host "[::1]" and port 4001. "tcp:4001" has its only colon at
        // index 3 and is rejected.
        const int colon = text.lastIndexOf(QLatin1Char(':'));
        bool ok = false;
        const uint port = text.mid(colon + 1).toUInt(&ok);
        const QString host = text.mid(4, colon - 4);
        if (colon <= 4 || !ok || port == 0 || port > 65535 || host.isEmpty()) return std::nullopt;
        t.kind = PortTarget::Kind::Tcp;
        t.host = host;
        t.tcpPort = static_cast<quint16>(port);
        return t;
    }
    // Text starting with "tcp:" never reaches this point. Any other non-empty text is taken as a
    // device path without checking that it exists.
    if (text.isEmpty()) return std::nullopt;
    t.kind = PortTarget::Kind::Device;
    t.device = text;
    return t;
}

bool PortMap::applyOption(const QString& option, QString* error) {
    static const QRegularExpression re(QStringLiteral("^COM([1-8])=(.+)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(option);
    const auto target = m.hasMatch() ? ParsePortTarget(m.captured(2)) : std::nullopt;
    if (!target) {
        if (error) {
            *error = QStringLiteral(
                         "bad --port value '%1': expected COMn=DEVICE, "
                         "COMn=tcp:HOST:PORT or COMn=sim with n from 1 to 8")
                         .arg(option);
        }
        return false;
    }
    // A later option for the same COM number replaces the earlier one.
    explicit_[m.captured(1).toInt()] = *target;
    return true;
}

PortTarget PortMap::target(int portNumber) const {
    if (auto it = explicit_.find(portNumber); it != explicit_.end()) return *it;
    PortTarget t;
    if (simulateUnmapped_) {
        t.kind = PortTarget::Kind::Sim;
        return t;
    }
    // COM3 looks for /dev/ttyUSB2, then falls back to /dev/ttyS2; numbers below 1 use index 0.
    const int index = std::max(portNumber - 1, 0);
    const QString usb = QStringLiteral("/dev/ttyUSB%1").arg(index);
    const bool usbExists = exists_ ? exists_(usb) : QFileInfo::exists(usb);
    t.device = usbExists ? usb : QStringLiteral("/dev/ttyS%1").arg(index);
    return t;
}

bool TargetPresent(const PortTarget& target) {
    return target.kind != PortTarget::Kind::Device || QFileInfo::exists(target.device);
}

std::unique_ptr<SerialPort> CreatePort(const PortTarget& target, const SimPortFactory& simFactory) {
    switch (target.kind) {
        case PortTarget::Kind::Device:
            return std::make_unique<DevicePort>(target.device);
        case PortTarget::Kind::Tcp:
            return std::make_unique<TcpPort>(target.host, target.tcpPort);
        case PortTarget::Kind::Sim:
            // With no factory a sim target yields no port, which MappedPort reports as nothing
            // behind the COM number.
            return simFactory ? simFactory() : nullptr;
    }
    return nullptr;
}

}  // namespace ptc::link
