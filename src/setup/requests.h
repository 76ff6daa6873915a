// The requests of the setup pages, each exactly as its button sends it.
// None waits for its reply; the decoders show it.
#pragma once

#include <cstdint>

namespace ptc::console {
class ConsoleCore;
}

namespace ptc::setup {

class SetupState;

void GetCenter(console::ConsoleCore& core);            // GetCenBut: 144
void GetSpeedsAndRamps(console::ConsoleCore& core);    // GetRateBut: 146, 128, 7 x 0
void GetPanStepRate(console::ConsoleCore& core);       // GetPStepBut: 161, 128, 4 x 0
void GetTiltStepRate(console::ConsoleCore& core);      // GetTStepBut: 162, 128, 4 x 0
void GetCurrentMaxSpeed(console::ConsoleCore& core);   // GetCMaxBut: 156, 128, 0, 0
void GetInitialMaxSpeed(console::ConsoleCore& core);   // GetIMaxBut: 156, 192, 0, 0
void GetCommTimeout(console::ConsoleCore& core);       // GetTOBut: 150, 128
void GetNormalReverse(console::ConsoleCore& core);     // GetRevBut: 149, 128
void GetHeaterMode(console::ConsoleCore& core);        // GetHeatBut: 151, 128
void GetFirmwareRevision(console::ConsoleCore& core);  // RevBut: 154

// The setup reads of the connection sequence, in their order.
void ReadSetup(console::ConsoleCore& core);

// Set buttons: the values the scroll bars and boxes hold.
bool SetPanStepRate(console::ConsoleCore& core, const SetupState& s);   // SetPStepBut: 161, 0, ...
bool SetTiltStepRate(console::ConsoleCore& core, const SetupState& s);  // SetTStepBut: 162, 0, ...
bool SetSpeedsAndRamps(console::ConsoleCore& core, const SetupState& s);   // SetRateBut: 146
bool SetCurrentMaxSpeed(console::ConsoleCore& core, const SetupState& s);  // SetCMaxBut: 156, 0x00
bool SetInitialMaxSpeed(console::ConsoleCore& core, const SetupState& s);  // SetIMaxBut: 156, 0x40
bool SetCommTimeout(console::ConsoleCore& core, const SetupState& s);      // SetTOBut: 150
bool SetNormalReverse(console::ConsoleCore& core, const SetupState& s);    // SetRevBut: 149
bool SetCenter(console::ConsoleCore& core);                                // SetCenBut: 145

// Unit ID. Addressed: only the unit on UnitAddress takes it. Broadcast: the
// one frame goes to address 0, which every unit takes; the next is addressed again.
bool SetUnitIdAddressed(console::ConsoleCore& core, const SetupState& s);  // SetIDBut: 159, ID
bool SetUnitIdBroadcast(console::ConsoleCore& core, const SetupState& s);  // BSetIDBut: 159, ID
bool GetUnitIdBroadcast(console::ConsoleCore& core);                       // GetIDBut: 159, 128

// HeatOp(i) clicked: sends 151, i only while the control-event gate is open.
bool SelectHeaterMode(console::ConsoleCore& core, int mode);

}  // namespace ptc::setup
