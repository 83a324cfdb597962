// The gadget manager where its figures come from elsewhere: the match's rule that weapons keep
// the turn going, a snapshot block holding figures outside the tables, and a selection of an
// equipment with no gadget.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GadgetFixture.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Match/MatchSpec.h"

using namespace GadgetTesting;

namespace
{
// The match's weapons-end-the-turn rule for one test, put back after it.
struct KeepTurnAfterWeapons
{
    explicit KeepTurnAfterWeapons(bool on) { Set(on); }
    ~KeepTurnAfterWeapons() { Set(false); }
    static void Set(bool on)
    {
        MatchSpec::BeginEdit();
        MatchSpec::SetDisableWeaponsEndTurn(on);
        MatchSpec::Validate();
        MatchSpec::EndEdit();
    }
};

struct GadgetManProbe : public ::testing::Test
{
    GadgetRound round;
    GadgetMan& man = *round.gadgets;
    ControlState control = GadgetRound::Standing();
    const uint32_t grenade = GetEquipIndex("Grenade");
};
} // namespace

// When the match keeps the turn going after a weapon, vehicle weapons and static guns come back
// at once, whatever the team; anything else still needs a team with ammunition.
TEST_F(GadgetManProbe, WithoutTheWeaponsTurnEndVehicleWeaponsAndStaticGunsComeBack)
{
    struct Row
    {
        const char* what;
        uint32_t equip;
        int32_t team;
        uint8_t ammo;
        bool reselected;
    } rows[] = {
        {"vehicle weapon, no team, no ammunition", 68, -1, 0, true},
        {"static gun, no team, no ammunition", 73, -1, 0, true},
        {"grenade, no team", grenade, -1, 3, false},
        {"grenade, none left", grenade, 0, 0, false},
        {"grenade, ammunition left", grenade, 0, 3, true},
    };
    const KeepTurnAfterWeapons keep(true);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        man.OnTurnEnding();
        round.turn->SetWeaponChangeAllowed(true);
        round.harness.teamLogic.SetAmmo(0, row.equip, row.ammo);
        ASSERT_TRUE(man.SelectEquip(int32_t(row.equip), &control));
        const uint32_t kind = man.GetCurrentGadgetKind();
        ASSERT_NE(kind, 0u);
        ControlState asking = control;
        asking.teamIndex = row.team;
        man.ReselectKind(asking, kind, true);
        EXPECT_EQ(man.GetCurrentGadgetKind(), row.reselected ? kind : 0u);
        EXPECT_EQ(man.GetCurrentEquip(), row.reselected ? int32_t(row.equip) : 50);
    }
}

// A snapshot from a replay or a peer is outside input: figures past the tables must leave the
// manager answering nothing rather than reading past its arrays.
TEST_F(GadgetManProbe, ABlockWithFiguresOutsideTheTablesLeavesNoGadgetCurrent)
{
    ASSERT_TRUE(man.SelectEquip(int32_t(grenade), &control));
    const uint32_t size = man.GetSnapshotSize(0);
    std::vector<uint8_t> saved(size);
    ASSERT_EQ(man.SaveSnapshot(saved.data()), size);
    const uint32_t kind = 200;
    const int32_t equip = 500;
    const int32_t requested = -7;
    std::memcpy(saved.data(), &kind, 4);
    std::memcpy(saved.data() + 4, &equip, 4);
    std::memcpy(saved.data() + 8, &requested, 4);
    ASSERT_EQ(man.LoadSnapshot(saved.data()), size);
    man.PostSnapshotLoad();
    EXPECT_EQ(man.GetCurrentGadget(), nullptr);
    EXPECT_EQ(man.GetUsedGadget(), nullptr);
    EXPECT_FALSE(man.IsCurrentGadgetActive());
    EXPECT_FALSE(man.HasChainedEquip());
    EXPECT_EQ(man.GetCurrentGadgetOwner(), -1);
    EXPECT_EQ(man.GetShotsRemaining(), 1);
    EXPECT_FALSE(man.SetInputValue(0, 1.0f));
    EXPECT_EQ(man.GetCurrentAimHelper(), nullptr) << "no helper of an equipment past the table";
    EXPECT_TRUE(man.IsCurrentPayloadReady());
    man.UpdateControl(control);
    man.OnTurnEnding();
    round.turn->SetWeaponChangeAllowed(true);
    EXPECT_TRUE(man.SelectEquip(int32_t(grenade), &control)) << "a fresh selection still works";
    EXPECT_EQ(man.GetCurrentGadgetKind(), 1u);
    EXPECT_EQ(man.GetCurrentAimHelper(), man.GetAimHelper(grenade));
}

// "Nothing" has kind 0: the gadget in use is put away, but the aim helper stays as it was.
TEST_F(GadgetManProbe, SelectingNothingPutsTheGadgetAwayAndKeepsTheAimHelper)
{
    ASSERT_TRUE(man.SelectEquip(int32_t(grenade), &control));
    BaseGadget* gadget = man.GetCurrentGadget();
    ASSERT_NE(gadget, nullptr);
    ASSERT_TRUE(man.SelectEquip(int32_t(kEquip_Nothing), &control));
    EXPECT_EQ(man.GetCurrentGadgetKind(), 0u);
    EXPECT_EQ(man.GetCurrentEquip(), int32_t(kEquip_Nothing));
    EXPECT_EQ(man.GetRequestedEquip(), int32_t(kEquip_Nothing));
    EXPECT_FALSE(gadget->IsInUse());
    EXPECT_EQ(man.GetCurrentAimHelper(), man.GetAimHelper(grenade));
}
