// "Presets": the list of the unit's 32 presets.
#pragma once

#include <QWidget>

class QListWidget;

namespace ptc::motion {
class PresetTable;
}

namespace ptc::ui {

class PresetsPage : public QWidget {
    Q_OBJECT
  public:
    PresetsPage(motion::PresetTable& table, QWidget* parent = nullptr);
    QListWidget* list() const { return list_; }  // PresetList

  private:
    void refill();
    void select(int line);

    motion::PresetTable& table_;
    QListWidget* list_;
};

}  // namespace ptc::ui
