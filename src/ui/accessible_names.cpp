/*
 * Gives screen-reader names to controls whose captions do not describe them. A fixed table pairs
 * Qt object names with spoken names. NameForScreenReaders walks the table and sets the accessible
 * name of every descendant widget carrying that object name. A table entry with no matching widget
 * is passed over without effect, and widgets sharing an object name all get the same name. Only
 * widgets that exist at the call are named, so it must run after the window is built.
 */
#include "ui/accessible_names.h"

#include <QWidget>
#include <utility>

namespace ptc::ui {
namespace {

// Object name -> what the control is.
constexpr std::pair<const char*, const char*> kNames[] = {
    {"StartBut", "Start"},
    {"StopBut", "Stop automated move or tour"},
    {"PanPosLED", "Pan current position"},
    {"TiltPosLED", "Tilt current position"},
    {"PDesLed", "Pan destination"},
    {"TDesLed", "Tilt destination"},
    {"Z1LED", "Camera 1 zoom position"},
    {"F1LED", "Camera 1 focus position"},
    {"Z2LED", "Camera 2 zoom position"},
    {"F2LED", "Camera 2 focus position"},
    {"CWLed", "Pan CW"},
    {"CCWLed", "Pan CCW"},
    {"PTOLed", "Pan timeout"},
    {"PDELed", "Pan direction fault"},
    {"UpLed", "Tilt up"},
    {"DownLed", "Tilt down"},
    {"TTOLed", "Tilt timeout"},
    {"TDELed", "Tilt direction fault"},
    {"DesLed", "Destination"},
    {"ExecLed", "Executing"},
    {"SLOverLed", "Soft-limit override"},
    {"PanGauge", "Pan and tilt gauge"},
    {"CurrIDScroll", "Unit ID"},
    {"JogBox", "Jog area: drag to move pan and tilt"},
    {"ZoomBox1", "Camera 1 zoom drive: drag up or down"},
    {"FocusBox1", "Camera 1 focus drive: drag up or down"},
    {"ZoomBox2", "Camera 2 zoom drive: drag up or down"},
    {"FocusBox2", "Camera 2 focus drive: drag up or down"},
    {"PanDesLED", "Pan destination to move to"},
    {"TiltDesLED", "Tilt destination to move to"},
    {"PanDesBut", "Pan destination steps"},
    {"TiltDesBut", "Tilt destination steps"},
    {"PanCorLED", "Pan angle offset"},
    {"TiltCorLED", "Tilt angle offset"},
    {"PanCorBut", "Pan angle offset steps"},
    {"TiltCorBut", "Tilt angle offset steps"},
    {"ClrLEDBut(0)", "Clear pan destination"},
    {"ClrLEDBut(1)", "Clear tilt destination"},
    {"ClrLEDBut(2)", "Clear pan angle offset"},
    {"ClrLEDBut(3)", "Clear tilt angle offset"},
    {"ZFScroll(0)", "Camera 1 zoom to move to"},
    {"ZFScroll(1)", "Camera 1 focus to move to"},
    {"ZFScroll(2)", "Camera 2 zoom to move to"},
    {"ZFScroll(3)", "Camera 2 focus to move to"},
    {"PresetList", "Presets"},
    {"PanPreLED", "Preset pan"},
    {"TiltPreLED", "Preset tilt"},
    {"PanPreBut", "Preset pan steps"},
    {"TiltPreBut", "Preset tilt steps"},
    {"ScriptPreList", "Presets to add to the tour"},
    {"ScriptList", "Tour entries"},
    {"WaitScroll", "Dwell seconds"},
    {"MoveList", "Recorded moves"},
    {"PMinScroll", "Pan minimum step rate"},
    {"TMinScroll", "Tilt minimum step rate"},
    {"PMaxScroll", "Pan maximum step rate"},
    {"TMaxScroll", "Tilt maximum step rate"},
    {"PSafeScroll", "Pan start/stop speed"},
    {"TSafeScroll", "Tilt start/stop speed"},
    {"PRampScroll", "Pan accel/decel rate"},
    {"TRampScroll", "Tilt accel/decel rate"},
    {"PDecelScroll", "Pan move-to ramp"},
    {"TDecelScroll", "Tilt move-to ramp"},
    {"PTopScroll", "Pan current auto max speed"},
    {"TTopScroll", "Tilt current auto max speed"},
    {"PITopScroll", "Pan initial auto move max speed"},
    {"TITopScroll", "Tilt initial auto move max speed"},
    {"IDScroll", "New unit ID"},
    {"TOScroll", "Communication time-out in seconds"},
    {"HeatOp(3)", "Heater mode not offered"},
};

}  // namespace

void NameForScreenReaders(QWidget* root) {
    // Indexed entries such as ClrLEDBut(0) are matched as literal object names, so each indexed
    // control must carry exactly that string, parentheses included.
    for (const auto& [object, name] : kNames) {
        // findChildren searches the whole tree below root, not only its direct children. An empty
        // result leaves the entry unused.
        for (QWidget* w : root->findChildren<QWidget*>(QString::fromLatin1(object))) {
            // The table text is plain ASCII, so reading it as Latin-1 gives the same characters.
            w->setAccessibleName(QString::fromLatin1(name));
        }
    }
}

}  // namespace ptc::ui
