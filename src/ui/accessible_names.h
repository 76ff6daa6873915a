// Names that screen readers give the controls whose caption alone does not
// say what they are (readouts, lamps, drag areas, "CL", the stop picture).
#pragma once

class QWidget;

namespace ptc::ui {

// Names every known control below root; the window calls it once it is built.
void NameForScreenReaders(QWidget* root);

}  // namespace ptc::ui
