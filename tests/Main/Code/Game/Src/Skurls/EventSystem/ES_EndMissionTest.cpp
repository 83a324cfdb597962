// The "End Mission" action on a round's enders, the front-end cache and the vehicle manager:
// the failed mark and title only when the mission fails (an empty reason keeps the title), the
// turn and the round ended with result 3 unless an ender has ended for good, and every vehicle
// shut down.
#include <gtest/gtest.h>

#include <string>

#include "../Vehicle/VehicleWorld.h"
#include "ScriptFunctionKit.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/Flow/BaseRoundEnder.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "XApp/HuxAppCreate.h"

using namespace ScriptFunctionKit;

namespace
{
TEST(ES_EndMissionTest, TheMissionEndsWithResultThreeAndIsMarkedFailedOnlyWhenItFails)
{
    struct Case
    {
        bool fail;
        const char* reason;
        // A null here leaves the title the new cache starts with, which the rows expect to be
        // "FE.TrainingFailed.Title".
        const char* earlierTitle;
        bool roundEndedForGood;
        bool failed;
        const char* title;
        int32_t turnResult;
        int32_t roundResult;
    };
    // The first row gives a reason without failing, so the reason must be ignored. In the last row
    // the round ender already holds its final result, which reads back as 4 and must survive,
    // while the turn ender still takes 3.
    const Case cases[] = {
        {false, "Mission.Lost", nullptr, false, false, "FE.TrainingFailed.Title", 3, 3},
        {true, "", nullptr, false, true, "FE.TrainingFailed.Title", 3, 3},
        {true, "", "FE.Other.Title", false, true, "FE.Other.Title", 3, 3},
        {true, "Mission.Lost", "FE.Other.Title", false, true, "Mission.Lost", 3, 3},
        {false, "", nullptr, true, false, "FE.TrainingFailed.Title", 3, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.fail ? "fail " : "") + c.reason + (c.roundEndedForGood ? " ended" : ""));
        // World, cache and enders are built anew for each row, so a failed mark, title or result
        // cannot carry over into the next.
        VehicleWorld::World world;
        HuxPtr<NUI_Cache> cache = HuxCreateObjectOf<NUI_Cache>();
        // The action is handed no cache, so the test first makes sure that the one it reads below
        // is the shared instance.
        ASSERT_EQ(NUI_Cache::GetInstance(), cache.Get());
        if (c.earlierTitle != nullptr)
            cache->FailTitle = c.earlierTitle;
        HuxPtr<BaseTurnEnder> turn = world.round.harness.Attach<BaseTurnEnder>(CLSID_BaseTurnEnder);
        HuxPtr<BaseRoundEnder> round = world.round.harness.Attach<BaseRoundEnder>(CLSID_BaseRoundEnder);
        ASSERT_TRUE(turn && round);
        if (c.roundEndedForGood)
            round->SetResult(kFlowResult_Ended);
        // With two vehicles in different slots, an action that stopped after the first would fail
        // the last check.
        HuxPtr<VehicleWorld::TestVehicle> tank = world.Vehicle(1, VehicleMan::SlotOf(1, 0), {FixtureLand::kFloorX, 300.0f});
        HuxPtr<VehicleWorld::TestVehicle> copter = world.Vehicle(2, VehicleMan::SlotOf(2, 0), {FixtureLand::kFloorX + 200.0f, 300.0f});
        ASSERT_TRUE(tank && copter);
        // Cleared after both vehicles exist and before the action runs, so that a mark left by
        // their set-up cannot pass for the action's.
        tank->ClearOccupantChanged();
        copter->ClearOccupantChanged();

        auto action = Make(ES_AvatarRegistrySystem::kType_Actor, 2,
                           {{"FailMission", "bool", c.fail ? "true" : "false"},
                            {"FailReason", "XString", "\"" + std::string(c.reason) + "\""}});
        // The enders' results are read straight after the run, with no frame ticked in between.
        ASSERT_TRUE(action->Run());
        EXPECT_EQ(cache->MissionFailed != 0, c.failed);
        EXPECT_STREQ(static_cast<const char*>(cache->FailTitle), c.title);
        EXPECT_EQ(turn->GetResult(), c.turnResult);
        EXPECT_EQ(round->GetResult(), c.roundResult);
        EXPECT_TRUE(tank->IsOccupantChangedThisFrame()) << "the vehicle marks its occupant changed (0x80)";
        EXPECT_TRUE(copter->IsOccupantChangedThisFrame());
    }
}
} // namespace
