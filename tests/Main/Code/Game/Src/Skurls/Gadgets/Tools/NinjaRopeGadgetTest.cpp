// The rope gadget played through its creature's control record, its rope put in the state each
// case needs: the swings given at Equip, the dead zones each direction is judged by, the input
// cooldown and the camera interest it holds, the ways the rope ends, the end of the use, and its
// 120-byte block with the handler id this machine keeps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Gadgets/Tools/NinjaRopeGadget.h"
#include "Skurls/Gadgets/Tools/ParachuteGadget.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Match/MatchSpec.h"
#include "ToolRig.h"

namespace
{
using namespace ToolTesting;
using R = NinjaRopeGadget;
namespace Events = InputChannelBits;

std::string Keys(bool infinite)
{
    return std::string("DeploymentLimit = 1; OnCompletion = \"RetreatTime\"; InfiniteSwings = ") +
           (infinite ? "true" : "false") +
           "; ImpactEffect = \"\"; FireSound = \"Fire\"; ImpactSound = \"Impact\"; NinjaRopeMinLength = 20; "
           "NinjaRopeMaxLength = 300; NinjaRopeFireSpeed = 20; NinjaRopeReelSpeed = 2; NinjaRopeSwingSpeed = 1; "
           "NinjaRopeSpinSpeed = 0.05; NinjaRopeDrag = 0.99; NinjaRopeBounce = 0.3; NinjaRopeGraphics = 0;";
}

struct RopeRig : ToolRig<R>
{
    explicit RopeRig(bool infinite = false, uint8_t swings = 5) : ToolRig<R>(CLSID_NinjaRopeGadget, "NinjaRope", Keys(infinite))
    {
        MatchSpec::BeginEdit();
        MatchSpec::SetNumRopeSwings(swings);
        MatchSpec::EndEdit();
        Equip();
    }
    NinjaRopePhysics& Rope() { return *gadget->GetRope(); }
    // The rope held in a state (no creature holds it here, so it stays there).
    void Hold(int32_t state)
    {
        Rope().BlockForTest().state = state;
        Rope().BlockForTest().attached = state == NinjaRopePhysics::kState_Swinging ? 1 : 0;
    }
    void Input(const char* action, int32_t kind, float value)
    {
        gadget->HandleInputEvent(kind, FindInputAction(action), value);
    }
    void PressFire() { Input("SkurlFireWeapon", Events::kEvent_PressedPositive, 1.0f); }
};

TEST(NinjaRopeGadgetTest, EquipGivesTheRopeTheSchemesSwingsOrNineThousandNineHundredNinetyNine)
{
    {
        RopeRig r(false, 5);
        EXPECT_EQ(r.Rope().GetState(), NinjaRopePhysics::kState_Aiming);
        EXPECT_EQ(r.Rope().GetSwingsLeft(), 5);
        EXPECT_EQ(r.gadget->GetStatusText(), XString(" Swings:5"));
        EXPECT_EQ(r.gadget->GetInputCooldown(), 2.0f) << "the game variable replaces 3 s";
        EXPECT_FALSE(r.gadget->IsActive());
    }
    RopeRig r(true, 5);
    EXPECT_EQ(r.Rope().GetSwingsLeft(), 9999) << "never counted down";
    EXPECT_EQ(r.gadget->GetStatusText(), XString(" Swings:0")) << "the kept count stays as it was";
}

TEST(NinjaRopeGadgetTest, EachDirectionIsJudgedByTheDeadZoneTheTuningNamesForIt)
{
    // Dead zones: NinjaRopeLeft 0.1, NinjaRopeRight 0.2, NinjaRopeUp 0.3, NinjaRopeDown 0.4.
    struct Case
    {
        const char* action;
        float value;
        uint32_t R::Block::*flag;
        bool on;
    } cases[] = {
        {"SkurlUp", 0.15f, &R::Block::up, true},      // past NinjaRopeLeft, short of its own 0.3
        {"SkurlUp", 0.1f, &R::Block::up, false},
        {"SkurlDown", 0.25f, &R::Block::down, true},  // past NinjaRopeRight, short of its own 0.4
        {"SkurlDown", 0.2f, &R::Block::down, false},
        {"SkurlLeft", 0.25f, &R::Block::left, false}, // short of NinjaRopeUp, past its own 0.1
        {"SkurlLeft", 0.35f, &R::Block::left, true},
        {"SkurlRight", 0.35f, &R::Block::right, false}, // short of NinjaRopeDown
        {"SkurlRight", 0.45f, &R::Block::right, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.value));
        RopeRig r;
        r.Hold(NinjaRopePhysics::kState_Swinging);
        r.Input(c.action, Events::kEvent_Value, c.value);
        r.Frame();
        EXPECT_EQ(r.gadget->GetRopeBlock().*c.flag != 0, c.on);
        EXPECT_EQ(r.Rope().GetBlock().reelIn, int32_t(r.gadget->GetRopeBlock().up)) << "the flags feed the rope";
    }
}

TEST(NinjaRopeGadgetTest, APressDuringTheCooldownKeepsItRunningWithInterestElevenOnTheRope)
{
    RopeRig r;
    r.Hold(NinjaRopePhysics::kState_Swinging);
    r.Frame();
    EXPECT_EQ(r.control.activityInterest, 10) << "no activity yet";
    EXPECT_EQ(r.gadget->GetUseCount(), 1u) << "the catch began a use";

    // A direction starts the cooldown, which then runs on for its 2 s.
    r.Input("SkurlUp", Events::kEvent_Value, 1.0f);
    r.Hold(NinjaRopePhysics::kState_Swinging);
    r.Frame();
    r.Input("SkurlUp", Events::kEvent_Value, 0.0f);
    r.Hold(NinjaRopePhysics::kState_Swinging);
    r.Frame();
    EXPECT_EQ(r.gadget->GetRopeBlock().cooldownRunning, 1);
    EXPECT_EQ(r.control.activityInterest, 11);

    // The press is taken while it runs: the mark stays and keeps the cooldown going.
    r.Hold(NinjaRopePhysics::kState_Aiming);
    r.PressFire();
    r.Frame();
    EXPECT_EQ(r.gadget->GetRopeBlock().firePressMark, 1);
    for (int i = 0; i < 200; ++i)
    {
        r.Hold(NinjaRopePhysics::kState_Swinging);
        r.Frame();
    }
    EXPECT_EQ(r.gadget->GetRopeBlock().cooldownRunning, 1);
    EXPECT_EQ(r.gadget->GetRopeBlock().cooldownTimer, 2.0f);
    EXPECT_EQ(r.control.activityInterest, 11);
}

TEST(NinjaRopeGadgetTest, WithoutActivityTheCooldownEndsAfterItsTime)
{
    RopeRig r;
    r.Hold(NinjaRopePhysics::kState_Swinging);
    r.Input("SkurlLeft", Events::kEvent_Value, 1.0f);
    r.Frame();
    r.Input("SkurlLeft", Events::kEvent_Value, 0.0f);
    int frames = 0;
    do
    {
        r.Hold(NinjaRopePhysics::kState_Swinging);
        r.Frame();
        ++frames;
    } while (r.gadget->GetRopeBlock().cooldownRunning != 0 && frames < 400);
    EXPECT_NEAR(frames, 121, 2);
    EXPECT_EQ(r.control.activityInterest, 10);
}

TEST(NinjaRopeGadgetTest, SinkingFallingFastOrTheTurnEndWhileAttachedEndTheRopeInTheSameFrame)
{
    struct Case
    {
        const char* name;
        uint32_t status;
        bool turnEnd;
    } cases[] = {
        {"sinking", 1u << 9, false},
        {"falling fast", 1u << 1, false},
        {"the turn end signalled", 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        RopeRig r;
        r.Hold(NinjaRopePhysics::kState_Swinging);
        r.control.status |= c.status;
        r.round.turn->SetTurnEndSignalled(c.turnEnd);
        r.Frame();
        EXPECT_EQ(r.Rope().GetState(), NinjaRopePhysics::kState_Finished);
        EXPECT_EQ(r.gadget->GetRopeBlock().lastRopeState, uint32_t(NinjaRopePhysics::kState_Finished));
        EXPECT_EQ(r.gadget->GetRopeBlock().tumblePending, 1);
        EXPECT_TRUE(r.gadget->IsActive());
        r.Frame();
        EXPECT_EQ(r.Rope().GetState(), NinjaRopePhysics::kState_Inactive) << "the use is complete";
        EXPECT_FALSE(r.gadget->IsActive());
        EXPECT_TRUE(r.control.TestMode(1) && r.control.TestMode(2) && r.control.TestMode(3));
    }
}

TEST(NinjaRopeGadgetTest, LettingGoTumblesInTheAirAndEndsTheRopeOnLanding)
{
    RopeRig r;
    r.Hold(NinjaRopePhysics::kState_Released);
    r.Airborne();
    r.control.velocity[0] = 3.0f;
    r.Frame();
    EXPECT_TRUE(r.control.TestMode(20)) << "the tumbling rope state";
    EXPECT_TRUE(r.control.TestMode(4));
    EXPECT_LT(r.gadget->GetRopeBlock().bodyRotation, 0.0f) << "spun against the motion";
    EXPECT_TRUE(r.control.TestRequest(27) && r.control.TestRequest(28));
    r.control.SetStatus(0, true);
    r.Frame();
    EXPECT_EQ(r.Rope().GetState(), NinjaRopePhysics::kState_Finished);
}

TEST(NinjaRopeGadgetTest, APressWhileAChainedGadgetChoosesItsTargetIsItsAndTheRopeKeepsHold)
{
    for (const bool targeting : {false, true})
    {
        SCOPED_TRACE(targeting ? "the chained gadget is choosing a target" : "nothing is targeting");
        RopeRig r;
        // On the rope, which then allows a chained gadget.
        r.Hold(NinjaRopePhysics::kState_Swinging);
        r.Frame();
        // Any chained gadget will do: the rope only asks the gadget manager whether one targets.
        HuxPtr<ParachuteGadget> chained = r.round.harness.Attach<ParachuteGadget>(CLSID_ParachuteGadget);
        chained->Pause();
        const uint32_t equip = GetEquipIndex("Parachute");
        HuxPtr<HuxScript::Datum> chute = Numbered(Definition(
            "Falls = true; ParachuteControl = 0.5; ParachuteUpControl = 0.5; ParachuteDownControl = 1.0; "
            "ParachuteDrag = 0.9; ParachuteWindFactor = 0.4; AutoDeployFallSpeed = 6.0;"));
        chained->SetUp(equip, chute.Get());
        BaseGadget* table[BaseGadget::kGadgetKinds] = {};
        table[7] = chained.Get();
        r.gadget->SetGadgetTable(table);
        SetEquipDefinition(equip, chute.Get());
        r.gadget->StartChainedGadget(equip);
        ASSERT_TRUE(r.gadget->HasChainedGadget());
        TargetHelper* helper = r.round.gadgets->GetTargetHelper();
        ASSERT_NE(helper, nullptr);
        if (targeting)
        {
            // The round's helper is the harness's stand-in; its own choice is the real one.
            helper->TargetHelper::StartTargeting(nullptr, true, false, -1);
            helper->TargetHelper::UpdateTargeting();
        }
        ASSERT_EQ(r.round.gadgets->IsTargeting(), targeting);
        r.Hold(NinjaRopePhysics::kState_Swinging);
        r.PressFire();
        r.Frame();
        ASSERT_TRUE(r.gadget->HasChainedGadget());
        EXPECT_EQ(r.gadget->GetRopeBlock().firePressMark, targeting ? 0 : 1);
        // No creature holds this rope, so the flag the press left for its next step stays to be seen.
        EXPECT_EQ(r.Rope().GetBlock().keepOnce, targeting ? 1 : 0) << "the rope keeps hold only for a target";
        if (targeting)
        {
            EXPECT_EQ(r.control.activityInterest, 9);
            helper->TargetHelper::EndTargeting();
        }
        SetEquipDefinition(equip, nullptr);
    }
}

TEST(NinjaRopeGadgetTest, ItChainsToEitherParachuteWhateverItsChainingSection)
{
    RopeRig r;
    EXPECT_TRUE(r.gadget->CanChainTo(GetEquipIndex("Parachute")));
    EXPECT_FALSE(r.gadget->CanChainTo(GetEquipIndex("Grenade"))) << "not chaining and no section";
}

TEST(NinjaRopeGadgetTest, ItsBlockRoundTripsAndALoadKeepsTheHandlerIdAndItsNode)
{
    RopeRig r;
    r.Hold(NinjaRopePhysics::kState_Swinging);
    r.Input("SkurlUp", Events::kEvent_Value, 1.0f);
    r.Frame();
    R& g = *r.gadget;
    std::vector<uint8_t> saved(g.GetSnapshotSize(0));
    ASSERT_EQ(g.SaveSnapshot(saved.data()), saved.size());
    EXPECT_STREQ(g.GetSnapshotFieldName(119), "NinjaRopeGadget");
    const std::string description = static_cast<const char*>(g.DescribeSnapshot());
    EXPECT_EQ(description.substr(0, 1), " ");
    EXPECT_EQ(description.substr(9, 1), " ");

    // A world built afresh whose rope is put away: the load brings it back in use.
    HuxPtr<R> fresh = r.round.harness.Attach<R>(CLSID_NinjaRopeGadget);
    fresh->Pause();
    const int32_t own = fresh->GetRopeBlock().handlerId;
    ASSERT_NE(own, g.GetRopeBlock().handlerId);
    EXPECT_EQ(fresh->LoadSnapshot(saved.data()), saved.size());
    fresh->PostSnapshotLoad();
    EXPECT_EQ(fresh->GetRopeBlock().handlerId, own) << "the live id is kept";
    R::Block a = fresh->GetRopeBlock();
    R::Block b = g.GetRopeBlock();
    a.handlerId = b.handlerId = 0;
    EXPECT_EQ(std::memcmp(&a, &b, sizeof(a)), 0);
    EXPECT_EQ(fresh->GetSnapshotChecksum(), g.GetSnapshotChecksum()) << "the id is passed over";
    std::vector<uint8_t> again(fresh->GetSnapshotSize(0));
    fresh->SaveSnapshot(again.data());
    SnapshotCompare compare;
    compare.start = saved.data();
    EXPECT_EQ(fresh->CompareSnapshot(saved.data(), again.data(), &compare, 0), uint32_t(saved.size()));
    EXPECT_EQ(compare.differing, 0u) << "the ids differ in the bytes but not in the compare";

    // Both now hear the gadget node.
    LogicalGuiInput::DeliverToNode(kNode_Gadget, Events::kEvent_Value, FindInputAction("SkurlDown"), 0.75f);
    EXPECT_EQ(g.GetRopeBlock().values[R::kRope_Down], 0.75f);
    EXPECT_EQ(fresh->GetRopeBlock().values[R::kRope_Down], 0.75f) << "back on its node while equipped";
    ControlState control = GadgetRound::Standing();
    fresh->Unequip(&control);
    LogicalGuiInput::DeliverToNode(kNode_Gadget, Events::kEvent_Value, FindInputAction("SkurlDown"), 0.5f);
    // Taken off its node it hears the detach notice, which clears its inputs, and not the value.
    EXPECT_EQ(fresh->GetRopeBlock().values[R::kRope_Down], 0.0f) << "put away, it no longer hears it";
}
} // namespace
