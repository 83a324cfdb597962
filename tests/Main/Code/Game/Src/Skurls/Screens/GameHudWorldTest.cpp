// The HUD's view of the turn over the game's own turn logic: the turn ending with its clock run
// out, which takes the HUD out of its retreat and turn-ended waits, whichever way the turn ended,
// and the next turn's start clearing it. And what the HUD and the round results take for a busy
// flow, over the shipped flow.
#include <gtest/gtest.h>

#include <functional>

#include "ShippedFlowKit.h"
#include "../Match/Flow/TurnLogicTestKit.h"
#include "host/DataPage.h"
#include "Skurls/Screens/HudWorld.h"
#include "Skurls/Screens/ProgramRoundResultsPorts.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ios/XDefaultIOSStorage.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DSystem.h"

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

// Both ports hold their steps while the flow has a dialog asked for, and only then: the 2D
// system's busy mark (up only inside its draw) never held them.
TEST(GameHudWorldTest, TheHudAndTheResultsSeeTheFlowBusyWhileADialogIsAskedFor)
{
    XID_TypeIDSystem::GetInstance();
    XDefaultIOSStorage::Install();
    cIPB_PathSystem paths;
    ASSERT_TRUE(paths.Initialise("paths", HUX_BUNDLE_SOURCE_DIR "/uidata/"));
    cIP2_2DSystem ui;
    ASSERT_TRUE(ui.Initialise({}, {}, false, nullptr, nullptr));
    cIP2_RFlowSystem flow;
    ASSERT_TRUE(LoadSettledShippedFlow(flow));
    ASSERT_FALSE(ui.IsBusy());

    struct Port
    {
        const char* name;
        std::function<bool()> busy;
    };
    const Port ports[] = {
        {"the HUD", [] { return GameHudWorld().IsFlowBusy(); }},
        {"the round results", [] { return GetProgramRoundResultsPorts().IsFlowBusy(); }},
    };
    for (const Port& port : ports)
    {
        SCOPED_TRACE(port.name);
        EXPECT_FALSE(port.busy()) << "settled";
        HuxPlatform::DataPage page("DialogRequest");
        page.SetUint32("DialogCode", 31);
        ASSERT_NE(flow.RequestDialog(0, "t", "m", "", "", "", 0, 0, &page), 0u);
        EXPECT_TRUE(port.busy()) << "a dialog asked for";
        ASSERT_TRUE(flow.CloseDialogByCode(31));
        EXPECT_FALSE(port.busy()) << "the dialog closed";
    }
}
} // namespace
