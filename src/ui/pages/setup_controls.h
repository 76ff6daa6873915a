// Controls of the Setup and Factory pages that follow the setup state.
#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

#include "setup/setup_state.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QScrollBar;
class QWidget;

namespace ptc::ui {

// A scroll bar and the label that echoes its value.
struct ScrollRow {
    QScrollBar* bar = nullptr;
    QLabel* label = nullptr;
};
ScrollRow MakeSetupScroll(setup::SetupState& state, setup::Scroll which, QWidget* parent);

// "Pan" and "Tilt" rows under a heading, from grid row `row` on (advanced).
void AddAxisPair(QGridLayout* grid, int& row, const QString& heading, const ScrollRow& pan,
                 const ScrollRow& tilt);

// A label that shows one of the reply texts.
QLabel* MakeSetupText(setup::SetupState& state, setup::Text which, const QString& name,
                      QWidget* parent);

// Greys the widgets while the read behind them went unanswered.
void FollowCurrency(setup::SetupState& state, setup::Read read,
                    std::initializer_list<QWidget*> widgets);

// A button that runs action when clicked.
QPushButton* MakeAction(const QString& caption, const QString& name, const QString& tip,
                        QWidget* parent, std::function<void()> action);

}  // namespace ptc::ui
