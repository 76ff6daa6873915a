#include "ui/pages/camera_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>

#include "ui/pages/page.h"

namespace ptc::ui {

CameraPage::CameraPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CameraPage"));
    auto* row = new QHBoxLayout(this);
    for (int cam = 0; cam < 2; ++cam) {
        auto* frame = MakeFrame(QStringLiteral("Camera %1").arg(cam + 1),
                                QStringLiteral("CamFrame(%1)").arg(cam), this);
        auto* grid = new QGridLayout(frame);
        auto* group = new QButtonGroup(frame);
        auto* hex = new QRadioButton(QStringLiteral("Hex"), frame);
        hex->setObjectName(QStringLiteral("HexOp1(%1)").arg(cam));
        hex->setToolTip(QStringLiteral(
            "Data In The TX Box Will Be Parsed and Sent As Two Character Per Byte Hex Data"));
        hex->setChecked(true);
        auto* ascii = new QRadioButton(QStringLiteral("ASCII"), frame);
        ascii->setObjectName(QStringLiteral("AscOp1(%1)").arg(cam));
        group->addButton(hex);
        group->addButton(ascii);
        auto* rx =
            MakeLabel(QStringLiteral("Incoming"), QStringLiteral("RXLabel(%1)").arg(cam), frame);
        rx->setFont(ListFont());
        rx->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(hex, 0, 0);
        grid->addWidget(ascii, 0, 1);
        grid->addWidget(rx, 1, 0, 1, 2);
        grid->setRowStretch(2, 1);
        rx_[static_cast<std::size_t>(cam)] = rx;
        hex_[static_cast<std::size_t>(cam)] = hex;
        connect(hex, &QRadioButton::toggled, this,
                [this, cam](bool on) { emit hexChanged(cam, on); });
        row->addWidget(frame);
    }
    row->addWidget(
        MakeFrame(QStringLiteral("Camera Port And Lens"), QStringLiteral("CamConfigFrame"), this));
}

bool CameraPage::hexSelected(int cam) const {
    return hex_[static_cast<std::size_t>(cam)]->isChecked();
}

}  // namespace ptc::ui
