// "Move Mon": the movement monitor's list and figures.
#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QListWidget;
class QPushButton;

namespace ptc::motion {
class MoveMonitor;
}

namespace ptc::ui {

class MoveMonPage : public QWidget {
    Q_OBJECT
  public:
    explicit MoveMonPage(motion::MoveMonitor& monitor, QWidget* parent = nullptr);
    QListWidget* list() const { return list_; }  // MoveList

  private:
    QWidget* buildFigures();
    void showFigures();
    void addLine(const QString& line, int dropped);

    motion::MoveMonitor& monitor_;
    QListWidget* list_;
    QPushButton* monBut_ = nullptr;
    QLabel* count_ = nullptr;
    std::array<QLabel*, 4> figures_{};  // Label6, Label16, Label18, Label19
};

}  // namespace ptc::ui
