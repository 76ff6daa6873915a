// Helpers shared by the pages of the tab strip.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace ptc::ui {

// A titled frame; pages whose controls come later show it empty.
QGroupBox* MakeFrame(const QString& title, const QString& name, QWidget* parent);
QPushButton* MakeButton(const QString& caption, const QString& name, const QString& tip,
                        QWidget* parent);
QLabel* MakeLabel(const QString& caption, const QString& name, QWidget* parent);
// The system's fixed font where "Courier New" is absent.
QFont ListFont();

}  // namespace ptc::ui
