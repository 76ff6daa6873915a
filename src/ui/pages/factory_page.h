// "Factory": step rates, directions and alignment, behind an access code.
#pragma once

#include <QWidget>

namespace ptc::ui {

class FactoryPage : public QWidget {
    Q_OBJECT
  public:
    explicit FactoryPage(QWidget* parent = nullptr);
};

}  // namespace ptc::ui
