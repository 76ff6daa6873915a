#include "ui/pages/setup_page.h"

#include <QHBoxLayout>

#include "ui/pages/page.h"

namespace ptc::ui {

SetupPage::SetupPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SetupPage"));
    auto* row = new QHBoxLayout(this);
    row->addWidget(
        MakeFrame(QStringLiteral("Speeds And Ramps"), QStringLiteral("RateFrame"), this));
    row->addWidget(MakeFrame(QStringLiteral("Unit"), QStringLiteral("UnitFrame"), this));
    row->addWidget(
        MakeFrame(QStringLiteral("Homing And Center"), QStringLiteral("HomeFrame"), this));
}

}  // namespace ptc::ui
