// The console's one serial port: COM number and speed are set, and open()
// reaches whatever that COM number maps to.
#pragma once

#include <memory>

#include "link/port_map.h"

namespace ptc::link {

class MappedPort final : public SerialPort {
    Q_OBJECT
  public:
    MappedPort(const PortMap& map, SimPortFactory simFactory, QObject* parent = nullptr);
    ~MappedPort() override;

    // Both take effect at the next open.
    void setPortNumber(int number) override { portNumber_ = number; }
    int portNumber() const { return portNumber_; }
    void setSpeed(int baudRate);

    int open() override;
    // Reaches the same COM's target again without holding up the window.
    void openAsync() override;
    bool present() const override;
    void close() override;
    bool isOpen() const override;
    void writeByte(int value) override;
    void flushWrites() override;
    QString description() const override;

    int BytesWaiting() override;
    std::uint8_t ReadByte() override;
    void DiscardInput() override;

    // The port in use while open, for tests and diagnostics.
    SerialPort* current() const { return current_.get(); }

  private:
    void adopt(std::unique_ptr<SerialPort> port, const QString& target);
    void dropPending();

    const PortMap& map_;
    SimPortFactory simFactory_;
    int portNumber_ = 1;
    std::unique_ptr<SerialPort> current_;
    QString currentTarget_;
    std::unique_ptr<SerialPort> pending_;  // an openAsync() under way
};

}  // namespace ptc::link
