// COM1..COM8 are names; each maps to a device, a device server or the
// simulated unit.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "link/serial_port.h"

namespace ptc::link {

struct PortTarget {
    enum class Kind { Device, Tcp, Sim };
    Kind kind = Kind::Device;
    QString device;  // Device: path
    QString host;    // Tcp
    quint16 tcpPort = 0;

    QString text() const;  // "/dev/ttyUSB0", "tcp:host:4001", "sim"
};

// Parses "DEVICE", "tcp:HOST:PORT" or "sim".
std::optional<PortTarget> ParsePortTarget(const QString& text);

class PortMap {
  public:
    static constexpr int kFirstPort = 1;
    static constexpr int kLastPort = 8;

    // Applies one "--port COMn=TARGET" value; false (with error) when malformed.
    bool applyOption(const QString& option, QString* error);
    // Ports without an explicit mapping go to the simulated unit.
    void setSimulateUnmapped(bool on) { simulateUnmapped_ = on; }

    // COMn -> explicit mapping, else the simulated unit under --simulate,
    // else /dev/ttyUSB(n-1) when it exists, else /dev/ttyS(n-1).
    PortTarget target(int portNumber) const;

    // For tests: decides which default device paths exist.
    void setDeviceExists(std::function<bool(const QString&)> exists) {
        exists_ = std::move(exists);
    }

  private:
    QMap<int, PortTarget> explicit_;
    bool simulateUnmapped_ = false;
    std::function<bool(const QString&)> exists_;
};

// Whether a device target's path exists (by-id links followed); other targets can only be tried.
bool TargetPresent(const PortTarget& target);

// Makes the port for a target; the simulated unit's port comes from the
// application, which owns the unit.
using SimPortFactory = std::function<std::unique_ptr<SerialPort>()>;
std::unique_ptr<SerialPort> CreatePort(const PortTarget& target, const SimPortFactory& simFactory);

}  // namespace ptc::link
