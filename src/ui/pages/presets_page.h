// "Presets": the list of the unit's 32 presets, the editor and its buttons.
#pragma once

#include <QWidget>

class QListWidget;
class QPushButton;

namespace ptc::motion {
class PresetTable;
}
namespace ptc::session {
class Session;
}

namespace ptc::ui {

class LedReadout;

class PresetsPage : public QWidget {
    Q_OBJECT
  public:
    explicit PresetsPage(session::Session& session, QWidget* parent = nullptr);
    QListWidget* list() const { return list_; }  // PresetList
    LedReadout* panEditor() const { return panPre_; }
    LedReadout* tiltEditor() const { return tiltPre_; }

    // PresetList_DblClick: go to the preset of the selected line.
    void PresetList_DblClick();

  private:
    QWidget* buildEditor();
    void refill();
    void select(int line);
    void clearAll();

    session::Session& session_;
    motion::PresetTable& table_;
    QListWidget* list_;
    LedReadout* panPre_ = nullptr;
    LedReadout* tiltPre_ = nullptr;
    QPushButton* clearBut_ = nullptr;
};

}  // namespace ptc::ui
