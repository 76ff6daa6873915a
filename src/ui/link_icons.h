// The two link pictures shown on the Start button.
#pragma once

#include <QIcon>

namespace ptc::ui {

QIcon LinkGoodIcon();  // Picture1
QIcon LinkBadIcon();   // Picture2
QIcon StopIcon();      // StopBut

}  // namespace ptc::ui
