/*
 * Shared helpers for the pages. The factory functions create a parented Qt widget with a caption,
 * object name and optional tooltip, so Qt's parent owns it. ListFont picks a fixed-pitch font for
 * column-aligned text. The two ShowCurrency overloads mark a list item or a widget as not current,
 * using italics, the disabled text colour and a fixed tooltip, and undo that when the value is
 * current again.
 */
#include "ui/pages/page.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QListWidget>
#include <QVBoxLayout>

namespace ptc::ui {

QGroupBox* MakeFrame(const QString& title, const QString& name, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    return box;
}

QPushButton* MakeButton(const QString& caption, const QString& name, const QString& tip,
                        QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // An empty tip leaves the tooltip unset.
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

QRadioButton* MakeOption(const QString& caption, const QString& name, const QString& tip,
                         QWidget* parent) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

QLabel* MakeLabel(const QString& caption, const QString& name, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

// Courier New is tried first; if it resolves to a proportional font, the system's fixed font is
// used.
QFont ListFont() {
    QFont f(QStringLiteral("Courier New"));
    if (!QFontInfo(f).fixedPitch()) f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return f;
}

void ShowCurrency(QListWidgetItem* item, bool current) {
    // Italic doubles as the state flag: for example, current true and the item not italic means it
    // is already shown as current.
    if (item->font().italic() == !current) return;  // most calls change nothing
    QFont f = item->font();
    f.setItalic(!current);
    item->setFont(f);
    // Colours come from the owning list's palette, or a default palette when the item is in no
    // list.
    const QPalette palette = item->listWidget() ? item->listWidget()->palette() : QPalette();
    // An empty QVariant clears the role so the list's normal colour and tooltip return.
    item->setData(
        Qt::ForegroundRole,
        current ? QVariant() : QVariant(palette.color(QPalette::Disabled, QPalette::Text)));
    item->setData(Qt::ToolTipRole,
                  current ? QVariant() : QVariant(QString::fromLatin1(kNotCurrentTip)));
}

void ShowCurrency(QWidget* widget, bool current) {
    if (widget->font().italic() == !current) return;
    QFont f = widget->font();
    f.setItalic(!current);
    widget->setFont(f);
    QPalette p = widget->palette();
    // The normal colour comes from the parent's active palette; setting both Active and Inactive
    // keeps a stale value grey when the window loses focus.
    for (const auto role : {QPalette::WindowText, QPalette::Text}) {
        const QColor normal = widget->parentWidget()
                                  ? widget->parentWidget()->palette().color(QPalette::Active, role)
                                  : QPalette().color(QPalette::Active, role);
        p.setColor(QPalette::Active, role, current ? normal : p.color(QPalette::Disabled, role));
        p.setColor(QPalette::Inactive, role, current ? normal : p.color(QPalette::Disabled, role));
    }
    widget->setPalette(p);
    // The control's own tooltip comes back with the value.
    if (!current) widget->setProperty("currentToolTip", widget->toolTip());
    // A current value gets back the tooltip saved when it went stale.
    widget->setToolTip(current ? widget->property("currentToolTip").toString()
                               : QString::fromLatin1(kNotCurrentTip));
}

}  // namespace ptc::ui
