// A main window talking to the simulated unit through the in-process line.
#pragma once

#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

#include "console/settings_file.h"
#include "link/mapped_port.h"
#include "session/sim_wiring.h"
#include "sim/host.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"

namespace ptc::testing {

// Members are built in declaration order: map and unit come before port, which uses both, and port
// and map come before the window that is given them.
struct WindowRig {
    QTemporaryDir dir;
    sim::SimHost unit;
    link::PortMap map;
    link::MappedPort port{map, session::SimulatedUnitFactory(unit)};
    std::unique_ptr<ui::MainWindow> window;
    QStringList boxes;  // titles of the message boxes, each answered OK

    WindowRig() {
        map.setSimulateUnmapped(true);
        // Every message box is answered OK at once and its title is recorded. The destructor
        // removes the answerer, so the next rig or test starts without it.
        ui::MessageBoxes::setAnswerer([this](const ui::MessageRequest& r) {
            boxes << r.title;
            return true;
        });
        // The settings file sits in the temporary directory, so each rig starts from its own file
        // and nothing is left behind.
        window = std::make_unique<ui::MainWindow>(
            port, map, console::SettingsFile(dir.filePath(QStringLiteral("TAVIR.BIN"))));
    }
    ~WindowRig() { ui::MessageBoxes::setAnswerer(nullptr); }

    template <typename T>
    T* find(const QString& name) const {
        return window->findChild<T*>(name);
    }
    QTabWidget* tabs() const { return find<QTabWidget>(QStringLiteral("SSTab1")); }
};

}  // namespace ptc::testing
