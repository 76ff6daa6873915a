#include "ui/pages/move_to_page.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "ui/pages/page.h"
#include "ui/widgets/led_readout.h"

namespace ptc::ui {

MoveToPage::MoveToPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MoveToPage"));
    auto* row = new QHBoxLayout(this);
    auto* dest = MakeFrame(QStringLiteral("Destination"), QStringLiteral("DestFrame"), this);
    auto* grid = new QGridLayout(dest);
    panDes_ = new LedReadout(dest);
    panDes_->setObjectName(QStringLiteral("PanDesLED"));
    tiltDes_ = new LedReadout(dest);
    tiltDes_->setObjectName(QStringLiteral("TiltDesLED"));
    grid->addWidget(new QLabel(QStringLiteral("Pan"), dest), 0, 0);
    grid->addWidget(panDes_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tilt"), dest), 1, 0);
    grid->addWidget(tiltDes_, 1, 1);
    grid->setRowStretch(2, 1);
    row->addWidget(dest, 2);
    row->addWidget(
        MakeFrame(QStringLiteral("Angle Offsets Adjustment"), QStringLiteral("OffsetFrame"), this),
        2);
    row->addWidget(
        MakeFrame(QStringLiteral("Absolute Zoom / Focus"), QStringLiteral("ZFFrame"), this), 2);
}

}  // namespace ptc::ui
