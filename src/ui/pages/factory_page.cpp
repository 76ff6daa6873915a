#include "ui/pages/factory_page.h"

#include <QHBoxLayout>

#include "ui/pages/page.h"

namespace ptc::ui {

FactoryPage::FactoryPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FactoryPage"));
    auto* row = new QHBoxLayout(this);
    row->addWidget(MakeFrame(QStringLiteral("Step Rates"), QStringLiteral("StepFrame"), this));
    row->addWidget(MakeFrame(QStringLiteral("Direction"), QStringLiteral("DirFrame"), this));
    row->addWidget(
        MakeFrame(QStringLiteral("Initial Alignment"), QStringLiteral("AlignFrame"), this));
}

}  // namespace ptc::ui
