/*
 * Runs the Start sequence in order. It opens the port while the window keeps handling events,
 * sends a poll and waits for a reply or the connect timer. It then runs the feature read phases,
 * and finally unlocks the tabs and opens the gate. Exit can end each wait, and core_.closing() is
 * checked between steps so nothing further runs. running_, together with a procedure object scoped
 * to StartConnection, covers the whole sequence; a second call during it returns Busy.
 */
#include "console/connection.h"

#include <QCoreApplication>
#include <optional>

#include "console/console_core.h"

namespace ptc::console {

namespace {
const QString kOpenFailed = QStringLiteral(
    "There was a problem opening the serial port. Please check your port selection under 'Port' "
    "and try again.");
const QString kNoAnswer = QStringLiteral(
    "There was a problem establishing a connection. Please check your port selection and baud "
    "rate and try again.");
}  // namespace

Connection::Connection(ConsoleCore& core, ConnectionView& view, ConnectionPhases phases)
    : core_(core), view_(view), phases_(std::move(phases)) {}

// False when Exit came during the step: the sequence goes no further.
bool Connection::phase(const QString& label, const std::function<void()>& step) {
    // The label is set and events processed first, so the window repaints the step's name before
    // the step blocks.
    view_.setSecondAxisLabel(label);
    QCoreApplication::processEvents();
    // A missing step still shows its label.
    if (step && !core_.closing()) step();
    return !core_.closing();
}

ConnectResult Connection::failNoAnswer() {
    // After a failed answer the timer and pacing stop and the port closes, so no line is left
    // open.
    core_.connectTimer().stop();
    core_.StopPacing();
    view_.setAxisLabels(QStringLiteral("Pan"), QStringLiteral("Tilt"));
    view_.warn(QStringLiteral("Could Not Establish Connection"), kNoAnswer);
    view_.setBusy(false);
    core_.port().close();
    return ConnectResult::NoAnswer;
}

// Reaching a device server can take seconds: the window keeps running while
// the port opens, and Exit still ends the program.
bool Connection::openPort(const PortSettings& settings) {
    link::SerialPort& port = core_.port();
    port.setPortNumber(settings.PortNumber);
    port.setLineSettings({settings.BaudRate});
    std::optional<bool> opened;
    // The handler captures a local by reference, so it is disconnected before the function
    // returns.
    const QMetaObject::Connection watch =
        QObject::connect(&port, &link::SerialPort::opened, [&opened](bool ok) { opened = ok; });
    port.openAsync();
    const WaitEnd end =
        core_.WaitUntil([&opened] { return opened.has_value(); }, ConsoleCore::Bound::None);
    QObject::disconnect(watch);
    // On abort no warning is shown; the caller turns this into Ended.
    if (end == WaitEnd::Aborted) return false;
    if (opened.value_or(false)) return true;
    const QString detail = core_.port().lastError();
    view_.warn(QStringLiteral("Could Not Open COM%1").arg(settings.PortNumber),
               detail.isEmpty() ? kOpenFailed : kOpenFailed + QStringLiteral("\n\n") + detail);
    // The line that was open stays in use; without one the window says offline.
    if (!core_.port().isOpen()) {
        core_.StopPacing();
        core_.ShowLinkBad();
        view_.showOffline();
    }
    return false;
}

ConnectResult Connection::StartConnection(const PortSettings& settings) {
    if (running_ || core_.closing()) return ConnectResult::Busy;
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } guard{running_ = true};
    ConsoleCore::Procedure procedure(core_);

    // Closing during the open reports Ended, otherwise PortFailed.
    if (!openPort(settings))
        return core_.closing() ? ConnectResult::Ended : ConnectResult::PortFailed;
    // A new attempt starts from a quiet line with nothing owed.
    core_.StopPacing();
    core_.ForgetReads();

    view_.setCaptionSuffix(QStringLiteral(" Initializing Pan & Tilt"));
    view_.setAxisLabels(QStringLiteral("Initializing"), QStringLiteral("Pan/Tilt"));
    QCoreApplication::processEvents();
    view_.showConnecting();
    core_.ShowLinkBad();
    view_.setBusy(true);

    auto& s = core_.state();
    // Cleared first, so a timeout left from an earlier attempt cannot end this wait.
    s.ConnectTimedOut = false;
    core_.connectTimer().start();
    core_.SendPoll();
    core_.StartPacing();
    s.ReplySeen = false;
    const WaitEnd answered = core_.WaitUntil([&s] { return s.ReplySeen || s.ConnectTimedOut; },
                                             ConsoleCore::Bound::None);
    if (answered == WaitEnd::Aborted) return ConnectResult::Ended;
    // ReplySeen still false here means the connect timer ended the wait.
    if (!s.ReplySeen) return failNoAnswer();
    core_.connectTimer().stop();
    core_.StartPacing();
    return readTables();
}

// Steps that read the unit; what goes unanswered is asked again once it answers.
ConnectResult Connection::readTables() {
    // && stops at the first phase during which Exit came; later phases do not run.
    const bool read = phase(QStringLiteral("Offsets"), phases_.readOffsets) &&
                      phase(QStringLiteral("Limits"), phases_.readSoftLimits) &&
                      phase(QStringLiteral("Presets"), phases_.readPresets) &&
                      phase(QStringLiteral("Tours"), phases_.loadTour1) &&
                      phase(QStringLiteral("Setup"), phases_.readSetup);
    if (!read) return ConnectResult::Ended;
    view_.setCaptionSuffix(QStringLiteral(" Initializing Camera"));
    if (!phase(QStringLiteral("Camera"), phases_.readCameraSettings)) return ConnectResult::Ended;
    // The camera lines step runs under the "Camera" label, with no label of its own.
    if (phases_.readCameraLines) phases_.readCameraLines();
    if (core_.closing()) return ConnectResult::Ended;

    view_.setBusy(false);
    view_.unlockTabs();
    view_.setCaptionSuffix(QStringLiteral(" Online"));
    view_.setAxisLabels(QStringLiteral("Pan"), QStringLiteral("Tilt"));
    // The gate opens only here, after every read; CameraConfig sends aux box changes and echoes
    // changed aux replies only while it is open.
    core_.gate().setOpen(true);
    return ConnectResult::Online;
}

}  // namespace ptc::console
