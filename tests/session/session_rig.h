// A session talking to the simulated unit through the in-process line, with
// a view that records what the connection sequence shows.
#pragma once

#include <QStringList>
#include <functional>
#include <memory>

#include "../support/frame_text.h"
#include "link/mapped_port.h"
#include "session/session.h"
#include "session/sim_wiring.h"
#include "sim/host.h"

namespace ptc::testing {

class RecordingView : public console::ConnectionView {
  public:
    QStringList suffixes, warnings, secondLabels;
    QString first = QStringLiteral("Pan"), second = QStringLiteral("Tilt");
    bool busy = false, tabsUnlocked = false, connecting = false;

    void setCaptionSuffix(const QString& s) override { suffixes << s; }
    void setAxisLabels(const QString& a, const QString& b) override {
        first = a;
        second = b;
    }
    void setSecondAxisLabel(const QString& t) override {
        second = t;
        secondLabels << t;
    }
    void showConnecting() override { connecting = true; }
    void setBusy(bool b) override { busy = b; }
    void warn(const QString& title, const QString& text) override {
        warnings << title + QStringLiteral(": ") + text;
    }
    void unlockTabs() override { tabsUnlocked = true; }
    void showOffline() override { offline = true; }
    bool offline = false;
};

struct Rig {
    sim::SimHost unit;
    link::PortMap map;
    link::MappedPort port{map, session::SimulatedUnitFactory(unit)};
    RecordingView view;
    session::Session session{port, view};
    QStringList requests;  // analyzer texts of every frame sent

    Rig() {
        map.setSimulateUnmapped(true);
        QObject::connect(&session.core(), &console::ConsoleCore::txFrameText,
                         [this](const QString& t) { requests << t; });
    }
    // Runs fn once, when the first request with this code (and byte 1) is sent.
    void onRequest(std::uint8_t code, int byte1, std::function<void()> fn) {
        auto done = std::make_shared<bool>(false);
        QObject::connect(&session.core(), &console::ConsoleCore::txFrameText,
                         [=, f = std::move(fn)](const QString& t) {
                             const QStringList b = FrameBytes(t);
                             if (*done || b.value(2).toInt(nullptr, 16) != code) return;
                             if (byte1 >= 0 && b.value(3).toInt(nullptr, 16) != byte1) return;
                             *done = true;
                             f();
                         });
    }
    // Command codes of the one-shot requests (polls left out), as hex text.
    QStringList requestCodes() const {
        QStringList codes;
        for (const QString& t : requests) {
            const QString code = testing::FrameBytes(t).value(2);
            if (code != QLatin1String("31")) codes << code;
        }
        return codes;
    }
};

// The one-shot requests of a connection sequence, in order, as hex codes.
inline QStringList ConnectionRequestCodes(int tourEntries) {
    QStringList expected = {QStringLiteral("85"), QStringLiteral("81"), QStringLiteral("81"),
                            QStringLiteral("81"), QStringLiteral("81")};
    for (int n = 0; n < 32; ++n) expected << QStringLiteral("40");
    expected << QStringLiteral("56");
    for (int t = 0; t < tourEntries; ++t) expected << QStringLiteral("51");
    expected << QStringList{"90", "92", "A1", "A2", "9C", "9C", "96", "95", "97",
                            "9A", "64", "66", "70", "71", "75", "60", "65", "61"};
    return expected;
}

}  // namespace ptc::testing
