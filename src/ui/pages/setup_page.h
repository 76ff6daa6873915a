// "Setup": speeds and ramps, unit settings, homing and centre.
#pragma once

#include <QWidget>

namespace ptc::ui {

class SetupPage : public QWidget {
    Q_OBJECT
  public:
    explicit SetupPage(QWidget* parent = nullptr);
};

}  // namespace ptc::ui
