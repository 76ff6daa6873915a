// "Move Mon": the movement monitor.
#pragma once

#include <QWidget>

namespace ptc::ui {

class MoveMonPage : public QWidget {
    Q_OBJECT
  public:
    explicit MoveMonPage(QWidget* parent = nullptr);
};

}  // namespace ptc::ui
