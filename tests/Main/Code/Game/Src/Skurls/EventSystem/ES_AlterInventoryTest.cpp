// The "Edit Inventory" action on the match's team logic: the team named by a team id or by one
// of its creatures, each operation on the held ammunition and delay, the cap of 9 and infinite
// ammunition, -1 leaving a value alone, and ids, equipment and teams from the file that the
// match does not have changing nothing.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "../Creature/CreatureFixture.h"
#include "../Physics/PhysicsTestKit.h"
#include "ScriptFunctionKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Match/TeamLogic.h"

using namespace ScriptFunctionKit;

namespace
{
constexpr uint32_t kShotgun = 5;
constexpr uint32_t kJetpack = 7;
constexpr uint8_t kHeldAmmo = 5;
constexpr uint8_t kHeldDelay = 2;

uint32_t TeamId(uint32_t index)
{
    return XID(13007, uint16_t(index)).GetFull();
}
uint32_t CreatureId(uint32_t index)
{
    return XID(13003, uint16_t(index)).GetFull();
}

// Two teams; team 1's creature is the creature manager's first (creature id index 1).
struct InventoryRound
{
    InventoryRound()
    {
        CreatureTesting::BuildTeams({0, 1});
        round.harness.teamLogic.Initialise();
        XVector2f at{0.0f, 0.0f};
        creature = round.harness.Attach<Skurl>(CLSID_Skurl);
        creature->SetUp(0, 1, 0, &at);
        creature->Pause();
        round.harness.skurls->bodies.push_back(HuxPtr<BaseEntity>(creature.Get()));
        for (uint32_t team = 0; team < 2; ++team)
            for (uint32_t equip : {kShotgun, kJetpack})
            {
                logic().SetAmmo(team, equip, kHeldAmmo);
                logic().SetDelay(team, equip, kHeldDelay);
                logic().ClearEquipChanged(team, equip);
            }
    }
    ~InventoryRound() { CreatureTesting::ClearTeams(); }
    TeamLogic& logic() { return round.harness.teamLogic; }

    PhysicsTestKit::PhysicsRound round;
    HuxPtr<Skurl> creature;
};

TEST(ES_AlterInventoryTest, EachOperationChangesTheNamedTeamsAmmoAndDelayWithinWhatTheInventoryHolds)
{
    struct Case
    {
        const char* what;
        uint32_t id;
        int32_t equip;
        int32_t operation;
        int32_t ammo;
        int32_t delay;
        // Of the edited row of team 1, and whether team 0's stayed as it was.
        uint8_t wantAmmo;
        uint8_t wantDelay;
    };
    const Case cases[] = {
        {"set 3, delay kept", TeamId(2), 6, 0, 3, -1, 3, kHeldDelay},
        {"set both", TeamId(2), 6, 0, 1, 4, 1, 4},
        {"divide by 0", TeamId(2), 6, 4, 0, -1, kHeldAmmo, kHeldDelay},
        {"divide by 2", TeamId(2), 6, 4, 2, 2, 2, 1},
        {"subtract below 0", TeamId(2), 6, 2, 7, 9, 0, 0},
        {"set 12 is capped", TeamId(2), 6, 0, 12, -1, 9, kHeldDelay},
        {"set 255 is infinite", TeamId(2), 6, 0, 255, -1, 255, kHeldDelay},
        {"add 256 is capped, not wrapped", TeamId(2), 6, 1, 256, 256, 9, 255},
        {"multiply by the largest", TeamId(2), 6, 3, INT_MAX, INT_MAX, 9, 255},
        {"add a negative", TeamId(2), 6, 1, -3, -2, 2, 0},
        {"an unknown operation keeps", TeamId(2), 6, 9, 1, 1, kHeldAmmo, kHeldDelay},
        {"a utility", TeamId(2), 8, 1, 1, -1, kHeldAmmo + 1, kHeldDelay},
        {"by its creature", CreatureId(1), 6, 1, 2, 1, kHeldAmmo + 2, kHeldDelay + 1},
        {"the Nothing row", TeamId(2), 51, 0, 3, 3, kHeldAmmo, kHeldDelay},
        {"equipment 0", TeamId(2), 0, 0, 3, 3, kHeldAmmo, kHeldDelay},
        {"equipment 200", TeamId(2), 200, 0, 3, 3, kHeldAmmo, kHeldDelay},
        {"team index 9", TeamId(9), 6, 0, 3, 3, kHeldAmmo, kHeldDelay},
        {"team index 0", TeamId(0), 6, 0, 3, 3, kHeldAmmo, kHeldDelay},
        {"a missing creature", CreatureId(5), 6, 0, 3, 3, kHeldAmmo, kHeldDelay},
        {"a crate's id", XID(13019, 2).GetFull(), 6, 0, 3, 3, kHeldAmmo, kHeldDelay},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        InventoryRound r;
        const uint32_t equip = c.equip == 8 ? kJetpack : kShotgun;
        auto action = Make(ES_AvatarRegistrySystem::kType_Actor, 6,
                           {{"Equip", "EquipEnum", std::to_string(c.equip)},
                            {"TeamID", "XID", std::to_string(c.id)},
                            {"Operation", "InventoryOperation", std::to_string(c.operation)},
                            {"Ammo", "int32", std::to_string(c.ammo)},
                            {"Delay", "int32", std::to_string(c.delay)}});
        ASSERT_TRUE(action->Run());
        EXPECT_EQ(int(r.logic().GetAmmo(1, equip)), int(c.wantAmmo));
        EXPECT_EQ(int(r.logic().GetDelay(1, equip)), int(c.wantDelay));
        EXPECT_EQ(int(r.logic().GetAmmo(0, equip)), int(kHeldAmmo)) << "the other team's row";
        EXPECT_EQ(int(r.logic().GetDelay(0, equip)), int(kHeldDelay));
    }
}

// Team id index 1 is the first team; a change marks the row for the inventory's view.
TEST(ES_AlterInventoryTest, TheFirstTeamIsIndexOneAndAnEditedRowIsMarkedChanged)
{
    InventoryRound r;
    auto action = Make(ES_AvatarRegistrySystem::kType_Actor, 6,
                       {{"Equip", "EquipEnum", "6"}, {"TeamID", "XID", std::to_string(TeamId(1))},
                        {"Ammo", "int32", "-1"}, {"Delay", "int32", "7"}});
    ASSERT_TRUE(action->Run());
    EXPECT_EQ(int(r.logic().GetDelay(0, kShotgun)), 7);
    EXPECT_EQ(int(r.logic().GetAmmo(0, kShotgun)), int(kHeldAmmo));
    EXPECT_TRUE(r.logic().IsEquipChanged(0, kShotgun));
    EXPECT_FALSE(r.logic().IsEquipChanged(1, kShotgun));
}
} // namespace
