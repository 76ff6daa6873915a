#include "ui/pages/move_mon_page.h"

#include <QHBoxLayout>

#include "ui/pages/page.h"

namespace ptc::ui {

MoveMonPage::MoveMonPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MoveMonPage"));
    auto* row = new QHBoxLayout(this);
    row->addWidget(MakeFrame(QStringLiteral("Movement Monitor"), QStringLiteral("MonFrame"), this));
}

}  // namespace ptc::ui
