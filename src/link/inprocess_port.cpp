/*
 * Simulates the line to an in-process peer. Each direction queues bursts stamped with the time
 * their last byte lands on a monotonic clock, and one single-shot timer is aimed at the earliest
 * landing. deliver() then emits the console's bytes as toPeer and feeds the peer's bytes into the
 * inherited receive buffer. open() and close() empty both queues.
 */
#include "link/inprocess_port.h"

#include <algorithm>

namespace ptc::link {

InProcessPort::InProcessPort(QObject* parent) : SerialPort(parent) {
    clock_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &InProcessPort::deliver);
}

qint64 InProcessPort::byteTimeNs() const {
    // At 9600 baud one byte takes 1,041,666 ns; the max() keeps a zero rate from dividing by zero.
    return 10LL * 1'000'000'000LL / std::max(lineSettings().baudRate, 1);
}

int InProcessPort::open() {
    clearIncoming();
    out_ = {};
    in_ = {};
    open_ = true;
    return 1;
}

void InProcessPort::close() {
    open_ = false;
    out_ = {};
    in_ = {};
    timer_.stop();
}

void InProcessPort::writeByte(int value) {
    if (!open_) return;
    const char c = static_cast<char>(value & 0xFF);
    enqueue(out_, &c, 1);
}

void InProcessPort::fromPeer(const QByteArray& bytes) {
    if (!open_) return;
    enqueue(in_, bytes.constData(), bytes.size());
}

void InProcessPort::enqueue(Direction& dir, const char* data, qsizetype size) {
    if (size <= 0) return;
    // A burst starts now or when the line frees, whichever is later. At 9600 baud, 3 bytes written
    // at t=0 on an idle line land at 3,124,998 ns. 2 more written at 1 ms start at 3,124,998,
    // which matches the last arrival, so they merge and land at 5,208,330.
    const qint64 start = std::max(clock_.nsecsElapsed(), dir.lineFreeAtNs);
    const qint64 end = start + size * byteTimeNs();
    // Joins the burst still on the line when this one follows it without a gap.
    if (!dir.inFlight.empty() && dir.inFlight.back().arrivalNs == start) {
        dir.inFlight.back().arrivalNs = end;
        dir.inFlight.back().bytes.append(data, size);
    } else {
        dir.inFlight.push_back({end, QByteArray(data, size)});
    }
    dir.lineFreeAtNs = end;
    scheduleNext();
}

QByteArray InProcessPort::takeArrived(Direction& dir, qint64 now) {
    QByteArray bytes;
    while (!dir.inFlight.empty() && dir.inFlight.front().arrivalNs <= now) {
        bytes.append(dir.inFlight.front().bytes);
        dir.inFlight.pop_front();
    }
    return bytes;
}

void InProcessPort::deliver() {
    const qint64 now = clock_.nsecsElapsed();
    const QByteArray toUnit = takeArrived(out_, now);
    const QByteArray toConsole = takeArrived(in_, now);
    // Schedule first: the console may wait inside bytesArrived, and the line
    // must keep moving meanwhile.
    scheduleNext();
    if (!toUnit.isEmpty()) emit toPeer(toUnit);
    // Bytes for the console are dropped if the port has been closed by the time they are handed
    // over.
    if (!toConsole.isEmpty() && open_) appendIncoming(toConsole.constData(), toConsole.size());
}

void InProcessPort::scheduleNext() {
    qint64 next = -1;
    for (const Direction* dir : {&out_, &in_}) {
        if (dir->inFlight.empty()) continue;
        const qint64 t = dir->inFlight.front().arrivalNs;
        if (next < 0 || t < next) next = t;
    }
    if (next < 0) return;
    const qint64 waitNs = std::max<qint64>(0, next - clock_.nsecsElapsed());
    // This rounds up to whole milliseconds so the timer never fires before the burst lands; a wait
    // of 1,041,666 ns becomes 2 ms.
    const int waitMs = static_cast<int>((waitNs + 999'999) / 1'000'000);
    // A running timer that will fire sooner is kept, since restarting it with the longer wait
    // would delay the other direction.
    if (!timer_.isActive() || timer_.remainingTime() > waitMs) timer_.start(waitMs);
}

}  // namespace ptc::link
