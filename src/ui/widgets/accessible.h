// What screen readers learn about the instrument widgets: an LED readout its
// number, a lamp its meaning and state, the gauge its needles. Names come from
// each widget's accessibleName, which the window sets.
#pragma once

namespace ptc::ui {

// Installs the interfaces once; the widgets call it when they are made.
void EnsureAccessibleInterfaces();

}  // namespace ptc::ui
