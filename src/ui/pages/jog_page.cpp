#include "ui/pages/jog_page.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/pages/page.h"

namespace ptc::ui {
namespace {

const char* const kSoftLimitCaptions[4] = {"Set CW Soft Limit", "Set CCW Soft Limit",
                                           "Set Up Soft Limit", "Set Down Soft Limit"};
const char* const kSoftLimitTips[4] = {"Jog To Desired CW Soft Limit Location And Press To Set",
                                       "Jog To Desired CCW Soft Limit Location And Press To Set",
                                       "Jog To Desired Up Soft Limit Location And Press To Set",
                                       "Jog To Desired Down Soft Limit Location And Press To Set"};
const char* const kLensNames[4] = {"Zoom1Label", "Focus1Label", "Zoom2Label", "Focus2Label"};

}  // namespace

JogPage::JogPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("JogPage"));
    auto* row = new QHBoxLayout(this);

    auto* jog = MakeFrame(QStringLiteral("Jog"), QStringLiteral("JogFrame"), this);
    auto* jogLayout = new QVBoxLayout(jog);
    label3_ = MakeLabel(QStringLiteral("Jog Disabled"), QStringLiteral("Label3"), jog);
    panSlo_ = new QCheckBox(QStringLiteral("Pan Low Speed Jog"), jog);
    panSlo_->setObjectName(QStringLiteral("PanSloCheck"));
    tiltSlo_ = new QCheckBox(QStringLiteral("Tilt Low Speed Jog"), jog);
    tiltSlo_->setObjectName(QStringLiteral("TiltSloCheck"));
    jogLayout->addWidget(label3_);
    jogLayout->addStretch();
    jogLayout->addWidget(panSlo_);
    jogLayout->addWidget(tiltSlo_);
    row->addWidget(jog, 3);

    auto* limits = MakeFrame(QStringLiteral("Soft Limits"), QStringLiteral("SoftLimitFrame"), this);
    auto* grid = new QGridLayout(limits);
    for (int i = 0; i < 4; ++i) {
        setSL_[static_cast<std::size_t>(i)] = MakeButton(
            QString::fromLatin1(kSoftLimitCaptions[i]), QStringLiteral("SetSLBut(%1)").arg(i),
            QString::fromLatin1(kSoftLimitTips[i]), limits);
        grid->addWidget(setSL_[static_cast<std::size_t>(i)], i, 0);
        grid->addWidget(
            MakeLabel(QStringLiteral("0.00"), QStringLiteral("Label13(%1)").arg(i), limits), i, 1);
    }
    grid->setRowStretch(4, 1);
    row->addWidget(limits, 2);

    auto* lenses = MakeFrame(QStringLiteral("Zoom / Focus"), QStringLiteral("LensFrame"), this);
    auto* lensGrid = new QGridLayout(lenses);
    const QString captions[4] = {QStringLiteral("Zoom 1"), QStringLiteral("Focus 1"),
                                 QStringLiteral("Zoom 2"), QStringLiteral("Focus 2")};
    for (int i = 0; i < 4; ++i) {
        lensGrid->addWidget(new QLabel(captions[i], lenses), 0, i);
        lens_[static_cast<std::size_t>(i)] =
            MakeLabel(QStringLiteral("0"), QString::fromLatin1(kLensNames[i]), lenses);
        lensGrid->addWidget(lens_[static_cast<std::size_t>(i)], 1, i);
    }
    lensGrid->setRowStretch(2, 1);
    row->addWidget(lenses, 2);
}

}  // namespace ptc::ui
