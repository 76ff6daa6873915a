// The instrument widget suites, run one after another by main.cpp.
#pragma once

#include <QImage>
#include <QWidget>

namespace ptc::ui::test {

int RunLedReadoutTests(int argc, char** argv);
int RunSpinStripTests(int argc, char** argv);
int RunLampTests(int argc, char** argv);
int RunDialScaleTests(int argc, char** argv);
int RunGaugeTests(int argc, char** argv);

// Paints the widget at its size hint into an image of the given pixel ratio,
// as a screen at 100 % or 200 % would.
inline QImage Render(QWidget& widget, qreal pixelRatio) {
    widget.resize(widget.sizeHint());
    QImage image(widget.size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

}  // namespace ptc::ui::test
