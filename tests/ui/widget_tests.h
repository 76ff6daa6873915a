// The instrument widget suites, run one after another by main.cpp.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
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

// What the screen shows of a top-level widget: its window's backing store,
// as the repaints it has had (whole or in part) left it.
inline QImage OnScreen(QWidget& window) {
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage();
}

// Shows `widget` alone at `size` and waits until it is painted.
inline bool ShowAt(QWidget& widget, QSize size) {
    widget.resize(size);
    widget.show();
    return QTest::qWaitForWindowExposed(&widget);
}

}  // namespace ptc::ui::test
