// Start: open the port, prove a unit answers, read its tables and settings,
// then unlock the window.
#pragma once

#include <QString>
#include <functional>

#include "console/settings_file.h"

namespace ptc::console {

class ConsoleCore;

// What the sequence shows; the main window implements it, tests record it.
class ConnectionView {
  public:
    virtual ~ConnectionView() = default;
    virtual void setCaptionSuffix(const QString& suffix) = 0;
    // Label2(0) and Label2(1): "Pan"/"Tilt" at rest.
    virtual void setAxisLabels(const QString& first, const QString& second) = 0;
    virtual void setSecondAxisLabel(const QString& text) = 0;
    // StartBut: empty caption and the link-bad picture.
    virtual void showConnecting() = 0;
    virtual void setBusy(bool busy) = 0;
    virtual void warn(const QString& title, const QString& text) = 0;
    // SSTab1 enabled, page 0 shown.
    virtual void unlockTabs() = 0;
    // No line is open any more: caption " Offline", Start as at load, tabs locked.
    virtual void showOffline() = 0;
};

// The read phases that belong to the features.
struct ConnectionPhases {
    std::function<void()> readOffsets;     // 133
    std::function<void()> readSoftLimits;  // 129 x 4
    std::function<void()> readPresets;     // 64 x 32, each awaited
    std::function<void()> loadTour1;       // "Tour 1" selected, 'V' then 'Q' each awaited
    std::function<void()> readSetup;
    std::function<void()> readCameraSettings;  // video, aux, on-screen display
    std::function<void()> readCameraLines;     // camera line, time-out, lens
};

enum class ConnectResult { Online, PortFailed, NoAnswer, Busy, Ended };

class Connection {
  public:
    Connection(ConsoleCore& core, ConnectionView& view, ConnectionPhases phases);

    // StartBut_Click. A second press while a sequence runs does nothing. A
    // port that will not open leaves an open line as it was.
    ConnectResult StartConnection(const PortSettings& settings);
    bool running() const { return running_; }

  private:
    bool openPort(const PortSettings& settings);
    bool phase(const QString& label, const std::function<void()>& step);
    ConnectResult readTables();
    ConnectResult failNoAnswer();

    ConsoleCore& core_;
    ConnectionView& view_;
    ConnectionPhases phases_;
    bool running_ = false;
};

}  // namespace ptc::console
