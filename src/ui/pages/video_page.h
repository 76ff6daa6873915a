// "Video": video routing and the on-screen display.
#pragma once

#include <QWidget>

namespace ptc::ui {

class VideoPage : public QWidget {
    Q_OBJECT
  public:
    explicit VideoPage(QWidget* parent = nullptr);
};

}  // namespace ptc::ui
