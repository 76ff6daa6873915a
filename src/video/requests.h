// Video and on-screen display reads; each returns whether it went out.
#pragma once

namespace ptc::console {
class ConsoleCore;
}

namespace ptc::video {

bool GetVideoConfig(console::ConsoleCore& core);   // 100, 128, 0
bool GetAngleDisplay(console::ConsoleCore& core);  // 112, 128
bool GetNameDisplay(console::ConsoleCore& core);   // 113, 128
bool GetNameText(console::ConsoleCore& core);      // 117, 128, eleven blanks

}  // namespace ptc::video
