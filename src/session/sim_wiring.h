// Ports wired to the built-in simulated unit through the in-process line.
#pragma once

#include <memory>

#include "link/inprocess_port.h"
#include "link/port_map.h"

namespace ptc::sim {
class SimHost;
}

namespace ptc::session {

// A port whose line leads to unit, both directions at the line's real rate.
std::unique_ptr<link::InProcessPort> WireToUnit(sim::SimHost& unit);

// For MappedPort: every COM mapped to "sim" reaches unit.
link::SimPortFactory SimulatedUnitFactory(sim::SimHost& unit);

}  // namespace ptc::session
