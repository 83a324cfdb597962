// The HUD's view of the turn over the game's own turn logic: the turn ending with its clock run
// out, which takes the HUD out of its retreat and turn-ended waits, whichever way the turn ended,
// and the next turn's start clearing it.
#include <gtest/gtest.h>

#include <functional>

#include "../Match/Flow/TurnLogicTestKit.h"
#include "Skurls/Screens/HudWorld.h"

namespace
{
using TL = TurnLogic;

bool EndingWithNoTimeLeft()
{
    HudWorld& world = GameHudWorld();
    return world.IsTurnEnding() && world.TurnTimeLeft() <= 0.0f;
}

TEST(GameHudWorldTest, ATurnEndsForTheHudOnceItsRetreatOrItsClockRunsOut)
{
    struct Case
    {
        const char* name;
        std::function<void(TurnKit::Rig&)> play;
        bool ending;
    };
    const Case cases[] = {
        {"in play with time left", [](TurnKit::Rig& r) { r.Frames(60); }, false},
        {"a retreat that runs out",
         [](TurnKit::Rig& r)
         {
             r.turn().SetRetreatTime(0.5f);
             r.turn().SetUsedWeapon(true);
             r.turn().SetRetreatRequested(true);
             ASSERT_TRUE(r.RunTo(TL::kMainState_EndingTurn, 120));
         },
         true},
        {"a clock that runs out with nothing done",
         [](TurnKit::Rig& r) { ASSERT_TRUE(r.RunTo(TL::kMainState_EndingTurn, 40 * 60)); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TurnKit::Rig rig;
        rig.PlayToInTurn();
        EXPECT_FALSE(EndingWithNoTimeLeft()) << "at the turn's start";
        c.play(rig);
        EXPECT_EQ(EndingWithNoTimeLeft(), c.ending);
        if (!c.ending)
            continue;
        // The next turn is not ending once it has begun.
        ASSERT_TRUE(rig.RunTo(TL::kMainState_HotSeat, 40 * 60));
        rig.Frame();
        EXPECT_FALSE(GameHudWorld().IsTurnEnding());
    }
}
} // namespace
