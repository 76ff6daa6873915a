// SIGTERM, SIGINT and SIGHUP close the console as its Exit button does: the
// unit gets the stop bit and the port is released, instead of the process
// dying with the line and its lock held.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

class QuitSignals : public QObject {
    Q_OBJECT
  public:
    // onSignal runs on the event loop, once per signal delivered.
    explicit QuitSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~QuitSignals() override;

  private:
    std::function<void()> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
