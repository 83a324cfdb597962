// The payload input latch: each routing event's effect on an action's state byte, a press and a
// release within one routing pass both seen, the end of a pass keeping only the levels, the full
// reset, and events of actions the latch does not follow left alone.
#include <gtest/gtest.h>

#include "Skurls/Payload/Animals/PayloadInputLatch.h"

namespace
{
// The low three bits of the state byte are levels that last, the five above them are marks of one
// routing pass. Pressed positive on 0x47 gives 0xC4: levels 1 and 2 go, level 4 is set, mark 0x80
// is added and the old mark 0x40 stays.
struct Row
{
    const char* what;
    uint8_t before;
    // Kinds 13 to 18 are events of one action; -1 ends the routing pass and keeps only the levels,
    // so 0xFD & 7 leaves 0x05.
    int32_t kind;
    uint8_t after;
};

TEST(PayloadInputLatchTest, EachEventSetsTheStateByteAsTabled)
{
    const Row rows[] = {
        {"value changed", 0x84, 13, 0x84},
        {"pressed positive", 0x47, 14, 0xC4},
        {"released", 0x85, 15, 0xC2},
        {"pressed negative", 0x86, 16, 0xA1},
        {"released after a positive press", 0x02, 17, 0x12},
        {"released after a negative press", 0x02, 18, 0x0A},
        {"end of the routing pass", 0xFD, -1, 0x05},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        PayloadInputLatch<2> latch;
        latch.Clear();
        latch.states[1] = row.before;
        latch.Apply(row.kind, 1, 0.5f);
        EXPECT_EQ(int(latch.states[1]), int(row.after));
        EXPECT_EQ(int(latch.states[0]), 0) << "the other action is untouched";
        if (row.kind >= 13)
        {
            EXPECT_FLOAT_EQ(latch.values[1], 0.5f) << "the event's value is kept";
        }
    }
}

TEST(PayloadInputLatchTest, APressAndAReleaseInOnePassAreBothSeenUntilThePassEnds)
{
    PayloadInputLatch<1> latch;
    latch.Clear();
    // Traced from 0: the press gives 0x84, the release turns it into 0xC2, where 0x80 still tells
    // of the press, and the end of the pass leaves 0x02.
    latch.Apply(14, 0, 1.0f);
    EXPECT_TRUE(latch.IsHeld(0));
    latch.Apply(15, 0, 0.0f);
    EXPECT_TRUE(latch.WasPressed(0)) << "state & 0xA0";
    EXPECT_TRUE(latch.WasReleased(0));
    EXPECT_FALSE(latch.IsHeld(0)) << "state & 5";
    latch.Apply(-1, 0, 0.0f);
    EXPECT_FALSE(latch.WasPressed(0));
    EXPECT_FALSE(latch.WasReleased(0));
    EXPECT_EQ(int(latch.states[0]), 0x02) << "only the released level is left";
}

TEST(PayloadInputLatchTest, TheFullResetRestoresDefaultsClearsStatesAndEnablesEveryAction)
{
    PayloadInputLatch<2> latch;
    latch.Clear();
    EXPECT_EQ(int(latch.enabled), 255);
    latch.defaults[0] = 0.25f;
    latch.Apply(14, 0, 1.0f);
    latch.Apply(16, 1, -1.0f);
    latch.enabled = 0;
    EXPECT_FALSE(latch.WasPressed(0)) << "a disabled action does not trigger";
    // Slot 7 is past the latch's two actions, yet the reset must still run, and it stores each
    // action's default rather than the 0.9 sent along.
    latch.Apply(-2, 7, 0.9f);
    EXPECT_FLOAT_EQ(latch.values[0], 0.25f);
    EXPECT_FLOAT_EQ(latch.values[1], 0.0f);
    EXPECT_EQ(int(latch.states[0]), 0);
    EXPECT_EQ(int(latch.states[1]), 0);
    EXPECT_EQ(int(latch.enabled), 255);
}

TEST(PayloadInputLatchTest, EventsOfActionsTheLatchDoesNotFollowChangeNothing)
{
    PayloadInputLatch<1> latch;
    latch.Clear();
    // Slot 1 is the first past a latch of one action. The kind 12 sent afterwards has a valid slot
    // but lies just under the first event kind.
    for (const uint32_t slot : {1u, 255u})
        latch.Apply(14, slot, 1.0f);
    latch.Apply(12, 0, 1.0f);
    EXPECT_EQ(int(latch.states[0]), 0);
    EXPECT_FLOAT_EQ(latch.values[0], 0.0f);
}
} // namespace
