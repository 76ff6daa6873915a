// Brings back a line that vanished while online: a USB adapter pulled out, a
// device server restarted. Polling stops, the line is reopened on its own
// once it can be, and the owner reads the unit again when it first answers.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace ptc::console {

class ConsoleCore;

class Reconnect : public QObject {
    Q_OBJECT
  public:
    // A device path is looked for this often: a stat, nothing more.
    static constexpr int kPresenceCheckMs = 500;
    // Tries that fail (a device server that refuses) wait this long, doubling.
    static constexpr int kFirstBackoffMs = 1000;
    static constexpr int kMaxBackoffMs = 30000;

    explicit Reconnect(ConsoleCore& core, QObject* parent = nullptr);

    // What to do once the reopened line answers (read the unit's tables again).
    void setReread(std::function<void()> reread) { reread_ = std::move(reread); }
    // Online: a line that fails from now on is brought back.
    void Arm() { armed_ = true; }
    // A new connection (or Exit) takes over: nothing is watched any more.
    void Stop();
    bool watching() const { return timer_.isActive() || opening_ || awaitingAnswer_; }
    // Delay before the next try, for tests.
    int backoffMs() const { return backoffMs_; }

  signals:
    // "Reconnecting to /dev/ttyUSB0…" while the line is away; empty once the unit answers.
    void statusText(const QString& text);
    void reconnected();

  private:
    void onPortFailed();
    void tryNow();
    void onOpened(bool ok);
    void onLink(bool good);
    void scheduleTry(int ms);

    ConsoleCore& core_;
    std::function<void()> reread_;
    QTimer timer_;
    QString device_;
    int backoffMs_ = kFirstBackoffMs;
    bool armed_ = false;
    bool opening_ = false;
    bool awaitingAnswer_ = false;
};

}  // namespace ptc::console
