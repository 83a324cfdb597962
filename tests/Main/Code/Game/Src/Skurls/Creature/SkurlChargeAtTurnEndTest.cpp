// A creature still charging when the turn's clock runs out, in a whole turn of the game's own
// turn logic with the data set's grenade: the fire press reached the creature (its charge
// begins) on the turn's last frames but its gadget had not begun its use, so the gadget lets go
// of its aim at the turn's end signal and no release will ever end the charge. The turn's end
// takes the creature's input away and with it the charge: the creature stands, its activity is
// free and the turn goes on to the next one, however few frames were left.
#include <gtest/gtest.h>

#include "../Snapshot/RealTurnKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"

using namespace WholeTurnKit;

namespace
{
// Team 0 plays first on this round's logical sequence: its first creature takes the turn.
constexpr int32_t kShooter = 0;
// After the turn's InTurn began (frame 122), and once the grenade is in hand.
constexpr int kSelect = 362;
constexpr int kCharge = 442;
} // namespace

TEST(SkurlChargeAtTurnEndTest, ACreatureChargingWhenTheClockRunsOutLetsTheTurnEnd)
{
    for (const int framesLeft : {2, 3, 6})
    {
        SCOPED_TRACE(::testing::Message() << framesLeft << " frames left on the clock");
        RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), false,
                             std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData");
        const uint32_t grenade = GetEquipIndex("Grenade");
        r.Open();
        r.teams->SetAmmo(0, grenade, 3);
        int frame = 0;
        r.EndInputFrames([&] {
            if (frame == kSelect)
                r.Creature(kShooter)->RequestCurrentEquip(int32_t(grenade), true);
            if (frame == kCharge)
            {
                r.turn().SetTurnTime(float(framesLeft) / 60.0f);
                InputKit::Send(kNode_Skurl, kPress, "SkurlFireWeapon", 1.0f);
            }
        });
        Skurl* shooter = r.Creature(kShooter);
        ASSERT_NE(shooter, nullptr);
        bool charged = false;
        int endingFrames = 0;
        uint32_t chargeTurn = 0;
        for (; frame < kCharge + 700 && (frame <= kCharge || BaseTurnStats::GetTurnNumber() == chargeTurn);)
        {
            r.Frame();
            ++frame;
            if (frame == kCharge)
                chargeTurn = BaseTurnStats::GetTurnNumber();
            charged = charged || shooter->GetEffectiveState() == kSkurlState_Powerup;
            endingFrames += r.state() == uint32_t(TurnLogic::kMainState_EndingTurn) ? 1 : 0;
        }
        EXPECT_TRUE(charged) << "the press put the creature into its charge";
        EXPECT_NE(BaseTurnStats::GetTurnNumber(), chargeTurn)
            << "the turn held in its ending state for " << endingFrames << " frames";
        EXPECT_LE(endingFrames, 2);
        EXPECT_NE(shooter->GetEffectiveState(), kSkurlState_Powerup);
    }
}
