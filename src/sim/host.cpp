#include "sim/host.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

#include "sim/control.h"
#include "sim/endpoint.h"
#include "sim/unit.h"

namespace ptc::sim {
namespace {

// Every request brings the model up to date first, so this tick only keeps
// it from falling far behind while nobody talks to it; a slow tick keeps an
// idle unit cheap.
constexpr int kTickMs = 100;

}  // namespace

struct SimHost::Impl {
    Unit unit;
    Endpoint endpoint{unit};
    QElapsedTimer clock;
    QTimer tick;
    QTimer output;
};

SimHost::SimHost(QObject* parent) : QObject(parent), d_(std::make_unique<Impl>()) {
    d_->clock.start();
    d_->tick.setInterval(kTickMs);
    connect(&d_->tick, &QTimer::timeout, this, [this] {
        d_->unit.AdvanceTo(now());
        scheduleOutput();
    });
    d_->tick.start();
    d_->output.setSingleShot(true);
    d_->output.setTimerType(Qt::PreciseTimer);
    connect(&d_->output, &QTimer::timeout, this, &SimHost::flushOutput);
}

SimHost::~SimHost() = default;

Unit& SimHost::unit() {
    return d_->unit;
}

Endpoint& SimHost::endpoint() {
    return d_->endpoint;
}

qint64 SimHost::now() const {
    return d_->clock.elapsed();
}

void SimHost::receive(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    d_->endpoint.Receive({data, static_cast<std::size_t>(bytes.size())}, now());
    d_->tick.start();  // the request brought the model up to date: no tick needed yet
    scheduleOutput();
}

void SimHost::flushOutput() {
    const Bytes out = d_->endpoint.TakeOutput(now());
    if (!out.empty()) {
        emit transmit(QByteArray(reinterpret_cast<const char*>(out.data()),
                                 static_cast<qsizetype>(out.size())));
    }
    scheduleOutput();
}

void SimHost::scheduleOutput() {
    const std::optional<Millis> due = d_->endpoint.NextOutputDue();
    if (!due) return;
    const auto wait = static_cast<int>(std::max<Millis>(0, *due - now()));
    // Restarting an armed timer for a later time would hold back what is due first.
    if (d_->output.isActive() && d_->output.remainingTime() <= wait) return;
    d_->output.start(wait);
}

QString SimHost::control(const QString& line) {
    const std::string answer = RunControl(d_->unit, d_->endpoint, line.toStdString(), now());
    scheduleOutput();
    return QString::fromStdString(answer);
}

QString SimHost::controlHelp() {
    return QString::fromStdString(ControlHelp());
}

}  // namespace ptc::sim
