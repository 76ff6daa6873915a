// Video and on-screen display reads.
#pragma once

namespace ptc::console {
class ConsoleCore;
}

namespace ptc::video {

void GetVideoConfig(console::ConsoleCore& core);   // 100, 128, 0
void GetAngleDisplay(console::ConsoleCore& core);  // 112, 128
void GetNameDisplay(console::ConsoleCore& core);   // 113, 128
void GetNameText(console::ConsoleCore& core);      // 117, 128, eleven blanks

}  // namespace ptc::video
