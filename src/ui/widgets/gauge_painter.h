// Draws a Gauge from its public state: one pass per paint event.
#pragma once

#include <QPointF>

#include "ui/widgets/gauge.h"

class QPainter;

namespace ptc::ui {

class GaugePainter {
  public:
    GaugePainter(const Gauge& gauge, QPainter& painter);
    void paint();

  private:
    using Dial = Gauge::Dial;

    QPointF at(double direction, double radiusFraction) const;
    void paintFace();
    void paintTrack(Dial dial);
    void paintZones(Dial dial);
    void paintArc(Dial dial, double from, double to, double radius, double width,
                  const QColor& color);
    void paintTicks(Dial dial);
    void paintLabels(Dial dial);
    void paintMarker(Gauge::MarkerId id);
    void paintNeedle(Gauge::NeedleId id);
    void paintHubAndCaptions();

    const Gauge& gauge_;
    QPainter& painter_;
    QPointF centre_;
    double radius_;
};

}  // namespace ptc::ui
