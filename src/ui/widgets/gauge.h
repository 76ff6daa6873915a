// The pan/tilt instrument: pan on the outer ring of a round dial, tilt on an
// inner half-dial, with needles for the current and destination angles, bands,
// limit marks and coloured zones. It only shows what it is given; the owner
// decides the values, the wrapping and the colours.
#pragma once

#include <QColor>
#include <QWidget>
#include <array>
#include <memory>

#include "ui/widgets/dial_scale.h"

namespace ptc::ui {

class GaugeCache;

class Gauge : public QWidget {
    Q_OBJECT

  public:
    enum class Dial { Pan, Tilt };
    enum class NeedleId { CurrentPan, CurrentTilt, DestPan, DestTilt };
    enum class BandId { Pan, Tilt };
    enum class MarkerId { PanLow, PanHigh, TiltLow, TiltHigh };
    Q_ENUM(Dial)
    Q_ENUM(NeedleId)
    Q_ENUM(BandId)
    Q_ENUM(MarkerId)

    // Zones 0..2 lie on the pan dial, 3..5 on the tilt dial.
    static constexpr int kZoneCount = 6;
    static constexpr int kZonesPerDial = 3;

    struct Band {
        double from = 0.0;
        double to = 0.0;
        QColor color;
    };
    struct Marker {
        double value = 0.0;
        bool visible = false;
    };
    struct Zone {
        double from = 0.0;
        double to = 0.0;
        QColor color;
    };

    explicit Gauge(QWidget* parent = nullptr);
    ~Gauge() override;

    // The range the dial covers (ends in either order). Pan starts at
    // -180..180, tilt at -95..95.
    void setScale(Dial dial, double min, double max);
    ScaleRange scale(Dial dial) const;
    // The numbered part of the dial. Pan starts at -135..180, tilt at -90..90.
    void setInnerScale(Dial dial, double min, double max);
    ScaleRange innerScale(Dial dial) const;

    // Values beyond the scale are drawn at its end and kept as given.
    void setNeedle(NeedleId id, int value);
    int needle(NeedleId id) const;

    // An arc between two values; from == to shows nothing.
    void setBand(BandId id, double from, double to, const QColor& color);
    Band band(BandId id) const;

    void setMarker(MarkerId id, double value, bool visible);
    Marker marker(MarkerId id) const;

    // Index 0..kZoneCount-1; other indexes are ignored. from == to shows nothing.
    void setZone(int index, double from, double to, const QColor& color);
    Zone zone(int index) const;

    static Dial dialOf(NeedleId id);
    static Dial dialOf(BandId id);
    static Dial dialOf(MarkerId id);
    static Dial dialOfZone(int index);

    // Where a value of a dial is drawn, in compass degrees (0 up, clockwise):
    // pan grows clockwise around the middle of its scale at the top, tilt grows
    // upwards around the middle of its scale at three o'clock.
    double directionOf(Dial dial, double value) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

  signals:
    // A marker's value or visibility changed.
    void markerChanged(ptc::ui::Gauge::MarkerId id);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    struct DialRanges {
        ScaleRange scale;
        ScaleRange inner;
    };

    static std::size_t slot(Dial dial) { return static_cast<std::size_t>(dial); }

    std::array<DialRanges, 2> dials_;
    std::array<int, 4> needles_{};
    std::array<Band, 2> bands_;
    std::array<Marker, 4> markers_;
    std::array<Zone, kZoneCount> zones_;
    // The drawn dial and what a frame needs, kept between frames.
    std::unique_ptr<GaugeCache> cache_;
    // The dial changed: draw it again before the next frame.
    void dialChanged();
    void updateBandChange(BandId id, const Band& was, const Band& is);
};

}  // namespace ptc::ui
