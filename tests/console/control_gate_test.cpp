// The gate a decoder closes while it sets controls from a reply.
#include "console/control_gate.h"

#include <gtest/gtest.h>

using ptc::console::ControlGate;

// A decode during the connection sequence must not open the gate early, and
// nested decodes (one reply showing another's controls) reopen it only at the end.
TEST(ControlGate, ClosedWhileAGuardLivesThenAsItWas) {
    for (const bool openBefore : {false, true}) {
        ControlGate gate;
        gate.setOpen(openBefore);
        {
            auto outer = gate.close();
            EXPECT_FALSE(gate.isOpen());
            {
                auto inner = gate.close();
                EXPECT_FALSE(gate.isOpen());
            }
            EXPECT_FALSE(gate.isOpen());
        }
        EXPECT_EQ(gate.isOpen(), openBefore);
    }
}
