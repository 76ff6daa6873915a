// Read requests of the setup pages, each exactly as its "Get" button sends it.
#pragma once

namespace ptc::console {
class ConsoleCore;
}

namespace ptc::setup {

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

}  // namespace ptc::setup
