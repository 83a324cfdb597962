// Two rounds in one process: a round whose creature walked and jumped on input, its action table
// filled in the turn kit's order, then the host's pad round, whose users fill the table to the
// same count in the game's own order. The creature and the gadget of the second round still take
// the pad.
#include <gtest/gtest.h>

#include "PadTurnKit.h"
#include "RealTurnKit.h"

using namespace PadTurnKit;

namespace
{
void WalkARound()
{
    RealTurnKit::Round r;
    r.Open();
    // The walk's press and release and the jump between them.
    const std::vector<Input> script(RealTurnKit::VolleyScript().begin(), RealTurnKit::VolleyScript().begin() + 4);
    int frame = 0;
    r.EndInputFrames([&] { SendInputs(frame, script, [] {}); });
    float startX = 0.0f;
    for (; frame < 360;)
    {
        r.Frame();
        ++frame;
        if (frame == 130)
            startX = r.Current()->GetWorldPosition().x;
    }
    EXPECT_GT(r.Current()->GetWorldPosition().x, startX + 50.0f) << "the first round's creature walked";
}

TEST(PadTurnAfterRoundTest, AfterAWalkedRoundTheHostsPadStillWalksJumpsAndFiresTheNextRoundsCreature)
{
    WalkARound();
    PadTurnWorld world(false);
    ASSERT_EQ(world.user, 0u);
    bool jumped = false;
    float walkFrom = 0.0f;
    // The pad turn: the stick from frame 10, A at 30, the gun chosen at 240 and X at 320; the two
    // bullets burst well before frame 400.
    for (int frame = 0; frame < 400; ++frame)
    {
        world.Frame(frame, &PadTurnScript, 240);
        jumped = jumped || world.shooter->GetState() == kSkurlState_Jumping;
        if (frame == 8)
            walkFrom = world.shooter->GetWorldPosition().x;
    }
    EXPECT_TRUE(jumped) << "A on the pad jumped the creature";
    EXPECT_GT(world.shooter->GetWorldPosition().x, walkFrom + 20.0f) << "the left stick walked it";
    EXPECT_EQ(world.explosions->triggered, 2) << "X fired the gun through its gadget";
}
} // namespace
