// The flame thrower in a whole turn of the game's own turn logic with the data set's row: a
// mission's "Edit Inventory" gives the turn's team the row (the way the program hands out a row
// the panel does not show), the creature takes it, holds fire and lets go, and the launcher pours
// its stream of flames from the game's payload pool; the flames fall on the land ahead and burn
// it, and the team's stock falls by one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../EventSystem/ScriptFunctionKit.h"
#include "../../Snapshot/RealTurnKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "WorldSystem/Events/ES_AvatarRegistrySystem.h"

using namespace WholeTurnKit;

namespace
{
constexpr int kSelect = 20; // frames from the turn's InTurn
constexpr int kFire = 90;
constexpr int kHold = 20;
constexpr int kFrames = 700;

TEST(FlameThrowerTurnTest, AMissionGivesTheRowAndTheCreaturePoursItsFlamesOntoTheLand)
{
    RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), false,
                         std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData");
    MatchHarness::ClassSwap game(PayloadMan::GetStaticClass(), PayloadMan::GetStaticClass());
    HuxPtr<PayloadMan> payloads = r.harness.Attach<PayloadMan>(CLSID_PayloadMan);
    r.harness.physics->windScale = 0.0f;
    const uint32_t flames = GetEquipIndex("FlameThrower");
    ASSERT_EQ(flames, 55u);
    r.Open();
    int since = -1;
    uint32_t team = 0;
    r.EndInputFrames([&] {
        Skurl* creature = r.Current();
        if (since < 0 || creature == nullptr)
            return;
        if (since == kSelect)
            creature->RequestCurrentEquip(int32_t(flames), true);
        for (uint32_t node : {kNode_Skurl, kNode_Gadget})
        {
            if (since == kFire)
                InputKit::Send(node, kPress, "SkurlFireWeapon", 1.0f);
            if (since == kFire + kHold)
                InputKit::Send(node, kRelease, "SkurlFireWeapon", 0.0f);
        }
    });
    uint32_t most = 0;
    int used = -1;
    uint8_t given = 0, after = 0;
    for (int frame = 0; frame < kFrames; ++frame)
    {
        r.Frame();
        if (since < 0 && r.state() == TurnLogic::kMainState_InTurn)
        {
            since = 0;
            team = uint32_t(r.Current()->GetTeamIndex());
            // The mission's action: the turn's team is given three of the row (the file counts
            // the rows from 1).
            auto edit = ScriptFunctionKit::Make(ES_AvatarRegistrySystem::kType_Actor, 6,
                                                {{"Equip", "EquipEnum", std::to_string(flames + 1)},
                                                 {"TeamID", "XID", std::to_string(XID(13007, uint16_t(team + 1)).GetFull())},
                                                 {"Operation", "InventoryOperation", "0"},
                                                 {"Ammo", "int32", "3"},
                                                 {"Delay", "int32", "-1"}});
            ASSERT_TRUE(edit);
            EXPECT_TRUE(edit->Run());
            given = r.teams->GetAmmo(team, flames);
            continue;
        }
        if (since < 0)
            continue;
        ++since;
        uint32_t alive = 0;
        for (uint32_t slot = 0; slot < payloads->GetPoolSize(kPayload_FlameThrower); ++slot)
            alive += payloads->GetPooledPayload(kPayload_FlameThrower, slot)->GetLifeState() ==
                             DestructibleEntity::kLife_Alive
                         ? 1u
                         : 0u;
        most = alive > most ? alive : most;
        const BaseGadget* gadget = r.gadgets->GetGadget(GetEquipGadgetKind(flames));
        if (used < 0 && gadget != nullptr && gadget->GetEquipIndex() == flames && gadget->GetUseCount() > 0)
            used = since;
        after = r.teams->GetAmmo(team, flames);
    }
    EXPECT_EQ(given, 3u) << "the mission handed the row out";
    EXPECT_GE(used, kFire) << "the launcher began its use";
    EXPECT_EQ(after, 2u) << "one taken from the team's stock";
    EXPECT_GE(most, 10u) << "a stream of flames poured from the pool";
    EXPECT_FALSE(r.explosions->seen.empty()) << "the flames burned the land";
}
} // namespace
