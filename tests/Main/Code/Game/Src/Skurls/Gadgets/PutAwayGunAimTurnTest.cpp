// A creature standing idle with its gadget put away (as a turn that ends on a completed use
// leaves it, and nothing since has made it walk or land) takes a gun of the data set out in a
// whole turn of the game's own turn logic, and its aim turns with "SkurlUp". The creature's aim
// is allowed only once its poser has a gadget out: the guns whose rows carry no "Poser" section
// must come out as those that do.
#include <gtest/gtest.h>

#include <string>

#include "../Snapshot/RealTurnKit.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Match/Flow/TurnLogic.h"

using namespace WholeTurnKit;

namespace
{
// Frames counted from the turn's InTurn: the gadget put away, the row taken out, the aim held up.
constexpr int kPutAway = 5;
constexpr int kSelect = 10;
constexpr int kAimFrom = 100;
constexpr int kAimFrames = 30;

struct Seen
{
    bool inTurn = false;
    int32_t phaseAtSelect = -1;
    float aimBefore = 0.0f;
    float aimAfter = 0.0f;
    int32_t equip = -1;
};

Seen AimAfterPuttingAway(const char* name)
{
    RealTurnKit::Round r(RealTurnKit::DefaultPlacements(), false, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData");
    const uint32_t equip = GetEquipIndex(name);
    Seen seen;
    EXPECT_LT(equip, kEquipCount) << name;
    if (equip >= kEquipCount)
        return seen;
    r.Open();
    for (uint32_t t = 0; t < 2; ++t)
        r.teams->SetAmmo(t, equip, 3);
    int since = -1;
    Skurl* user = nullptr;
    r.EndInputFrames([&] {
        if (since < 0 || user == nullptr)
            return;
        if (since == kPutAway && user->GetPoser() != nullptr)
            user->GetPoser()->HolsterGadget();
        if (since == kSelect)
        {
            seen.phaseAtSelect = user->GetPoser() != nullptr ? user->GetPoser()->GetGadgetPhase() : -1;
            user->RequestCurrentEquip(int32_t(equip), true);
        }
        for (uint32_t node : {kNode_Skurl, kNode_Gadget})
        {
            if (since == kAimFrom)
                InputKit::Send(node, kPress, "SkurlUp", 1.0f);
            if (since == kAimFrom + kAimFrames)
                InputKit::Send(node, kRelease, "SkurlUp", 0.0f);
        }
    });
    for (int frame = 0; frame < 2000 && since <= kAimFrom + kAimFrames; ++frame)
    {
        r.Frame();
        if (since < 0 && r.state() == TurnLogic::kMainState_InTurn)
        {
            since = 0;
            user = r.Current();
            if (user == nullptr)
                break;
            seen.inTurn = true;
            continue;
        }
        if (since < 0)
            continue;
        ++since;
        const int32_t facing = user->IsFacingRight() ? 1 : 0;
        if (since == kAimFrom)
            seen.aimBefore = r.gadgets->GetAimAngle(facing, nullptr);
        if (since == kAimFrom + kAimFrames)
            seen.aimAfter = r.gadgets->GetAimAngle(facing, nullptr);
    }
    r.EndInputFrames([] {});
    seen.equip = r.gadgets->GetCurrentEquip();
    return seen;
}
} // namespace

TEST(PutAwayGunAimTurnTest, AnIdleCreatureTakesAGunOutOfItsPutAwayHandAndItsAimTurns)
{
    // The Bazooka's row poses its launcher; the guns' rows pose nothing.
    for (const char* name : {"Bazooka", "Shotgun", "LaserSightedShotgun", "Minigun"})
    {
        SCOPED_TRACE(name);
        const Seen seen = AimAfterPuttingAway(name);
        ASSERT_TRUE(seen.inTurn) << "the turn began";
        EXPECT_EQ(seen.phaseAtSelect, 12) << "put away when the row was taken";
        EXPECT_EQ(seen.equip, int32_t(GetEquipIndex(name)));
        EXPECT_NE(seen.aimAfter, seen.aimBefore) << "the aim turned: from " << seen.aimBefore << " to " << seen.aimAfter;
    }
}
