#include "ui/pages/page.h"

#include <QFontDatabase>
#include <QFontInfo>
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
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

QLabel* MakeLabel(const QString& caption, const QString& name, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

QFont ListFont() {
    QFont f(QStringLiteral("Courier New"));
    if (!QFontInfo(f).fixedPitch()) f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return f;
}

}  // namespace ptc::ui
