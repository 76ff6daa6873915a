#include "console/connection.h"

#include <QCoreApplication>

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

void Connection::phase(const QString& label, const std::function<void()>& step) {
    view_.setSecondAxisLabel(label);
    QCoreApplication::processEvents();
    if (step) step();
}

ConnectResult Connection::failNoAnswer() {
    core_.connectTimer().stop();
    core_.StopPacing();
    view_.setAxisLabels(QStringLiteral("Pan"), QStringLiteral("Tilt"));
    view_.warn(QStringLiteral("Could Not Establish Connection"), kNoAnswer);
    view_.setBusy(false);
    core_.port().close();
    return ConnectResult::NoAnswer;
}

ConnectResult Connection::StartConnection(const PortSettings& settings) {
    if (running_) return ConnectResult::Busy;
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } guard{running_ = true};

    // A new attempt starts from a quiet line.
    core_.StopPacing();
    core_.port().close();
    core_.port().setPortNumber(settings.PortNumber);
    core_.port().setLineSettings({settings.BaudRate});
    if (core_.port().open() <= 0) {
        const QString detail = core_.port().lastError();
        view_.warn(QStringLiteral("Could Not Open COM%1").arg(settings.PortNumber),
                   detail.isEmpty() ? kOpenFailed : kOpenFailed + QStringLiteral("\n\n") + detail);
        return ConnectResult::PortFailed;
    }

    view_.setCaptionSuffix(QStringLiteral(" Initializing Pan & Tilt"));
    view_.setAxisLabels(QStringLiteral("Initializing"), QStringLiteral("Pan/Tilt"));
    QCoreApplication::processEvents();
    view_.showConnecting();
    core_.ShowLinkBad();
    view_.setBusy(true);

    auto& s = core_.state();
    s.ConnectTimedOut = false;
    core_.connectTimer().start();
    core_.SendPoll();
    core_.StartPacing();
    s.ReplySeen = false;
    core_.WaitUntil([&s] { return s.ReplySeen || s.ConnectTimedOut; }, ConsoleCore::Bound::None);
    if (!s.ReplySeen) return failNoAnswer();
    core_.connectTimer().stop();

    core_.StartPacing();
    phase(QStringLiteral("Offsets"), phases_.readOffsets);
    phase(QStringLiteral("Limits"), phases_.readSoftLimits);
    phase(QStringLiteral("Presets"), phases_.readPresets);
    phase(QStringLiteral("Tours"), phases_.loadTour1);
    phase(QStringLiteral("Setup"), phases_.readSetup);
    view_.setCaptionSuffix(QStringLiteral(" Initializing Camera"));
    phase(QStringLiteral("Camera"), phases_.readCameraSettings);
    if (phases_.readCameraLines) phases_.readCameraLines();

    view_.setBusy(false);
    view_.unlockTabs();
    view_.setCaptionSuffix(QStringLiteral(" Online"));
    view_.setAxisLabels(QStringLiteral("Pan"), QStringLiteral("Tilt"));
    view_.setControlGate(true);
    return ConnectResult::Online;
}

}  // namespace ptc::console
