// Two rounds in one process: a round whose creature walked and jumped on input, its action table
// filled in the turn kit's order, then the host's pad round, whose users fill the table to the
// same count in the game's own order. The creature of the second round still takes the pad.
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

TEST(PadTurnAfterRoundTest, AfterAWalkedRoundTheHostsPadStillJumpsAndWalksTheNextRoundsCreature)
{
    WalkARound();
    PadTurnWorld world(false);
    ASSERT_EQ(world.user, 0u);
    bool jumped = false;
    float walkFrom = 0.0f;
    for (int frame = 0; frame < 240; ++frame)
    {
        world.Frame(frame, &PadFireMidJumpScript, 5);
        jumped = jumped || world.shooter->GetState() == kSkurlState_Jumping;
        if (frame == 150)
            walkFrom = world.shooter->GetWorldPosition().x;
    }
    EXPECT_TRUE(jumped) << "A on the pad jumped the creature";
    EXPECT_GT(world.shooter->GetWorldPosition().x, walkFrom + 20.0f) << "the left stick walked it";
}
} // namespace
