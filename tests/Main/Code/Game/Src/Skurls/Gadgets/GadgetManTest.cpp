// The gadget manager on the round's harness: what it makes and in which order, which equipment
// it selects, chains or refuses, its hand-over, deselect and re-equip handling, re-selection by
// ammunition, the melee reach, the auto-select wish and its 20-byte block.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "GadgetFixture.h"
#include "Skurls/Creature/SkurlSelectHelper.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/FuseTimeHelper.h"
#include "Skurls/Gadgets/GadgetKinds.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Snapshot/SnapshotBlock.h"
#include "Skurls/TaskTree/CreateTask.h"

using namespace GadgetTesting;

namespace
{
uint32_t Equip(const char* name)
{
    const uint32_t index = GetEquipIndex(name);
    EXPECT_LT(index, kEquipCount) << name;
    return index;
}

// Definitions put in the equipment table for one test and taken out after it. It holds a load
// of the equipment for its life: the first load empties the table, so a manager made after the
// definitions are put in must find a load held and nest its own.
struct Definitions
{
    Definitions() { LoadEquipDefinitions(); }
    // The rows that Set has filled, kept so that the destructor empties these and leaves the rest
    // of the table alone.
    std::vector<uint32_t> rows;
    void Set(const char* name, const std::string& gadget)
    {
        rows.push_back(Equip(name));
        SetEquipDefinition(rows.back(), Definition(gadget).Get());
    }
    ~Definitions()
    {
        // The rows are emptied while the load is still held; a definition left behind could reach
        // whatever reads the table next in the same process.
        for (uint32_t row : rows)
            SetEquipDefinition(row, nullptr);
        UnloadEquipDefinitions();
    }
};

const char* ClassName(TaskObject* task)
{
    return SnapshotClassName(task->GetClass());
}

bool IsPaused(TaskObject* task)
{
    return (task->GetFlags() & kTaskFlag_Running) == 0;
}

// Members are initialised in the order they are written, so round must stay above man, which is
// bound to the manager inside it. Definitions that a test body puts in come after that manager was
// made; a test that needs them in the table first has to build its own round.
struct GadgetManTest : public ::testing::Test
{
    GadgetRound round;
    GadgetMan& man = *round.gadgets;
    ControlState control = GadgetRound::Standing();
    const uint32_t rope = Equip("NinjaRope");
    const uint32_t grenade = Equip("Grenade");
    const uint32_t bazooka = Equip("Bazooka");

    // Team 0 gets three grenades because going back to a kind depends on the team's ammunition;
    // with none left the manager drops to kind 0 instead.
    GadgetManTest() { round.harness.teamLogic.SetAmmo(0, grenade, 3); }
    // Null while the manager is at kind 0, so a test must select something before it calls through
    // the result.
    BaseGadget* Current() { return man.GetCurrentGadget(); }
};
} // namespace

TEST_F(GadgetManTest, ItMakesItsHelpersThenOneGadgetPerKindInTheirOrderAllPausedAndLinked)
{
    std::vector<TaskObject*> children;
    for (TaskObject* child = man.GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        children.push_back(child);
    // The indices below rest on this layout: 0 the target helper, 1 the fuse helper, 2 to 79 an
    // aim helper per equipment, 80 the select helper, 81 to 110 the gadgets. The aim helper of
    // equipment 50, say, is child 52. The count is asserted first, as the reads would otherwise
    // run past the end of the vector.
    ASSERT_EQ(children.size(), 2u + 78u + 1u + 30u);
    EXPECT_NE(std::string(ClassName(children[0])).find("TargetHelper"), std::string::npos) << "the harness's own";
    EXPECT_STREQ(ClassName(children[1]), "FuseTimeHelper");
    for (uint32_t equip = 0; equip < 78; ++equip)
    {
        EXPECT_STREQ(ClassName(children[2 + equip]), "AimAngleHelper");
        EXPECT_EQ(children[2 + equip], static_cast<TaskObject*>(man.GetAimHelper(equip)));
        EXPECT_TRUE(IsPaused(children[2 + equip])) << equip;
    }
    EXPECT_EQ(children[80], static_cast<TaskObject*>(man.GetSelectHelper())) << "the real world's selection";

    // Indexed by kind, not by the order of making. Kinds 7 and 21 share a class, as do 5 and 22,
    // so a class name alone does not tell which gadget is meant.
    const char* const kClasses[30] = {
        "NullGadget",        "ProjectileGadget",    "TossGadget",          "BombDropGadget",
        "HomingGadget",      "JetPackGadget",       "NinjaRopeGadget",     "ParachuteGadget",
        "PunchGadget",       "FirePunchGadget",     "BlowTorchGadget",     "DirectFireGadget",
        "TimedDirectFireGadget", "SkipGoGadget",    "SkurlSelectGadget",   "MechSlamGadget",
        "TeleportGadget",    "RandomStrikeGadget",  "MagnetTossGadget",    "GirderGadget",
        "LaserStrikeGadget", "ParachuteGadget",     "JetPackGadget",       "KamikazeGadget",
        "MultiTossGadget",   "BulletStrikeGadget",  "TetheredProjectileGadget", "DelayedBombDropGadget",
        "MagneticDroneGadget", "VehicleDrillGadget"};
    // The order of making departs from the kinds in two places: 3 and 4 come before 1 and 2, and
    // 27 comes before 26. So child 82 is kind 3, a BombDropGadget, and child 84 is kind 1, a
    // ProjectileGadget.
    const uint32_t kOrder[30] = {0, 3, 4, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                                 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 26, 28, 29};
    for (uint32_t i = 0; i < 30; ++i)
    {
        const uint32_t kind = kOrder[i];
        BaseGadget* gadget = man.GetGadget(kind);
        ASSERT_NE(gadget, nullptr) << kind;
        EXPECT_EQ(children[81 + i], static_cast<TaskObject*>(gadget)) << "kind " << kind << " at " << i;
        EXPECT_STREQ(ClassName(gadget), kClasses[kind]) << kind;
        EXPECT_TRUE(IsPaused(gadget)) << kind;
        EXPECT_EQ(gadget->GetTargetHelper(), man.GetTargetHelper());
        EXPECT_EQ(gadget->GetFuseHelper(), man.GetFuseHelper());
        EXPECT_EQ(gadget->GetSelectHelper(), man.GetSelectHelper());
    }
    EXPECT_NE(man.GetGadget(7), man.GetGadget(21)) << "two parachutes";
    EXPECT_NE(man.GetGadget(5), man.GetGadget(22)) << "two jet packs";
    // Kind 0 together with equipment 50 is how the manager says that nothing is selected. The null
    // gadget exists and answers for it, yet GetCurrentGadget returns null, so callers have to test
    // the pointer.
    EXPECT_EQ(man.GetCurrentGadgetKind(), 0u);
    EXPECT_EQ(man.GetCurrentEquip(), 50);
    EXPECT_EQ(man.GetRequestedEquip(), 50);
    EXPECT_EQ(man.GetCurrentGadget(), nullptr);
    EXPECT_EQ(man.GetShotsRemaining(), 1) << "the null gadget's answer";
    EXPECT_FALSE(man.SetInputValue(0, 1.0f)) << "kind 0 takes no input";
}

// Indices from input, replays and peers: refused whole.
TEST_F(GadgetManTest, AnIndexOutsideTheTableIsRefusedAndChangesNothing)
{
    // A valid selection comes first so that the block holds something to lose; from the empty
    // state, a refusal that reset everything would go unnoticed.
    ASSERT_TRUE(man.SelectEquip(int32_t(grenade), &control));
    const GadgetMan::Block before = man.GetBlock();
    // One below the range, the first index past the 78 equipments, and one well beyond.
    for (int32_t equip : {-1, 78, 200})
    {
        EXPECT_FALSE(man.SelectEquip(equip, &control)) << equip;
        EXPECT_EQ(std::memcmp(&before, &man.GetBlock(), sizeof(before)), 0) << equip;
        EXPECT_EQ(man.GetAimHelperFor(equip), nullptr) << equip;
    }
    EXPECT_EQ(man.GetCurrentAimHelper(), man.GetAimHelper(grenade));
}

// A payload manager whose grenades are still flying.
class BusyGrenades : public PayloadMan
{
public:
    // Only the payload kind of equipment 1 is reported as not ready, so a refusal cannot come from
    // another kind.
    bool IsPayloadKindReady(uint32_t kind) override { return kind != GetEquipPayloadKind(1); }
};

TEST_F(GadgetManTest, SelectingFollowsTheTurnTheChainAndTheKindOfTheNewEquipment)
{
    Definitions definitions;
    definitions.Set("NinjaRope", "Chaining = { Grenade = 1; TankGun = 1; }");
    const uint32_t vehicleGun = 68;
    const uint32_t staticGun = 73;
    struct Row
    {
        const char* what;
        // When this is false, used and chainingAllowed are not applied, and the row starts from
        // kind 0, or from the grenade if payloadsBusy is set.
        bool ropeCurrent;
        bool used;
        bool chainingAllowed;
        uint32_t equip;
        bool ownerReady; // status bit 8
        bool weaponChange;
        bool payloadsBusy;
        bool answer;
        // Compared only when the selection is accepted; a refused row must keep the kind it had
        // before the call. In a chained row this is 6, as the rope stays the current gadget and
        // carries the new equipment.
        uint32_t kind;
        bool chained;
    } rows[] = {
        {"nothing current", false, false, false, grenade, true, true, false, true, 1, false},
        {"listed, chaining allowed", true, false, true, grenade, true, true, false, true, 6, true},
        {"listed, chaining allowed, rope used", true, true, true, grenade, true, true, false, true, 6, true},
        {"unlisted, rope unused", true, false, true, bazooka, true, true, false, true, 1, false},
        {"unlisted, rope used: the rope says no", true, true, true, bazooka, true, true, false, false, 6, false},
        {"listed, chaining not allowed, rope used", true, true, false, grenade, true, true, false, false, 6, false},
        {"a vehicle weapon never chains", true, true, true, vehicleGun, true, true, false, true,
         GetEquipGadgetKind(vehicleGun), false},
        {"weapon deployed this turn", false, false, false, grenade, false, false, false, false, 0, false},
        {"deployed, static gun, owner ready", false, false, false, staticGun, true, false, false, false, 0, false},
        {"deployed, static gun, owner busy", false, false, false, staticGun, false, false, false, true,
         GetEquipGadgetKind(staticGun), false},
        {"the last request's payload flies", false, false, false, grenade, true, true, true, false, 1, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Each row starts from kind 0, with changes allowed while its starting state is built.
        // Without that, a row following one that forbids weapon changes could not select its rope
        // or grenade.
        man.OnTurnEnding();
        round.turn->SetWeaponChangeAllowed(true);
        if (row.ropeCurrent)
        {
            ASSERT_TRUE(man.SelectEquip(int32_t(rope), &control));
            Current()->SetChainingAllowed(row.chainingAllowed);
            if (row.used)
                Current()->RecordDeployment();
        }
        HuxPtr<BusyGrenades> busy;
        if (row.payloadsBusy)
        {
            // The grenade is requested while nothing is flying, and so accepted. Only then does
            // the busy payload manager appear, and the second request for the same equipment is
            // the one refused.
            ASSERT_TRUE(man.SelectEquip(int32_t(grenade), &control));
            busy = new BusyGrenades;
        }
        round.turn->SetWeaponChangeAllowed(row.weaponChange);
        // A copy, so that the status bit set for this row does not carry over to the next.
        ControlState asking = control;
        asking.SetStatus(8, row.ownerReady);
        const uint32_t kindBefore = man.GetCurrentGadgetKind();
        EXPECT_EQ(man.SelectEquip(int32_t(row.equip), &asking), row.answer);
        EXPECT_EQ(man.GetCurrentGadgetKind(), row.answer ? row.kind : kindBefore);
        const bool chained = Current() != nullptr && Current()->GetChainedEquipIndex() == row.equip;
        EXPECT_EQ(chained, row.chained);
        if (row.answer)
        {
            // Both follow the new equipment even when it was only chained: with the rope still
            // current at kind 6, the request is the grenade and so is the aim helper.
            EXPECT_EQ(man.GetRequestedEquip(), int32_t(row.equip));
            EXPECT_EQ(man.GetCurrentAimHelper(), man.GetAimHelper(row.equip));
        }
    }
}

TEST_F(GadgetManTest, AComputerPlayersReselectOfTheCurrentEquipmentKeepsTheGadgetsCounters)
{
    HuxPtr<TaskObject> made = CreateTaskOfKind(CLSID_GadgetMan, GadgetMan::GetStaticClass(), "test", "manager");
    ASSERT_TRUE(made);
    GadgetMan* simulated = static_cast<GadgetMan*>(made.Get());
    // The index has to be set before Initialise, which goes by it when it makes the helpers: the
    // target helper gets the same index, and no select helper is made.
    simulated->SetSimulationIndex(0);
    simulated->Initialise();
    EXPECT_EQ(simulated->GetSelectHelper(), nullptr) << "no selection in a simulation";
    EXPECT_EQ(simulated->GetTargetHelper()->GetSimulationIndex(), 0);
    ASSERT_TRUE(simulated->SelectEquip(int32_t(grenade), nullptr));
    BaseGadget* gadget = simulated->GetCurrentGadget();
    // One recorded deployment serves as the trace: the count survives a reselect that leaves the
    // set-up alone and is back at 0 after a new set-up.
    gadget->RecordDeployment();
    ASSERT_EQ(gadget->GetUseCount(), 1u);
    ASSERT_TRUE(simulated->SelectEquip(int32_t(grenade), nullptr));
    EXPECT_EQ(gadget->GetUseCount(), 1u) << "not set up again";
    EXPECT_TRUE(gadget->IsInUse()) << "but equipped again";
    // The grenade and the bazooka are both kind 1, so the same gadget object is set up for the
    // bazooka and then for the grenade again. The pointer taken above therefore stays the right
    // one to ask.
    ASSERT_TRUE(simulated->SelectEquip(int32_t(bazooka), nullptr));
    ASSERT_TRUE(simulated->SelectEquip(int32_t(grenade), nullptr));
    EXPECT_EQ(gadget->GetUseCount(), 0u) << "another equipment: set up afresh";
}

TEST_F(GadgetManTest, AHandOverMakesTheChainedGadgetCurrentWithItsAimHelper)
{
    Definitions definitions;
    definitions.Set("NinjaRope", "Chaining = { Grenade = 1; }");
    // Only a child that can carry chains itself stands on its own once handed over.
    definitions.Set("Grenade", "Chaining = { Bazooka = 1; }");
    ASSERT_TRUE(man.SelectEquip(int32_t(rope), &control));
    BaseGadget* ropeGadget = Current();
    ropeGadget->SetChainingAllowed(true);
    ASSERT_TRUE(man.SelectEquip(int32_t(grenade), &control));
    EXPECT_EQ(man.GetCurrentGadgetKind(), 6u) << "the rope stays current";
    EXPECT_TRUE(man.HasChainedEquip());
    EXPECT_EQ(man.GetCurrentAimHelper(), man.GetAimHelper(grenade));

    ropeGadget->SetChainingAllowed(false); // let go of the rope
    // The hand-over is looked for after this control step, which finds the permission withdrawn
    // and moves the current kind from 6 to 1.
    man.UpdateControl(control);
    EXPECT_EQ(man.GetCurrentGadgetKind(), 1u);
    EXPECT_EQ(man.GetCurrentEquip(), int32_t(grenade));
    EXPECT_TRUE(Current()->IsInUse()) << "the grenade stays equipped";
    EXPECT_FALSE(ropeGadget->IsInUse());
    EXPECT_EQ(man.GetCurrentAimHelper(), man.GetAimHelper(grenade));
    EXPECT_EQ(Current()->GetAimHelper(), man.GetAimHelper(grenade));
}

TEST_F(GadgetManTest, ADeselectReselectsTheChainedKindUnlessTheTurnRetreats)
{
    for (bool retreating : {false, true})
    {
        SCOPED_TRACE(retreating ? "in retreat" : "in the turn");
        Definitions definitions;
        definitions.Set("NinjaRope", "OnCompletion = \"Deselect\"; Chaining = { Grenade = 1; }");
        man.OnTurnEnding();
        round.turn->SetWeaponChangeAllowed(true);
        // The retreat does not stop the two selections below, which must succeed in both passes;
        // it bears only on what the deselect falls back to.
        round.turn->SetRetreatRequested(retreating);
        ASSERT_TRUE(man.SelectEquip(int32_t(rope), &control));
        Current()->SetChainingAllowed(true);
        ASSERT_TRUE(man.SelectEquip(int32_t(grenade), &control));
        man.GetGadget(6)->OnCompletion();
        ASSERT_TRUE(man.GetGadget(6)->IsDeselectRequested());
        man.UpdateControl(control);
        // In the turn the chained grenade is taken up as kind 1, team 0 still having its three. In
        // retreat nothing is taken up, and the manager ends at kind 0 with equipment 50.
        EXPECT_EQ(man.GetCurrentGadgetKind(), retreating ? 0u : 1u);
        EXPECT_FALSE(man.GetGadget(6)->IsInUse());
        if (retreating)
            EXPECT_EQ(man.GetCurrentEquip(), 50);
        else
            EXPECT_FALSE(control.TestGadgetFlag(5)) << "re-selected without a new set-up mark";
    }
}

TEST_F(GadgetManTest, AReequipWaitsInTheAirUnlessTheGadgetAllowsIt)
{
    for (bool allowed : {false, true})
    {
        SCOPED_TRACE(allowed ? "allowed off the ground" : "waits for the ground");
        Definitions definitions;
        definitions.Set("Grenade", std::string("OnCompletion = \"Reequip\"; AllowReEquipWhenOffGround = ") +
                                       (allowed ? "true;" : "false;"));
        man.OnTurnEnding();
        round.turn->SetWeaponChangeAllowed(true);
        ASSERT_TRUE(man.SelectEquip(int32_t(grenade), &control));
        Current()->OnCompletion();
        ControlState air = control;
        // Status bit 0 cleared puts the owner off the ground. Flag 5 is cleared by hand, so that
        // finding it set afterwards shows that this UpdateControl set it.
        air.SetStatus(0, false);
        air.SetGadgetFlag(5, false);
        man.UpdateControl(air);
        EXPECT_EQ(man.GetCurrentGadgetKind(), 1u);
        // The results go together. A waiting request stays raised, with the flag down and the
        // gadget out of use; an allowed one is used up, raises the flag and puts the gadget back
        // in use. The kind is 1 either way.
        EXPECT_EQ(Current()->IsReequipRequested(), !allowed) << "still waiting";
        EXPECT_EQ(air.TestGadgetFlag(5), allowed) << "set up again";
        EXPECT_EQ(Current()->IsInUse(), allowed);
    }
}

TEST_F(GadgetManTest, ReselectingAKindTakesAmmunitionAndTeamIntoAccount)
{
    struct Row
    {
        const char* what;
        uint8_t ammo;
        int32_t team;
        uint32_t kind;
        // A delay above 0 refuses the kind whatever the ammunition, unlimited included. Rows that
        // leave it out get 0, which also wipes the delay an earlier row wrote to the team.
        uint8_t delay = 0;
    } rows[] = {
        {"ammunition left", 3, 0, 1},
        {"none left", 0, 0, 0},
        {"unlimited", 255, 0, 1},
        {"no team", 3, -1, 0},
        {"still delayed", 3, 0, 0, 2},
        {"unlimited, still delayed", 255, 0, 0, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        man.OnTurnEnding();
        round.turn->SetWeaponChangeAllowed(true);
        ASSERT_TRUE(man.SelectEquip(int32_t(grenade), &control));
        // Ammunition and delay are written after the selection, so that a row with none left still
        // starts with the grenade current and it is ReselectKind that meets the refusal.
        round.harness.teamLogic.SetAmmo(0, grenade, row.ammo);
        round.harness.teamLogic.GetBlockForTest().teams[0].delay[grenade] = row.delay;
        ControlState asking = control;
        asking.teamIndex = row.team;
        man.ReselectKind(asking, 1, true);
        EXPECT_EQ(man.GetCurrentGadgetKind(), row.kind);
        // A refusal does not leave the old gadget in place: the manager drops to nothing selected,
        // and the flag is down.
        EXPECT_EQ(man.GetCurrentEquip(), row.kind != 0 ? int32_t(grenade) : 50);
        EXPECT_EQ(asking.TestGadgetFlag(5), row.kind != 0);
    }
}

TEST_F(GadgetManTest, TheTurnsEndPutsTheGadgetAwayAndForgetsTheAimHelper)
{
    ASSERT_TRUE(man.SelectEquip(int32_t(grenade), &control));
    BaseGadget* gadget = Current();
    // Kept from before the turn's end, because the manager forgets its aim helper there and the
    // test still has to see that it was paused.
    AimAngleHelper* aim = man.GetCurrentAimHelper();
    ASSERT_NE(aim, nullptr);
    EXPECT_FALSE(IsPaused(aim));
    man.OnTurnEnding();
    EXPECT_EQ(man.GetCurrentGadgetKind(), 0u);
    EXPECT_EQ(man.GetCurrentEquip(), 50);
    EXPECT_EQ(man.GetCurrentAimHelper(), nullptr);
    EXPECT_TRUE(IsPaused(aim));
    EXPECT_FALSE(gadget->IsInUse());
    man.OnTurnEnding(); // kind 0: only the null gadget's cancel
    EXPECT_EQ(man.GetCurrentGadgetKind(), 0u);
}

TEST(GadgetManReachTest, TheMeleeReachIgnoresEveryOtherGadget)
{
    // Declared first, the definitions are in the table before the round makes its manager and are
    // taken out only after the round has gone.
    Definitions definitions;
    definitions.Set("BaseballBat", "TargetOffset = { x = -10; y = 4; } TargetSize = { x = 6; y = 20; }");
    definitions.Set("Prod", "TargetOffset = { x = 12; y = 0; }"); // no size: not counted
    // If it counted, this would give 100 + 100 = 200 and hide the other figures.
    definitions.Set("Bazooka", "TargetOffset = { x = 100; y = 100; } TargetSize = { x = 100; y = 100; }");
    GadgetRound round;
    EXPECT_EQ(round.gadgets->GetMaxTargetExtent(), 24.0f) << "|4| + 20 beats |-10| + 6";
    definitions.Set("FirePunch", "TargetOffset = { x = 30; y = 0; } TargetSize = { x = 5; y = 5; }");
    // A second manager is made because the definition came after the first. Its reach is the new
    // largest, 30 + 5 = 35 across.
    HuxPtr<GadgetMan> again = round.harness.Attach<GadgetMan>(CLSID_GadgetMan);
    EXPECT_EQ(again->GetMaxTargetExtent(), 35.0f);
}

TEST(GadgetManAutoSelectTest, MatchTypeOneAutoSelectsEverythingElseTheDefinitionDecides)
{
    Definitions definitions;
    definitions.Set("Grenade", "AutoSelectNextTurn = true;");
    definitions.Set("Bazooka", "AutoSelectNextTurn = false;");
    GadgetRound round;
    MatchSpec::BeginEdit();
    MatchSpec::SetMatchType(0);
    MatchSpec::EndEdit();
    EXPECT_TRUE(round.gadgets->IsAutoSelectNextTurn(int32_t(Equip("Grenade"))));
    EXPECT_FALSE(round.gadgets->IsAutoSelectNextTurn(int32_t(Equip("Bazooka"))));
    EXPECT_FALSE(round.gadgets->IsAutoSelectNextTurn(int32_t(Equip("Mine")))) << "missing";
    EXPECT_FALSE(round.gadgets->IsAutoSelectNextTurn(78));
    MatchSpec::BeginEdit();
    MatchSpec::SetMatchType(1);
    MatchSpec::EndEdit();
    for (int32_t equip : {0, 17, 50, 77})
        EXPECT_TRUE(round.gadgets->IsAutoSelectNextTurn(equip)) << equip;
}

TEST_F(GadgetManTest, TheBlockIsTwentyBytesRoundTripsAndRebindsTheAimHelper)
{
    ASSERT_TRUE(man.SelectEquip(int32_t(grenade), &control));
    // Raises the knockout mark, so that its field is not 0 in the saved bytes and the load has
    // something to restore.
    man.OnKnockoutCycle();
    const uint32_t size = man.GetSnapshotSize(0);
    // The qualified name calls the base's own version instead of the override, which gives the
    // part of the size that is not the manager's block.
    const uint32_t base = static_cast<TaskObject&>(man).TaskObject::GetSnapshotSize(0);
    EXPECT_EQ(size, 20u + base);
    std::vector<uint8_t> saved(size);
    ASSERT_EQ(man.SaveSnapshot(saved.data()), size);
    uint32_t fields[5];
    // The manager's block stands first in the saved bytes, so the first five words are its fields.
    std::memcpy(fields, saved.data(), sizeof(fields));
    EXPECT_EQ(fields[0], 1u) << "kind";
    EXPECT_EQ(fields[1], grenade) << "equipment";
    EXPECT_EQ(fields[2], grenade) << "requested";
    EXPECT_EQ(fields[3] & 0xFFu, 1u) << "knockout mark";
    EXPECT_EQ(fields[4], man.GetEquipSerial());
    const XString described = man.DescribeSnapshot();

    // Clears the kind, the equipment and the aim helper, so that what is found after the load
    // comes from the bytes.
    man.OnTurnEnding();
    ASSERT_EQ(man.LoadSnapshot(saved.data()), size);
    // The aim helper is not among the five fields. Once both calls are through it must have been
    // found again from the saved equipment and set running.
    man.PostSnapshotLoad();
    EXPECT_EQ(man.GetCurrentGadgetKind(), 1u);
    EXPECT_EQ(man.GetCurrentEquip(), int32_t(grenade));
    EXPECT_TRUE(man.IsKnockoutMarked());
    EXPECT_EQ(man.GetCurrentAimHelper(), man.GetAimHelper(grenade));
    EXPECT_FALSE(IsPaused(man.GetAimHelper(grenade)));
    EXPECT_STREQ(static_cast<const char*>(man.DescribeSnapshot()), static_cast<const char*>(described));
    char checksum[16];
    // The checksum is taken after the load but looked for in the text described before it, so a
    // match also shows that the restored state sums to the same value. The text needs ten
    // characters and its terminator, within the 16.
    std::snprintf(checksum, sizeof(checksum), " %08x ", man.GetSnapshotChecksum());
    EXPECT_NE(std::string(static_cast<const char*>(described)).find(checksum), std::string::npos);
}

TEST_F(GadgetManTest, TheSelectionForwardersAnswerTheHelperOrNothing)
{
    SkurlSelectHelper* select = man.GetSelectHelper();
    ASSERT_NE(select, nullptr);
    man.SetSkurlSelectEnabled(true);
    // Enabling works on the two lowest bits together; both come and go.
    EXPECT_EQ(select->GetModeFlags() & 3u, 3u);
    man.SetSkurlSelectEnabled(false);
    EXPECT_EQ(select->GetModeFlags() & 3u, 0u);
    man.BeginSkurlSelectImmediate(0, 1);
    EXPECT_EQ(select->GetModeFlags() & 1u, 0u) << "bit 0 put back";
    EXPECT_EQ(select->GetTeam(), 0);
    EXPECT_EQ(select->GetMember(), 1);
    man.EndSkurlSelect();
    EXPECT_FALSE(man.IsSelectingSkurl());
    EXPECT_EQ(man.GetSelectedSkurl(), nullptr);
}
