// The HUD along the program's own paths and at the edges a green suite misses: the fuse timer
// fed by the real payload manager from a shipped grenade in a real turn round, and damage
// numbers started or loaded at heights where a rise of five units a frame cannot move, and the
// remembered settings and a rising number carried by the whole-game snapshot.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "../Payload/MissileTestKit.h"
#include "../Snapshot/RealTurnKit.h"
#include "HUDTestWorld.h"
#include "Skurls/Camera/SkurlHUDDamage.h"
#include "Skurls/Camera/SkurlHUDFuseTimer.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/TaskTree/TaskMan.h"

using HUDTesting::HUDWorld;
using MissileTestKit::MissileRound;

// A shipped grenade thrown with a 3.2 s fuse: the HUD shows its fuse beside it at depth 1 each
// frame, and hides the timer on the first frame after the grenade is gone.
TEST(SkurlHUDProbeTest, TheFuseTimerFollowsAShippedGrenadeAndGoesTheFrameAfterIt)
{
    MissileRound r({}, false, true);
    r.round.Open();
    r.Frames(140);
    SkurlHUDFuseTimer* timer = r.round.harness.hud->GetFuseTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->IsVisible()) << "nothing in flight";
    PayloadSpawnDesc thrown = MissileRound::Describe(kPayload_Grenade, {WholeTurnKit::kTargetX + 60.0f, 0.0f},
                                                     {0.0f, 0.0f}, 3.2f);
    thrown.LaunchTime = TaskMan::GetInstance()->GetGameTime();
    BasePayload* grenade = r.Launch<BasePayload>(thrown);
    ASSERT_NE(grenade, nullptr);
    ASSERT_EQ(r.payloads().GetLastWeaponPayload(), grenade->GetHandle()) << "the HUD follows it";
    // The HUD steps before the payloads: each frame it shows the fuse the grenade had as the
    // frame began, where the world's step has put it.
    int frames = 0;
    while (MissileTestKit::IsAlive(grenade) && frames < 400)
    {
        const float fuse = grenade->GetFuseTime();
        r.Frames(1);
        const XVector2f at = grenade->GetWorldPosition();
        ++frames;
        EXPECT_TRUE(timer->IsVisible()) << frames;
        EXPECT_EQ(timer->GetTime(), fuse) << frames;
        EXPECT_EQ(timer->GetPosition().x, at.x) << frames;
        EXPECT_EQ(timer->GetPosition().y, at.y) << frames;
        EXPECT_EQ(timer->GetPosition().z, 1.0f);
        if (frames == 1)
        {
            EXPECT_EQ(timer->GetTime(), 3.2f);
        }
    }
    ASSERT_FALSE(MissileTestKit::IsAlive(grenade)) << "the fuse ran out";
    EXPECT_GT(frames, 150) << "about 3.2 s";
    r.Frames(1);
    EXPECT_FALSE(timer->IsVisible()) << "hidden the frame after";
}

// A number started or loaded so high that y + 5 rounds back to y, or at a height that is not a
// number, never reached its end, and the turn and the round waited for it for ever.
TEST(SkurlHUDProbeTest, ANumberThatCannotRiseIsFinishedRatherThanWaitedForEver)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float y : {3.0e8f, -3.0e8f, nan})
    {
        SCOPED_TRACE(y);
        HUDWorld world;
        SkurlHUDMan& hud = world.HUD();
        hud.ShowDamageNumber(0.0f, y, 0.0f, 30);
        ASSERT_FALSE(hud.AreDamageNumbersFinished()) << "it starts";
        world.harness.Frames(101);
        EXPECT_TRUE(hud.AreDamageNumbersFinished());
    }
    // The same from a loaded block: a finite height the rise cannot leave.
    HUDWorld world;
    SkurlHUDMan& hud = world.HUD();
    hud.ShowDamageNumber(0.0f, 0.0f, 0.0f, 30);
    SkurlHUDDamage& number = *hud.GetDamageNumber(0);
    std::vector<uint8_t> bytes(number.GetSnapshotSize(0));
    ASSERT_EQ(number.SaveSnapshot(bytes.data()), bytes.size());
    const float high = 4.0e8f;
    std::memcpy(bytes.data() + 4, &high, sizeof(high));
    std::memcpy(bytes.data() + 16, &high, sizeof(high));
    ASSERT_EQ(number.LoadSnapshot(bytes.data()), bytes.size());
    number.PostSnapshotLoad();
    world.harness.Frames(101);
    EXPECT_TRUE(hud.AreDamageNumbersFinished());
}

// The remembered settings travel in the whole-game snapshot: a save in a real turn round, loaded
// into a round built afresh, gives each creature back its own aim, fuse and polarity, and the
// damage number rising at the save rises on from where it was.
TEST(SkurlHUDProbeTest, AGameSnapshotCarriesEachCreaturesSettingsAndARisingNumberIntoAFreshRound)
{
    GameSnapshot save;
    float risenAtSave = 0.0f;
    {
        RealTurnKit::Round r;
        r.Open();
        r.harness.Frames(130);
        BaseTurnStats* turn = BaseTurnStats::GetInstance();
        ASSERT_NE(turn, nullptr);
        const int32_t current = turn->GetCurrentSkurl();
        for (const int32_t creature : {1, 2})
        {
            turn->SetCurrentSkurl(creature);
            r.settings->SetAimValue(0.1f * float(creature));
            r.settings->SetFuseSetting(creature + 2);
            r.settings->SetAlternateMode(uint8_t(creature - 1));
        }
        turn->SetCurrentSkurl(current);
        r.harness.hud->ShowDamageNumber(100.0f, 50.0f, 0.0f, 12);
        r.harness.Frames(10);
        risenAtSave = r.harness.hud->GetDamageNumber(0)->GetBlock().position[1];
        ASSERT_EQ(save.Save(kSnapshot_ReplayFileCheck), S_OK);
    }
    RealTurnKit::Round fresh;
    fresh.Open();
    ASSERT_EQ(save.Restore(), S_OK);
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    const int32_t current = turn->GetCurrentSkurl();
    for (const int32_t creature : {1, 2})
    {
        SCOPED_TRACE(creature);
        turn->SetCurrentSkurl(creature);
        EXPECT_EQ(fresh.settings->GetAimValue(), 0.1f * float(creature));
        EXPECT_EQ(fresh.settings->GetFuseSetting(), creature + 2);
        EXPECT_EQ(fresh.settings->GetAlternateMode(), uint8_t(creature - 1));
    }
    turn->SetCurrentSkurl(current);
    const SkurlHUDDamage& number = *fresh.harness.hud->GetDamageNumber(0);
    EXPECT_FALSE(number.IsFinished());
    EXPECT_EQ(number.GetBlock().position[1], risenAtSave);
    fresh.harness.Frames(100);
    EXPECT_TRUE(fresh.harness.hud->AreDamageNumbersFinished());
}
