// The text control of the simulated unit: one line in, one short answer out
// (text starting with "error:" when the line is not understood).
#pragma once

#include <string>

#include "sim/types.h"

namespace ptc::sim {

class Unit;
class Endpoint;

std::string RunControl(Unit& unit, Endpoint& endpoint, const std::string& line, Millis now);

// One line per command, for --help.
std::string ControlHelp();

}  // namespace ptc::sim
