// Helpers shared by the pages of the tab strip.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QListWidgetItem>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>

namespace ptc::ui {

// A titled frame; pages whose controls come later show it empty.
QGroupBox* MakeFrame(const QString& title, const QString& name, QWidget* parent);
QPushButton* MakeButton(const QString& caption, const QString& name, const QString& tip,
                        QWidget* parent);
QLabel* MakeLabel(const QString& caption, const QString& name, QWidget* parent);
QRadioButton* MakeOption(const QString& caption, const QString& name, const QString& tip,
                         QWidget* parent);
// The system's fixed font where "Courier New" is absent.
QFont ListFont();

// What a value not (yet) read from the unit looks like: greyed, italic, and
// a tooltip that says so. current = true restores the normal look.
inline constexpr const char* kNotCurrentTip =
    "Not read from the unit: it did not answer. This is read again when it answers.";
void ShowCurrency(QListWidgetItem* item, bool current);
void ShowCurrency(QWidget* widget, bool current);

}  // namespace ptc::ui
