#include "ui/pages/video_page.h"

#include <QHBoxLayout>

#include "ui/pages/page.h"

namespace ptc::ui {

VideoPage::VideoPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("VideoPage"));
    auto* row = new QHBoxLayout(this);
    row->addWidget(
        MakeFrame(QStringLiteral("Video Configuration"), QStringLiteral("VideoCfgFrame"), this));
    row->addWidget(
        MakeFrame(QStringLiteral("On-Screen Display"), QStringLiteral("OSDFrame"), this));
}

}  // namespace ptc::ui
