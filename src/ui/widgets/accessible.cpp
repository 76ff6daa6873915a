/*
 * Gives screen readers custom accessibility interfaces for the LED readout, lamp and gauge
 * widgets. A factory matched on the class name returns one of three QAccessibleWidget subclasses.
 * Each overrides text() so that the spoken name carries the live value: the readout's trimmed
 * text, the lamp's state text, or the gauge's four needle values. EnsureAccessibleInterfaces
 * installs the factory with Qt only once, however often widgets call it.
 */
#include "ui/widgets/accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/widgets/gauge.h"
#include "ui/widgets/lamp.h"
#include "ui/widgets/led_readout.h"

namespace ptc::ui {
namespace {

// Falls back to the object name when no accessible name is set, so every widget still has
// something to be read as its name.
QString NameOf(const QWidget* w) {
    return w->accessibleName().isEmpty() ? w->objectName() : w->accessibleName();
}

// "Pan current position, 12.34": the number is read with its name.
class LedAccessible final : public QAccessibleWidget {
  public:
    // Value is the bare trimmed number, and Name appends it after a comma so a reader announces
    // both at once. Every other text kind keeps the base behaviour.
    explicit LedAccessible(LedReadout* led) : QAccessibleWidget(led, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        const auto* led = static_cast<const LedReadout*>(widget());
        if (t == QAccessible::Value) return led->text().trimmed();
        if (t == QAccessible::Name)
            return NameOf(led) + QStringLiteral(", ") + led->text().trimmed();
        return QAccessibleWidget::text(t);
    }
};

// "Pan timeout: lit".
class LampAccessible final : public QAccessibleWidget {
  public:
    explicit LampAccessible(Lamp* lamp) : QAccessibleWidget(lamp, QAccessible::StaticText) {}
    // A lamp with no state text is read by its name alone, without a trailing colon.
    QString text(QAccessible::Text t) const override {
        const auto* lamp = static_cast<const Lamp*>(widget());
        if (t == QAccessible::Value) return lamp->stateText();
        if (t == QAccessible::Name) {
            return lamp->stateText().isEmpty()
                       ? NameOf(lamp)
                       : NameOf(lamp) + QStringLiteral(": ") + lamp->stateText();
        }
        return QAccessibleWidget::text(t);
    }
};

class GaugeAccessible final : public QAccessibleWidget {
  public:
    // Value and Description both read all four needles, which are whole numbers, for example "pan
    // 12, tilt -5; destination pan 30, tilt 0 degrees".
    explicit GaugeAccessible(Gauge* gauge) : QAccessibleWidget(gauge, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override {
        const auto* g = static_cast<const Gauge*>(widget());
        if (t == QAccessible::Value || t == QAccessible::Description) {
            using N = Gauge::NeedleId;
            return QStringLiteral("pan %1, tilt %2; destination pan %3, tilt %4 degrees")
                .arg(g->needle(N::CurrentPan))
                .arg(g->needle(N::CurrentTilt))
                .arg(g->needle(N::DestPan))
                .arg(g->needle(N::DestTilt));
        }
        if (t == QAccessible::Name) return NameOf(g);
        return QAccessibleWidget::text(t);
    }
};

// Qt passes the class name of the object that needs an interface. A match on the meta-object name
// of one of the three widgets returns its interface; anything else returns nullptr, which leaves
// the object to Qt's other factories.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String(LedReadout::staticMetaObject.className())) {
        return new LedAccessible(static_cast<LedReadout*>(object));
    }
    if (className == QLatin1String(Lamp::staticMetaObject.className())) {
        return new LampAccessible(static_cast<Lamp*>(object));
    }
    if (className == QLatin1String(Gauge::staticMetaObject.className())) {
        return new GaugeAccessible(static_cast<Gauge*>(object));
    }
    return nullptr;
}

}  // namespace

// The function-local static runs its initialiser once, and thread-safely, so installFactory is
// called only once however many widgets are built.
void EnsureAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

}  // namespace ptc::ui
