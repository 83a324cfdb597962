// A gadget's use as the round drives it: the completion's requests and turn flags, chaining a
// second gadget, what a use records (or, for "Nothing", does not), and the per-frame control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GadgetFixture.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/Sound/BaseSound.h"
#include "XApp/HuxAppCreate.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/TaskTree/TrackedKeys.h"

namespace
{
using namespace GadgetTesting;
using CreatureTesting::TestCreature;

// The fire punch, served by gadget kind 9.
constexpr uint32_t kChildEquip = 10;
// StartChainedGadget looks for the child in this slot of the gadget table when given kChildEquip.
// The two constants must keep matching, or the rig's child would sit in a slot that is not
// consulted.
constexpr uint32_t kChildKind = 9;

// A parent gadget that may carry a chained one of kind 9.
struct ChainRig
{
    // The definition is registered under kChildEquip for as long as the rig lives, since starting
    // the chain sets the child up from it. Parent and child share one table, so a child can start
    // a chain too.
    explicit ChainRig(GadgetRound& round, const std::string& childKeys = "DeploymentLimit = 1;")
    {
        parent = round.MakeGadget();
        child = round.MakeGadget();
        table[kChildKind] = child.Get();
        parent->SetGadgetTable(table);
        child->SetGadgetTable(table);
        SetEquipDefinition(kChildEquip, Definition(childKeys).Get());
    }
    // The definition table outlives the rig, so the entry is removed here. Two rigs must not
    // overlap in time: the first to go would take away the definition that the other still uses.
    ~ChainRig() { SetEquipDefinition(kChildEquip, nullptr); }
    // A copy would clear the shared definition a second time, and its gadgets would still look
    // into the first rig's table.
    ChainRig(const ChainRig&) = delete;
    ChainRig& operator=(const ChainRig&) = delete;

    HuxPtr<BaseGadget> parent;
    HuxPtr<BaseGadget> child;
    // The gadgets read this array through the pointer they were given and do not take a copy. A
    // test below replaces an entry after the rig is built and relies on that, so the array must
    // last as long as the gadgets use it.
    BaseGadget* table[BaseGadget::kGadgetKinds] = {};
};

TEST(BaseGadgetCompletionTest, TheActionTheSchemeAndTheChainDecideWhatFollows)
{
    struct Case
    {
        const char* action;
        bool disableEndTurn;
        bool chained;
        bool chainedUsed;
        uint8_t requests;
        int32_t enderResult;
        bool retreat;
        bool usedWeapon;
    };
    // In the requests, 0x02 asks to deselect and 0x04 to equip again. When weapons do not end the
    // turn, EndOfTurn is turned into a re-equip, 0x04, and the ender's result stays 0 instead of
    // 3. A re-equip by a parent with a chained gadget becomes a deselect, 0x02. Both steps apply
    // in the row with EndOfTurn, disabled and chained, which is why it ends at 0x02 and not 0x04.
    const Case cases[] = {
        {"RetreatTime", false, false, false, 0x00, 0, true, false},
        {"EndOfTurn", false, false, false, 0x00, 3, false, false},
        {"Deselect", false, false, false, 0x02, 0, false, false},
        {"Nothing", false, false, false, 0x00, 0, false, false},
        {"Reequip", false, false, false, 0x04, 0, false, false},
        {"Reequip", false, true, false, 0x02, 0, false, false},
        {"EndOfTurn", true, false, false, 0x04, 0, false, false},
        {"EndOfTurn", true, true, false, 0x02, 0, false, false},
        {"RetreatTime", false, true, false, 0x00, 0, true, false},
        {"RetreatTime", false, true, true, 0x00, 0, true, true},
    };
    for (const Case& c : cases)
    {
        // A new round for each row is needed because the ender's result, the retreat request and
        // the used weapon flag would otherwise carry over into the next one.
        GadgetRound round;
        MatchSpec::BeginEdit();
        // The value is written in every row, false as well as true, because the match settings are
        // shared and a true left by an earlier row would change the outcome of a later one.
        // Validate is called inside the edit, before it is closed.
        MatchSpec::SetDisableWeaponsEndTurn(c.disableEndTurn);
        MatchSpec::Validate();
        MatchSpec::EndEdit();
        ChainRig rig(round);
        BaseGadget& gadget = *rig.parent;
        gadget.SetUp(0, Definition(std::string("DeploymentLimit = 1; OnCompletion = \"") + c.action + "\";").Get());
        ControlState control = GadgetRound::Standing();
        gadget.Equip(&control);
        if (c.chained)
        {
            gadget.SetChainingAllowed(true);
            gadget.StartChainedGadget(kChildEquip);
            if (c.chainedUsed)
                rig.child->RecordDeployment();
        }
        // The flag starts as true so that a completion has to clear it. It survives in the last
        // row alone, where the chained child has recorded a deployment; the same row without that
        // use ends with false.
        round.turn->SetUsedWeapon(true);
        MatchHarness::ClearLog();
        gadget.OnCompletion();
        const std::string row = std::string(c.action) + (c.disableEndTurn ? " disabled" : "") +
                                (c.chained ? " chained" : "") + (c.chainedUsed ? " used" : "");
        // The mask keeps the three request bits and drops the gadget's other flags, which this
        // table says nothing about.
        EXPECT_EQ(gadget.GetFlags() & 0x07, c.requests) << row;
        EXPECT_EQ(round.ender->GetResult(), c.enderResult) << row;
        EXPECT_EQ(round.turn->IsRetreatRequested(), c.retreat) << row;
        EXPECT_EQ(round.turn->HasUsedWeapon(), c.usedWeapon) << row;
        EXPECT_TRUE(round.turn->IsTurnClockRunning()) << row;
        EXPECT_EQ(MatchHarness::LinesWith("SignalTurnEnd(BaseGadget::OnCompletion), 0").size(), 1u) << row;
    }
}

TEST(BaseGadgetChainTest, AHandOverLeavesTheChildEquippedAndADeselectDropsIt)
{
    GadgetRound round;
    round.harness.MakeHUD();
    // The icon is dereferenced on the next line, so a missing one must stop the test here instead
    // of crashing it.
    ASSERT_NE(SkurlHUDMan::GetInstance()->GetGadgetIcon(), nullptr);
    SkurlHUDGadgetIcon& icon = *SkurlHUDMan::GetInstance()->GetGadgetIcon();
    {
        // A child that can carry chains itself stands on its own once handed over.
        ChainRig rig(round, "DeploymentLimit = 1; Chaining = { Bazooka = 1; }");
        ControlState control = GadgetRound::Standing();
        rig.parent->SetUp(0, Definition("DeploymentLimit = 1;").Get());
        rig.parent->Equip(&control);
        rig.parent->SetChainingAllowed(true);
        rig.parent->StartChainedGadget(kChildEquip);
        EXPECT_TRUE(rig.child->IsInUse());
        EXPECT_TRUE(rig.child->IsChainedChild());
        EXPECT_EQ(rig.child->GetTeamIndex(), 0) << "the child takes the parent's owner";
        EXPECT_EQ(rig.parent->GetChainedEquipIndex(), kChildEquip);
        EXPECT_TRUE(icon.IsVisible());
        EXPECT_EQ(icon.GetEquipment(), kChildEquip);

        // Withdrawing the permission does not itself move the child. The next UpdateControl sees
        // it and starts the hand-over, and the parent's Unequip then lets go of the child without
        // unequipping it. Without the frame step in between, the parent would not yet be handing
        // over when it is put away.
        rig.parent->SetChainingAllowed(false);
        rig.parent->UpdateControl(control);
        EXPECT_TRUE(rig.parent->IsHandingOver());
        EXPECT_FALSE(rig.child->IsChainedChild());
        rig.parent->Unequip(&control);
        EXPECT_TRUE(rig.child->IsInUse()) << "handed over: the child stays equipped";
        EXPECT_FALSE(rig.parent->HasChainedGadget());
        EXPECT_FALSE(rig.parent->IsHandingOver());
    }
    {
        // The first rig has been destroyed at the brace above, so its destructor cannot remove the
        // definition registered here. The roles are also reversed: this time the parent lists a
        // chain entry and the child does not.
        ChainRig rig(round, "DeploymentLimit = 1; OnCompletion = \"Deselect\";");
        ControlState control = GadgetRound::Standing();
        rig.parent->SetUp(0, Definition("DeploymentLimit = 1; Chaining = { Grenade = 1; }").Get());
        rig.parent->Equip(&control);
        rig.parent->SetChainingAllowed(true);
        rig.parent->StartChainedGadget(kChildEquip);
        rig.child->RecordDeployment();
        // The child's completion leaves a deselect request on the child itself. It is the parent's
        // next UpdateControl that acts on it: it unequips the child, drops the link and hides the
        // icon, while the parent remains in use.
        rig.child->OnCompletion();
        rig.parent->UpdateControl(control);
        EXPECT_FALSE(rig.child->IsInUse()) << "a deselected child is unequipped";
        EXPECT_FALSE(rig.parent->HasChainedGadget());
        EXPECT_FALSE(icon.IsVisible());
        EXPECT_TRUE(rig.parent->IsInUse());
    }
}

TEST(BaseGadgetChainTest, AHandedOverChildThatCannotChainIsUnequippedWithTheHandOver)
{
    GadgetRound round;
    ChainRig rig(round);
    ControlState control = GadgetRound::Standing();
    rig.parent->SetUp(0, Definition("DeploymentLimit = 1;").Get());
    rig.parent->Equip(&control);
    rig.parent->SetChainingAllowed(true);
    rig.parent->StartChainedGadget(kChildEquip);
    rig.parent->SetChainingAllowed(false);
    // The steps match the hand-over above, but the rig's default definition has no Chaining entry.
    // The child is therefore unequipped within this frame step, before the parent is put away, and
    // no link is left behind.
    rig.parent->UpdateControl(control);
    EXPECT_FALSE(rig.child->IsInUse());
    EXPECT_FALSE(rig.parent->HasChainedGadget());
}

TEST(BaseGadgetChainTest, AGadgetIsNeverChainedUnderItself)
{
    GadgetRound round;
    ChainRig rig(round);
    // The entry is replaced after both gadgets received the table, so looking up kind 9 now leads
    // the parent to itself. Accepting that would set it up again as equipment 10 in the middle of
    // its own use; the equipment index staying at 0 shows that this did not happen.
    rig.table[kChildKind] = rig.parent.Get();
    ControlState control = GadgetRound::Standing();
    rig.parent->SetUp(0, Definition("DeploymentLimit = 1;").Get());
    rig.parent->Equip(&control);
    rig.parent->SetChainingAllowed(true);
    rig.parent->StartChainedGadget(kChildEquip);
    EXPECT_FALSE(rig.parent->HasChainedGadget());
    EXPECT_FALSE(rig.parent->IsChainedChild());
    EXPECT_EQ(rig.parent->GetEquipIndex(), 0u) << "the parent was not set up again as its own child";
    // One more frame is run after the refused chain, to show that no half-made link is left that
    // would make the parent unequip itself.
    rig.parent->UpdateControl(control);
    EXPECT_TRUE(rig.parent->IsInUse());
}

TEST(BaseGadgetChainTest, ChainingIsAllowedOnlyWhileTheParentSaysSoAndToItsListedEntries)
{
    GadgetRound round;
    HuxPtr<BaseGadget> gadget = round.MakeGadget();
    gadget->SetUp(0, Definition("DeploymentLimit = 1; Chaining = { Grenade = 1; }").Get());
    // Two conditions must both hold. The first check has the entry listed but no permission; the
    // last has permission but an entry that is not listed. One check alone could not tell which
    // condition refused.
    EXPECT_FALSE(gadget->CanChainTo(kEquip_Grenade)) << "chaining not allowed yet";
    gadget->SetChainingAllowed(true);
    EXPECT_TRUE(gadget->CanChainTo(kEquip_Grenade));
    EXPECT_FALSE(gadget->CanChainTo(kEquip_Bazooka));
}

// A tally manager that keeps what it is told.
class HeardTally : public TallyMan
{
public:
    // The event is stored and not passed to the base, so the test sees what the gadget sends and
    // the tally itself does no work on it.
    void OnGameEvent(const TallyGameEvent& event) override { events.push_back(event); }
    std::vector<TallyGameEvent> events;
};

TEST(BaseGadgetRecordTest, AUseRecordsTheWeaponAmmunitionAndTallyButNothingRecordsNothing)
{
    struct Case
    {
        uint32_t equip;
        uint8_t ammo;
        uint8_t ammoAfter;
        bool recorded;
    };
    // Both uses happen in one set-up, so 3 rounds become 2 and not 1. A count of 255 is not
    // reduced. Equipment 50 goes through the same calls with 3 rounds and keeps them, and it
    // leaves no fired weapon, sound or tally event.
    for (const Case& c : {Case{0, 3, 2, true}, Case{0, 255, 255, true}, Case{50, 3, 3, false}})
    {
        GadgetRound round;
        HuxPtr<HeardTally> tally(new HeardTally);
        HuxPtr<TestCreature> creature(new TestCreature(0, 0, {10.0f, 20.0f}));
        // The gadget finds its owner through this list, which takes its own counted handle on the
        // creature. The test's handle stays valid for reading the last fired equipment afterwards.
        round.harness.skurls->bodies.push_back(HuxPtr<BaseEntity>(creature.Get()));
        round.harness.teamLogic.SetAmmo(0, c.equip, c.ammo);
        HuxPtr<BaseGadget> gadget = round.MakeGadget();
        gadget->SetUp(c.equip, Definition("DeploymentLimit = 2; DeploymentSound = \"Pow\"; "
                                          "OnDeploymentSkurlSays = \"Fire\";")
                                   .Get());
        ControlState control = GadgetRound::Standing();
        gadget->Equip(&control);
        gadget->RecordDeployment();
        gadget->RecordWeaponFired();
        // The second use is needed for two reasons: it shows that ammunition and tally are
        // recorded once for both uses, and it reaches the limit of 2, which marks the weapon as
        // used.
        gadget->RecordDeployment();
        gadget->RecordWeaponFired();
        const std::string row = "equipment " + std::to_string(c.equip) + " ammo " + std::to_string(c.ammo);
        EXPECT_EQ(round.harness.teamLogic.GetAmmo(0, c.equip), c.ammoAfter) << row << ": one round a set-up";
        EXPECT_EQ(creature->GetLastFiredEquip(), c.recorded ? int32_t(c.equip) : int32_t(kEquip_Nothing)) << row;
        EXPECT_EQ(gadget->GetDeploymentSound()->GetEventName().IsEmpty(), !c.recorded) << row;
        // This stops the test on a wrong count, because events[0] is read below and would be out
        // of bounds in an empty list. Two uses still give one event.
        ASSERT_EQ(tally->events.size(), c.recorded ? 1u : 0u) << row;
        if (c.recorded)
        {
            EXPECT_EQ(tally->events[0].m_Kind, 5);
            EXPECT_EQ(tally->events[0].m_SkurlID, 0);
            EXPECT_EQ(tally->events[0].m_EquipIndex, int32_t(c.equip));
        }
        // The turn's own state changes in all the rows, including the one that records nothing.
        // What equipment 50 leaves out is the record of the weapon, not the progress of the turn.
        EXPECT_TRUE(round.turn->HasUsedWeapon()) << row << ": the limit of 2 is reached";
        EXPECT_FALSE(round.turn->IsTurnClockRunning()) << row;
        EXPECT_TRUE(round.turn->IsFiring()) << row;
        EXPECT_EQ(gadget->GetUseCount(), 2u);
    }
}

// Payloads that take the first of the movement inputs.
class ClaimingPayloads : public PayloadMan
{
public:
    // Clearing a flag is how a payload claims a movement input. The first flag corresponds to mode
    // 1 of the control state, so mode 2 must remain granted.
    void GetControlFlags(PayloadInputQuery* query) override { query->flags[0] = 0; }
};

TEST(BaseGadgetControlTest, TheControlStepGrantsMovementWhileFiringUnlessAPayloadClaimsIt)
{
    GadgetRound round;
    HuxPtr<BaseGadget> gadget = round.MakeGadget();
    gadget->SetUp(0, Definition("DeploymentLimit = 1;").Get());
    ControlState control = GadgetRound::Standing();
    gadget->Equip(&control);
    round.turn->SetFiring(true);
    gadget->UpdateControl(control);
    EXPECT_TRUE(control.TestMode(1) && control.TestMode(2) && control.TestMode(3));
    EXPECT_EQ(gadget->GetOwnerEntityId(), 7);

    HuxPtr<ClaimingPayloads> payloads(new ClaimingPayloads);
    // The same control state is used again, and mode 1 is still set from the first step. The
    // expectation below therefore needs UpdateControl to clear a claimed mode; merely not setting
    // it would leave it on.
    gadget->UpdateControl(control);
    EXPECT_FALSE(control.TestMode(23));
    EXPECT_FALSE(control.TestMode(1)) << "the payload holds the first movement input";
    EXPECT_TRUE(control.TestMode(2));
}

TEST(BaseGadgetControlTest, TheHotSeatDropsFireAndOneScatterSampleIsDrawnAFrame)
{
    GadgetRound round;
    HuxPtr<BaseGadget> gadget = round.MakeGadget();
    gadget->SetUp(0, Definition("DeploymentLimit = 1;").Get());
    ControlState control = GadgetRound::Standing();
    gadget->Equip(&control);
    gadget->SetInputValue(BaseGadget::kInput_Fire, 1.0f);
    gadget->SetInputValue(BaseGadget::kInput_AltFire, 1.0f);
    // Both inputs are set before the turn enters the hot seat, so the step has presses to drop. It
    // clears the stored value as well as the state; a value left behind could still be read as an
    // input.
    round.turn->SetInHotSeat(true);
    gadget->UpdateControl(control);
    EXPECT_FALSE(gadget->IsFirePressed());
    EXPECT_EQ(gadget->GetInput().states[BaseGadget::kInput_AltFire], 0);
    EXPECT_EQ(gadget->GetInput().values[BaseGadget::kInput_Fire], 0.0f);

    // Counts the samples that are still waiting to be used. It reads the block anew at each call,
    // so one lambda serves before and after the updates.
    const auto held = [&] {
        uint32_t count = 0;
        for (const RandomSample& sample : gadget->GetBlock().scatterSamples)
            count += sample.IsHeld() ? 1u : 0u;
        return count;
    };
    EXPECT_EQ(held(), 1u);
    gadget->UpdateControl(control);
    gadget->UpdateControl(control);
    gadget->UpdateControl(control);
    // One update had drawn one sample, and three more would make four, but the count stops at 3
    // because there is no free place for another. GetAimJitter then uses one up, which leaves 2,
    // and its value is at least 0 and below 1.
    EXPECT_EQ(held(), 3u);
    const float jitter = gadget->GetAimJitter();
    EXPECT_GE(jitter, 0.0f);
    EXPECT_LT(jitter, 1.0f);
    EXPECT_EQ(held(), 2u);
}

// The hot seat holds the real creature only: a gadget of a computer player's world keeps the
// fire its trial presses, and the real one still drops it.
TEST(BaseGadgetControlTest, InTheHotSeatOnlyTheRealWorldsGadgetDropsFire)
{
    for (const int32_t world : {-1, 0})
    {
        SCOPED_TRACE(world == -1 ? "the real world" : "a computer player's world");
        GadgetRound round;
        HuxPtr<BaseGadget> gadget = round.MakeGadget();
        // The world is chosen before the gadget is set up and equipped. Index -1 is the real world
        // and 0 is a computer player's, and the hot seat is set for both, so the index is the one
        // thing that differs between the passes.
        gadget->SetSimulationIndex(world);
        gadget->SetUp(0, Definition("DeploymentLimit = 1;").Get());
        ControlState control = GadgetRound::Standing();
        gadget->Equip(&control);
        gadget->SetInputValue(BaseGadget::kInput_Fire, 1.0f);
        round.turn->SetInHotSeat(true);
        gadget->UpdateControl(control);
        EXPECT_EQ(gadget->IsFirePressed(), world != -1);
        EXPECT_EQ(gadget->GetInput().values[BaseGadget::kInput_Fire], world == -1 ? 0.0f : 1.0f);
    }
}

// An explosion manager that keeps the descriptions it is handed.
class HeardExplosions : public ExplosionMan
{
public:
    // The description is kept by value, so the test can read it after the call has returned. The
    // base is not called, and no blast is carried out.
    void TriggerExplosion(const ExplosionDesc& description) override { heard.push_back(description); }
    std::vector<ExplosionDesc> heard;
};

TEST(BaseGadgetExplosionTest, TheGadgetsBlastCarriesItsOwnerAndTheOffsetIntoLandscapeCoordinates)
{
    GadgetRound round;
    HuxPtr<HeardExplosions> explosions(new HeardExplosions);
    HuxPtr<BaseGadget> gadget = round.MakeGadget();
    gadget->SetUp(0, Definition("DeploymentLimit = 1; EpicentreOffsetX = 3; EpicentreOffsetY = 4; PushYOffset = 2; "
                                "ShockRangeMax = 20; FallingDamageOnBlasted = true;")
                         .Get());
    ControlState control = GadgetRound::Standing();
    // The member index has to be set before Equip, since that is the one call here that receives
    // the control state. The attacker's creature, 1, comes from it.
    control.teamMemberIndex = 1;
    gadget->Equip(&control);
    EXPECT_EQ(gadget->GetExplosion().pushYOffset, -2.0f) << "the push offset turned to landscape orientation";

    const ExplosionDesc& set = gadget->SetupExplosionDesc({100.0f, 200.0f}, false);
    // The offset is added first and then y changes sign: 100 + 3 = 103 and -(200 + 4) = -204.
    // Negating before adding would give -196.
    EXPECT_EQ(set.epicentre[0], 103.0f);
    EXPECT_EQ(set.epicentre[1], -204.0f);
    EXPECT_EQ(set.sourceValue, 7) << "the owner entity id";
    EXPECT_EQ(set.attackerTeam, 0);
    EXPECT_EQ(set.attackerCreature, 1) << "team 0's second creature";
    EXPECT_EQ(set.attackerExtra, -1);

    // The offset is applied to the point given and does not build up over calls: 10 + 3 = 13 and
    // -(20 + 4) = -24, whatever the previous description held. The trigger below follows the same
    // rule, with -5 + 3 = -2 and -(0 + 4) = -4.
    const ExplosionDesc& blast = gadget->PrepareBlastAt({10.0f, 20.0f});
    EXPECT_EQ(blast.epicentre[0], 13.0f);
    EXPECT_EQ(blast.epicentre[1], -24.0f);
    EXPECT_TRUE(blast.fallingDamage);

    gadget->TriggerExplosionAt({-5.0f, 0.0f});
    ASSERT_EQ(explosions->heard.size(), 1u);
    EXPECT_EQ(explosions->heard[0].epicentre[0], -2.0f);
    EXPECT_EQ(explosions->heard[0].epicentre[1], -4.0f);
    EXPECT_EQ(explosions->heard[0].shockRangeMax, 20.0f);
    EXPECT_EQ(explosions->heard[0].simulationIndex, -1);
}

TEST(BaseGadgetTrackTest, ThePositionIsTrackedInTwoAndThreeDimensionsAndAFilledRecordIsLeftAlone)
{
    GadgetRound round;
    HuxPtr<BaseGadget> gadget = round.MakeGadget();
    // The z of 9 is there to be lost: reading the position back in three dimensions gives 0.
    // Unlike the blast above, y keeps its sign at -6.
    const TrackedVector3 at{4.0f, -6.0f, 9.0f, 1};
    gadget->SetTrackedValue(kTrackKey_Pos3, &at);
    // The records are zeroed so that their answered field is 0, which is what lets the gadget fill
    // them in. It sets the field in turn, and a record that already has it set is passed over.
    TrackedVector2 pos2{};
    gadget->GetTrackedValue(kTrackKey_Pos2, &pos2);
    EXPECT_EQ(pos2.x, 4.0f);
    EXPECT_EQ(pos2.y, -6.0f);
    EXPECT_NE(pos2.answered, 0);
    TrackedVector3 pos3{};
    gadget->GetTrackedValue(kTrackKey_Pos3, &pos3);
    EXPECT_EQ(pos3.z, 0.0f) << "a gadget lies in the plane";
    // Starting from 1, 1 makes the zero offset visible as something the gadget wrote. A zeroed
    // record would look the same whether it had answered or not.
    TrackedVector2 offset{1.0f, 1.0f, 0};
    gadget->GetTrackedValue(kTrackKey_Off2, &offset);
    EXPECT_EQ(offset.x, 0.0f);
    TrackedVector2 filled{8.0f, 8.0f, 2};
    gadget->GetTrackedValue(kTrackKey_Pos2, &filled);
    EXPECT_EQ(filled.x, 8.0f);
}

TEST(BaseGadgetReplayTest, ADeploymentMarksTheReplayOrCapturesItsOwnerForTheNextUpdate)
{
    GadgetRound round;
    HuxPtr<ReplayMan> replays = HuxCreateObjectOf<ReplayMan>();
    HuxPtr<TestCreature> creature(new TestCreature(0, 0, {10.0f, 20.0f}));
    round.harness.skurls->bodies.push_back(HuxPtr<BaseEntity>(creature.Get()));
    HuxPtr<BaseGadget> gadget = round.MakeGadget();
    ControlState control = GadgetRound::Standing();

    gadget->SetUp(0, Definition("DeploymentLimit = 2;").Get());
    gadget->Equip(&control);
    gadget->RecordDeployment();
    EXPECT_TRUE(replays->IsDeploymentMarked());
    EXPECT_EQ(gadget->GetBlock().ownerCaptured, 0);

    // The first deployment set the mark. It must be cleared here, or the check after the second
    // one could not show that a definition with StartReplayOnDeployment leaves it alone.
    replays->ClearDeploymentMark();
    gadget->SetUp(0, Definition("DeploymentLimit = 2; StartReplayOnDeployment = true;").Get());
    gadget->RecordDeployment();
    EXPECT_FALSE(replays->IsDeploymentMarked());
    EXPECT_EQ(gadget->GetBlock().ownerCaptured, 1);
    EXPECT_EQ(gadget->GetBlock().capturedPosition[0], 10.0f);
    EXPECT_EQ(gadget->GetBlock().capturedPosition[1], 20.0f);
    // The first launch sets its cue, while the deployment has already captured the owner at 10,
    // 20. One Update then records both and clears them, so a later update would find nothing to
    // record a second time.
    gadget->OnFirstPayloadLaunched();
    gadget->Update(0.0f);
    EXPECT_EQ(gadget->GetBlock().ownerCaptured, 0) << "cue 9 recorded once";
    EXPECT_EQ(gadget->GetBlock().firstLaunchCue, 0) << "cue 10 recorded once";
    EXPECT_TRUE(round.turn->IsReplayable());
    GameSnapshot::ProcessRequests();
}

// An effects manager that logs what the gadget asks of it; creation fails while full is set.
class HeardEffects : public EffectsMan
{
public:
    HeardEffects() : EffectsMan(GetStaticClass()) {}
    std::vector<std::string> calls;
    bool full = false;

protected:
    int32_t DoCreateEffect(const char* name, int32_t flags, const float colour[4]) override
    {
        // The request is logged before the result is decided, so a failed creation appears in the
        // list too. The colour is reduced to the sum of its four parts: four parts of 1 give
        // 4.000000.
        calls.push_back(std::string("create ") + name + " " + std::to_string(flags) + " " +
                        std::to_string(colour[0] + colour[1] + colour[2] + colour[3]));
        // -1 is the failure the gadget must recognise, and 4 is the handle that the later log
        // lines are expected to carry.
        return full ? -1 : 4;
    }
    void DoStartEffectAt(int32_t handle, const XVector2f& at, uint32_t flag) override
    {
        calls.push_back("start " + std::to_string(handle) + " " + Point(at) + " " + std::to_string(flag));
    }
    void DoSetEffectPosition(int32_t handle, const XVector2f& at) override
    {
        calls.push_back("move " + std::to_string(handle) + " " + Point(at));
    }
    void DoStopEffect(int32_t handle, uint32_t mode) override
    {
        calls.push_back("stop " + std::to_string(handle) + " " + std::to_string(mode));
    }
    void DoReleaseEffectDelayed(int32_t handle) override { calls.push_back("release later " + std::to_string(handle)); }
    void DoReleaseEffect(int32_t handle) override { calls.push_back("release " + std::to_string(handle)); }

private:
    static std::string Point(const XVector2f& at)
    {
        // Coordinates are cut to whole numbers, so the expected strings stay short and exact. A
        // position with a fraction would lose it here and could hide a small error.
        return std::to_string(int(at.x)) + "," + std::to_string(int(at.y));
    }
};

TEST(BaseGadgetTrailTest, TheTrailFollowsTheOwnerMirroredByFacingAndIsTriedAgainAfterAFailure)
{
    GadgetRound round;
    HuxPtr<HeardEffects> effects(new HeardEffects);
    HuxPtr<TestCreature> creature(new TestCreature(0, 0, {10.0f, 20.0f}));
    round.harness.skurls->bodies.push_back(HuxPtr<BaseEntity>(creature.Get()));
    HuxPtr<BaseGadget> gadget = round.MakeGadget();
    ControlState control = GadgetRound::Standing();
    control.facingRight = 0;

    gadget->SetUp(0, Definition("DeploymentLimit = 1;").Get());
    gadget->Equip(&control);
    EXPECT_EQ(gadget->StartLoopSound(&control), -1) << "no trail named";
    EXPECT_TRUE(effects->calls.empty());

    // The gadget is set up again without another Equip, so it still has the facing it was equipped
    // with. StartLoopSound handles the trail effect here and returns its handle, or -1 when there
    // is none.
    gadget->SetUp(0, Definition("DeploymentLimit = 1; TrailEffect = \"Smoke\"; TrailOffset = { x = 5; y = 2; }").Get());
    effects->full = true;
    EXPECT_EQ(gadget->StartLoopSound(&control), -1);
    effects->full = false;
    EXPECT_EQ(gadget->StartLoopSound(&control), 4) << "tried again on the next call";
    // While a handle is held, a further call moves the effect and does not create another. Facing
    // left, the x offset is subtracted: 30 - 5 = 25, and 40 + 2 = 42. The start before it follows
    // the same rule, with 10 - 5 = 5 and 20 + 2 = 22.
    creature->at = {30.0f, 40.0f};
    gadget->StartLoopSound(&control);
    gadget->StopLoopSound(false);
    EXPECT_EQ(gadget->GetBlock().trailEffectId, -1);
    // The trail was already let go, so this call has nothing to release. The expected list ends
    // with the delayed release and has no immediate one, which shows that a second stop is
    // harmless.
    gadget->StopLoopSound(true);
    EXPECT_EQ(effects->calls, (std::vector<std::string>{"create Smoke 3 4.000000", "create Smoke 3 4.000000",
                                                        "start 4 5,22 1", "move 4 25,42", "stop 4 1",
                                                        "release later 4"}));
}
} // namespace

// The deployment sound is queued at the use and starts on the second update after it.
TEST(BaseGadgetRecordTest, TheDeploymentSoundStartsOnTheSecondUpdateAfterTheUse)
{
    GadgetRound round;
    HuxPtr<TestCreature> creature(new TestCreature(0, 0, {10.0f, 20.0f}));
    round.harness.skurls->bodies.push_back(HuxPtr<BaseEntity>(creature.Get()));
    round.harness.teamLogic.SetAmmo(0, 0, 3);
    HuxPtr<BaseGadget> gadget = round.MakeGadget();
    gadget->SetUp(0, Definition("DeploymentLimit = 2; DeploymentSound = \"Pow\";").Get());
    ControlState control = GadgetRound::Standing();
    gadget->Equip(&control);
    gadget->RecordDeployment();
    BaseSound* sound = gadget->GetDeploymentSound();
    // The sound's block is read through this pointer from here on, so the test stops if the gadget
    // has none.
    ASSERT_NE(sound, nullptr);
    const SoundCommand& slot = sound->GetBlock().commands[0];
    EXPECT_EQ(slot.command, uint32_t(kSoundCommand_Play));
    EXPECT_EQ(slot.delayFrames, 2u);
    EXPECT_EQ(sound->GetBlock().started, 0u) << "nothing plays before the delay";
    // The argument is 0 in both updates, so the delay is counted in calls and not in elapsed time.
    // With a delay of 2, the first call starts nothing, and the second starts the sound and
    // empties the command slot, so that the play is not repeated.
    sound->Update(0.0f);
    EXPECT_EQ(sound->GetBlock().started, 0u) << "not on the first update";
    sound->Update(0.0f);
    EXPECT_EQ(sound->GetBlock().started, 1u) << "on the second";
    EXPECT_EQ(sound->GetBlock().commands[0].command, uint32_t(kSoundCommand_Empty));
}
