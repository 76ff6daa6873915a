// Serves the simulated unit on a pseudo-terminal, so any serial program
// (the console included) can open it as a device.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <memory>

namespace ptc::sim {
class SimHost;
}

namespace ptc::simserve {

class PtyServer : public QObject {
    Q_OBJECT
  public:
    explicit PtyServer(sim::SimHost& host, QObject* parent = nullptr);
    ~PtyServer() override;

    bool start(QString* error);
    QString devicePath() const { return path_; }
    // Unplugs the device: the program on the other side sees it vanish.
    void closeMaster();

  private:
    void onReadable();
    void onTransmit(const QByteArray& bytes);

    sim::SimHost& host_;
    int master_ = -1;
    int slave_ = -1;  // held open so the master never sees a hang-up between users
    QString path_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace ptc::simserve
