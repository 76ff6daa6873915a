/*
 * Builds in-process ports whose two directions are connected to the simulated unit's receive and
 * transmit; the factory makes a new port on each call and holds the unit by reference.
 */
#include "session/sim_wiring.h"

#include "sim/host.h"

namespace ptc::session {

std::unique_ptr<link::InProcessPort> WireToUnit(sim::SimHost& unit) {
    auto port = std::make_unique<link::InProcessPort>();
    QObject::connect(port.get(), &link::InProcessPort::toPeer, &unit, &sim::SimHost::receive);
    QObject::connect(&unit, &sim::SimHost::transmit, port.get(), &link::InProcessPort::fromPeer);
    return port;
}

link::SimPortFactory SimulatedUnitFactory(sim::SimHost& unit) {
    return [&unit]() -> std::unique_ptr<link::SerialPort> { return WireToUnit(unit); };
}

}  // namespace ptc::session
