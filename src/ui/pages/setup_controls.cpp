/*
 * Factory functions that tie Qt widgets to setup::SetupState. MakeSetupScroll builds a scroll bar
 * and value label from the scroll's range entry: moving the bar writes into the state, and the
 * state's valueChanged writes back to bar and label. MakeSetupText and FollowCurrency only listen,
 * one mirroring a reply text and the other greying widgets while a read is unanswered. AddAxisPair
 * places rows in a grid and MakeAction wires a button to a callback.
 */
#include "ui/pages/setup_controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <vector>

#include "ui/pages/page.h"

namespace ptc::ui {

ScrollRow MakeSetupScroll(setup::SetupState& state, setup::Scroll which, QWidget* parent) {
    const setup::ScrollRange& range = setup::RangeOf(which);
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(range.name));
    bar->setRange(range.min, range.max);
    bar->setSingleStep(1);
    bar->setPageStep(range.largeChange);
    // Bar and label both start from the state's value.
    bar->setValue(state.value(which));
    // Wide enough for about 14 digit widths of the bar's font.
    bar->setMinimumWidth(bar->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 14);
    auto* label =
        MakeLabel(QString::number(state.value(which)), QString::fromLatin1(range.label), parent);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The bar is the context object, so the connection goes away with the bar; state is captured
    // by reference.
    QObject::connect(bar, &QScrollBar::valueChanged, bar,
                     [&state, which](int v) { state.Set(which, v); });
    // The state may hold another value than the one asked (range, min < max).
    QObject::connect(&state, &setup::SetupState::valueChanged, bar,
                     [bar, label, which](setup::Scroll changed, int v) {
                         if (changed != which) return;
                         // The blocker keeps setValue from emitting valueChanged back into
                         // state.Set; the label is written only here, so it shows what the state
                         // stores, not the raw bar position.
                         const QSignalBlocker blocker(bar);
                         bar->setValue(v);
                         label->setText(QString::number(v));
                     });
    return {bar, label};
}

// Uses three grid rows: starting at row 0, the heading goes in row 0, Pan in 1, Tilt in 2, and row
// ends at 3.
void AddAxisPair(QGridLayout* grid, int& row, const QString& heading, const ScrollRow& pan,
                 const ScrollRow& tilt) {
    QWidget* parent = grid->parentWidget();
    auto* title = new QLabel(heading, parent);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, row++, 0, 1, 3);
    const ScrollRow* rows[2] = {&pan, &tilt};
    const char* const axes[2] = {"Pan", "Tilt"};
    for (int i = 0; i < 2; ++i) {
        grid->addWidget(new QLabel(QString::fromLatin1(axes[i]), parent), row, 0);
        grid->addWidget(rows[i]->bar, row, 1);
        grid->addWidget(rows[i]->label, row, 2);
        ++row;
    }
}

QLabel* MakeSetupText(setup::SetupState& state, setup::Text which, const QString& name,
                      QWidget* parent) {
    auto* label = MakeLabel(state.text(which), name, parent);
    QObject::connect(&state, &setup::SetupState::textChanged, label,
                     [label, which](setup::Text changed, const QString& text) {
                         if (changed == which) label->setText(text);
                     });
    return label;
}

void FollowCurrency(setup::SetupState& state, setup::Read read,
                    std::initializer_list<QWidget*> widgets) {
    // The initializer_list's array ends with this call, so the widgets are copied into a vector
    // the lambda owns; widgets must not be empty, since front() is taken.
    const std::vector<QWidget*> shown(widgets);
    // The first widget is the context object: when it is destroyed, the connection ends for all of
    // them.
    QObject::connect(&state, &setup::SetupState::currencyChanged, shown.front(),
                     [shown, read](setup::Read changed, bool current) {
                         if (changed != read) return;
                         for (QWidget* w : shown) ShowCurrency(w, current);
                     });
}

QPushButton* MakeAction(const QString& caption, const QString& name, const QString& tip,
                        QWidget* parent, std::function<void()> action) {
    auto* b = MakeButton(caption, name, tip, parent);
    // The action is moved into the lambda, and the button is its context object.
    QObject::connect(b, &QPushButton::clicked, b, [run = std::move(action)] { run(); });
    return b;
}

}  // namespace ptc::ui
