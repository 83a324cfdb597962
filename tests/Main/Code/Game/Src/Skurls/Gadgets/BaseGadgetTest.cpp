// The gadget base as the manager makes it (by class id): its input bytes through the routed
// handler, SetUp from a definition, the deployment conditions, payload counting and its
// snapshot block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GadgetFixture.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Snapshot/Snapshot.h"

namespace
{
using namespace GadgetTesting;

// The round is declared before the gadget, so it is built first and destroyed last. The gadget
// handle is therefore let go while the round it was made in still exists; swapping the two members
// would reverse that.
class BaseGadgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gadget = round.MakeGadget();
        ASSERT_TRUE(gadget);
    }
    // The event on the gadget node, as the input routing delivers it.
    static void Send(int32_t kind, const char* action, float value = 1.0f)
    {
        // This goes through the routing and not straight to the gadget, so a gadget hears it once
        // Equip has put its handler on the node. A test that sends before equipping would see no
        // change in the record.
        LogicalGuiInput::DeliverToNode(BaseGadget::kInputNode, kind, FindInputAction(action), value);
    }

    GadgetRound round;
    HuxPtr<BaseGadget> gadget;
};

TEST_F(BaseGadgetTest, InputEventsLeaveTheStateBytesOfTheTable)
{
    struct Case
    {
        std::vector<int32_t> events;
        uint8_t state;
    };
    // The rows show how the bits combine. Event 14 sets 0x80 and 0x04; 15 adds 0x40 and swaps 0x04
    // for 0x02; 16 adds 0x20 and leaves 0x01 as the sole low bit; 17 and 18 add 0x10 and 0x08.
    // Event -1 strips the momentary bits and keeps the low ones, so 0x9C becomes 0x04, while -2
    // clears the byte. For example, 14, -1, 15 goes 0x84, 0x04, 0x42.
    const Case cases[] = {
        {{14}, 0x84},         {{14, 15}, 0xC2},     {{14, -1}, 0x04},     {{14, -1, 15}, 0x42},
        {{16}, 0x21},         {{14, 16}, 0xA1},     {{17}, 0x10},         {{18}, 0x08},
        {{14, 17, 18}, 0x9C}, {{14, 17, 18, -1}, 0x04}, {{13}, 0x00},     {{14, -2}, 0x00},
    };
    ControlState control = GadgetRound::Standing();
    gadget->Equip(&control);
    for (const Case& c : cases)
    {
        // The same gadget serves all the rows, so its state byte carries over from one to the
        // next. Event -2 brings it back to zero; without it the row for 17 alone would still hold
        // bits from the row before.
        Send(-2, "SkurlFireWeapon");
        std::string trace;
        for (int32_t kind : c.events)
        {
            Send(kind, "SkurlFireWeapon", 0.75f);
            trace += std::to_string(kind) + " ";
        }
        EXPECT_EQ(gadget->GetInput().states[BaseGadget::kInput_Fire], c.state) << trace;
        // Starting at 1 relies on kInput_Fire being slot 0. If the fire action moved to another
        // slot, this loop would check fire itself and miss slot 0.
        for (uint32_t other = 1; other < BaseGadget::kInputActions; ++other)
            EXPECT_EQ(gadget->GetInput().states[other], 0) << trace << "only the fire action moves";
    }
    Send(-2, "SkurlFireWeapon");
    // A second action proves that the slot is chosen by the action and that the event's value is
    // stored beside its state: 0.5 here, not the default 1.0 of Send.
    Send(14, "FuseNext", 0.5f);
    EXPECT_EQ(gadget->GetInput().states[BaseGadget::kInput_FuseNext], 0x84);
    EXPECT_EQ(gadget->GetInput().values[BaseGadget::kInput_FuseNext], 0.5f);
    // The delivery has no expectation of its own. What is checked is the mapping: this action's
    // index leads to no gadget slot, so a gadget has nowhere to store the event.
    Send(14, "SkurlAimAngle");
    EXPECT_EQ(BaseGadget::MapInputAction(FindInputAction("SkurlAimAngle")), BaseGadget::kInput_Unmapped);
}

TEST_F(BaseGadgetTest, AnEventOutsideTheActionTableChangesNothing)
{
    ControlState control = GadgetRound::Standing();
    gadget->Equip(&control);
    // This has to be a copy. GetInput gives a reference to the live record, and comparing that
    // record with itself after the events would pass whatever they had changed.
    const BaseGadget::InputRecord before = gadget->GetInput();
    // The indices lie on both sides of the range, two above it and one below zero, so a check of
    // the upper bound alone would not be enough. The gadget is equipped first, because otherwise
    // the events would not reach its handler and the test would pass for the wrong reason.
    for (int32_t index : {200, 130, -5})
        LogicalGuiInput::DeliverToNode(BaseGadget::kInputNode, 14, index, 1.0f);
    EXPECT_EQ(std::memcmp(&before, &gadget->GetInput(), sizeof(before)), 0);
}

TEST_F(BaseGadgetTest, FireIsPressedOnlyWhileEnabledAndUnequipTakesTheHandlerOffItsNode)
{
    ControlState control = GadgetRound::Standing();
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(4, "BaseGadget", gadget->GetInputHandlerId()));
    gadget->Equip(&control);
    EXPECT_TRUE(LogicalGuiInput::IsHandlerOnNode(4, "BaseGadget", gadget->GetInputHandlerId()));
    Send(14, "SkurlFireWeapon");
    EXPECT_TRUE(gadget->IsFirePressed()) << "a made gadget has every action enabled";
    gadget->ConsumeFire();
    EXPECT_FALSE(gadget->IsFirePressed());
    // Here the input is set directly and not through the routing. A negative value has to count as
    // a press too: the table above gives event 16 the byte 0x21, which lacks the 0x80 of event 14,
    // so a test of that one bit would miss it.
    gadget->SetInputValue(BaseGadget::kInput_Fire, -1.0f);
    EXPECT_TRUE(gadget->IsFirePressed()) << "event 16 counts as pressed";
    gadget->Unequip(&control);
    EXPECT_FALSE(LogicalGuiInput::IsHandlerOnNode(4, "BaseGadget", gadget->GetInputHandlerId()));
}

TEST_F(BaseGadgetTest, SetUpKeepsAMissingKeysLastValueAndTracesItsBeginAndEnd)
{
    // The log is shared, and setting up the fixture may already have written to it. Clearing it
    // here makes the two lines counted below, the begin and the end, belong to the one SetUp that
    // follows.
    MatchHarness::ClearLog();
    gadget->SetUp(0, Definition("").Get());
    EXPECT_EQ(gadget->GetSettings().trackingSpeed, 0.0f) << "no construction value: 0, not the allocator's fill";
    EXPECT_FALSE(gadget->GetSettings().waitsForPayload);
    EXPECT_EQ(gadget->GetBlock().deploymentLimit, 0u);
    EXPECT_EQ(gadget->GetSettings().retreatTime, 5.0f) << "no RetreatTime reads as 0: the match's default";
    EXPECT_EQ(MatchHarness::LinesWith("BaseGadget::SetUp").size(), 2u);

    // A full definition followed by an empty one tells a kept value from a default. The limit
    // stays 3, the speed 2.5 and the retreat time 8, not 5: the default of 5 applied earlier
    // because the kept value was 0. OnCompletion is the exception and falls from EndOfTurn back to
    // RetreatTime.
    gadget->SetUp(0, Definition("DeploymentLimit = 3; TargetHelper = { TrackingSpeed = 2.5; } WaitsForPayload = true; "
                                "AutoSelectNextTurn = true; OnCompletion = \"EndOfTurn\"; RetreatTime = 8;")
                         .Get());
    gadget->SetUp(0, Definition("").Get());
    EXPECT_EQ(gadget->GetBlock().deploymentLimit, 3u);
    EXPECT_EQ(gadget->GetSettings().trackingSpeed, 2.5f);
    EXPECT_TRUE(gadget->GetSettings().waitsForPayload);
    EXPECT_EQ(gadget->GetSettings().retreatTime, 8.0f);
    EXPECT_NE(gadget->GetFlags() & BaseGadget::kFlag_AutoSelectNextTurn, 0);
    EXPECT_EQ(gadget->GetSettings().completionAction, uint32_t(BaseGadget::kCompletion_RetreatTime))
        << "the completion alone reads as RetreatTime when missing";
}

TEST_F(BaseGadgetTest, RetreatTimeOfZeroIsTheMatchDefaultAndNeverNegative)
{
    struct Case
    {
        const char* value;
        float stored;
    };
    for (const Case& c : {Case{"0", 5.0f}, Case{"-3", 0.0f}, Case{"2.5", 2.5f}})
    {
        gadget->SetUp(0, Definition(std::string("RetreatTime = ") + c.value + ";").Get());
        EXPECT_EQ(gadget->GetSettings().retreatTime, c.stored) << c.value;
        // SetUp also passes the retreat time on to the turn, so both copies are checked after the
        // same adjustment. Zero and negative values are treated differently: 0 becomes 5, while -3
        // is raised to 0.
        EXPECT_EQ(round.turn->GetRetreatTime(), c.stored) << c.value;
    }
}

TEST_F(BaseGadgetTest, CanDeployFollowsEachConditionKeyTheLimitAndTheTurnsEnd)
{
    struct Case
    {
        const char* keys;
        uint32_t status;
        bool deploys;
    };
    const char* const all = "CanDeployWhileJumping = true; CanDeployWhileFallingFast = true; "
                            "CanDeployWhileFalling = true; CanDeployWhileInAir = true; ";
    // Each status bit adds a condition. 0x01 must be set unless CanDeployWhileInAir is given;
    // 0x08, 0x02 and 0x10 need the jumping, fast falling and falling keys. 0x1A has those three
    // and lacks 0x01, so it needs all four keys. The order of rows matters: SetUp keeps the last
    // value of a missing key, so the refusals with no keys must run before a row that turns one
    // on. A refusal added lower down would have to set its keys to false explicitly.
    const Case cases[] = {
        {"", 0x01, true},
        {"", 0x00, false},
        {"", 0x09, false},
        {"", 0x03, false},
        {"", 0x11, false},
        {"CanDeployWhileInAir = true;", 0x00, true},
        {"CanDeployWhileJumping = true;", 0x09, true},
        {"CanDeployWhileFallingFast = true;", 0x03, true},
        {"CanDeployWhileFalling = true;", 0x11, true},
        {"CanDeployWhileWalking = true;", 0x81, true},
        {all, 0x1A, true},
    };
    for (const Case& c : cases)
    {
        gadget->SetUp(0, Definition(std::string(c.keys) + " DeploymentLimit = 1;").Get());
        ControlState control = GadgetRound::Standing();
        control.status = c.status;
        EXPECT_EQ(gadget->CanDeploy(control), c.deploys) << c.keys << " status " << c.status;
        // This holds for the refused rows as well, which shows that they were refused for the
        // movement status and not because the limit of 1 had been used up.
        EXPECT_TRUE(gadget->HasDeploymentsLeft());
    }
    ControlState control = GadgetRound::Standing();
    gadget->SetUp(0, Definition("DeploymentLimit = 0;").Get());
    EXPECT_FALSE(gadget->CanDeploy(control)) << "a limit of 0 never deploys";

    gadget->SetUp(0, Definition("DeploymentLimit = 1;").Get());
    EXPECT_TRUE(gadget->CanDeploy(control));
    gadget->RecordDeployment();
    EXPECT_FALSE(gadget->CanDeploy(control)) << "the limit reached";

    gadget->SetUp(0, Definition("DeploymentLimit = 1;").Get());
    // The standing status and a fresh definition leave the ender's result as the reason for the
    // refusal. Nothing here puts the result back, so a check that expects a deployment cannot
    // follow it in this test.
    round.ender->SetResult(kFlowResult_Over);
    EXPECT_FALSE(gadget->CanDeploy(control)) << "result 3: the turn is ending";
}

// A payload manager whose every kind is still busy.
class BusyPayloads : public PayloadMan
{
public:
    // Busy is reported for the payload kind of equipment 3; a kind that differs from it reads as
    // ready. That is what lets the test show a refusal caused by the equipment currently
    // requested.
    bool IsPayloadKindReady(uint32_t kind) override { return kind != GetEquipPayloadKind(3); }
};

TEST_F(BaseGadgetTest, CanDeployWaitsForTheCurrentPayloadAndAChainedChildSkipsTheMovementConditions)
{
    // The manager is not handed to the gadget or to the round. Making it is enough for it to be
    // asked, and dropping the handle further down ends that, after which the same gadget may
    // deploy.
    HuxPtr<BusyPayloads> payloads(new BusyPayloads);
    ControlState control = GadgetRound::Standing();
    gadget->SetUp(3, Definition("DeploymentLimit = 2;").Get());
    // Selecting equipment 3 succeeds although its payload is busy. The request is what both
    // refusals below depend on, so the test stops here if it was not accepted.
    ASSERT_TRUE(round.gadgets->SelectEquip(3, nullptr));
    EXPECT_FALSE(gadget->CanDeploy(control)) << "the requested equipment's payload is not ready";
    EXPECT_FALSE(round.gadgets->SelectEquip(4, nullptr)) << "nor is another selected until it is";
    payloads = nullptr;
    EXPECT_TRUE(gadget->CanDeploy(control));

    // A chained child deploys in the air: its parent decides where it may be used.
    HuxPtr<BaseGadget> parent = round.MakeGadget();
    // The other slots must be null, so the array is zeroed and slot 9 alone is filled. It holds
    // plain pointers and owns nothing; the fixture's handle keeps the child alive.
    BaseGadget* table[BaseGadget::kGadgetKinds] = {};
    table[9] = gadget.Get();
    parent->SetGadgetTable(table);
    // Equipment 10, the fire punch, is served by gadget kind 9.
    SetEquipDefinition(10, Definition("DeploymentLimit = 1;").Get());
    parent->StartChainedGadget(10);
    // 0x10 without 0x01 fails the movement conditions, as the last expectation on
    // CheckDeployConditions confirms. CanDeploy still says yes, so it must skip that check for a
    // chained child and not merely get a different answer from it.
    control.status = 0x10;
    EXPECT_TRUE(gadget->IsChainedChild());
    EXPECT_TRUE(gadget->CanDeploy(control));
    EXPECT_FALSE(gadget->CheckDeployConditions(control));
    // The definitions are held outside the fixture, so an entry left here would still be in place
    // for the tests that run next.
    SetEquipDefinition(10, nullptr);
}

// A gadget that records its payload calls.
class CountingGadget : public BaseGadget
{
public:
    // This override must call the base, which sets the first launch cue that a test below reads.
    // The other three stop at the record, so whatever the base does at those points stays out of
    // these tests.
    void OnFirstPayloadLaunched() override
    {
        calls.push_back("first launched");
        BaseGadget::OnFirstPayloadLaunched();
    }
    void OnAllPayloadsLaunched() override { calls.push_back("all launched"); }
    void OnFirstPayloadFinished() override { calls.push_back("first finished"); }
    void OnAllPayloadsFinished() override { calls.push_back("all finished"); }
    // Taking also empties the list, so each expectation covers the calls made since the previous
    // one. Reading calls directly would see the earlier ones again.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST(BaseGadgetPayloadTest, OneExpectedPayloadGivesFirstThenAllInOneCall)
{
    GadgetRound round;
    HuxPtr<CountingGadget> gadget(new CountingGadget);
    round.harness.root->AddChild(gadget.Get());
    gadget->SetUp(0, Definition("DeploymentLimit = 1;").Get());
    gadget->RecordDeployment();
    // The expected count is set before the first payload is added, because reaching it is what
    // reports that all are launched. With 1 expected, the single add brings the launched count to
    // 1 and makes both calls, first and then all.
    gadget->SetExpectedPayloadCount(1);
    gadget->AddActivePayload(0x10001);
    EXPECT_EQ(gadget->Take(), (Calls{"first launched", "all launched"}));
    gadget->RemoveActivePayload(0x20002);
    EXPECT_EQ(gadget->GetFinishedPayloadCount(), 0u) << "an unknown handle changes nothing";
    EXPECT_EQ(gadget->GetActiveCount(), 1u);
    EXPECT_TRUE(gadget->Take().empty());
    gadget->RemoveActivePayload(0x10001);
    EXPECT_EQ(gadget->Take(), (Calls{"first finished", "all finished"}));
    EXPECT_EQ(gadget->GetActiveCount(), 0u);
    EXPECT_EQ(gadget->GetBlock().firstLaunchCue, 1) << "the replay's cue of the first launch";
}

TEST(BaseGadgetPayloadTest, ATwentySixthPayloadIsRefusedAndTheTwentyFifthFinishCompletes)
{
    GadgetRound round;
    HuxPtr<CountingGadget> gadget(new CountingGadget);
    round.harness.root->AddChild(gadget.Get());
    gadget->SetUp(0, Definition("DeploymentLimit = 1;").Get());
    gadget->RecordDeployment();
    gadget->SetExpectedPayloadCount(26);
    EXPECT_EQ(gadget->GetExpectedPayloadCount(), 25u);
    // The 25th add reaches the lowered count of 25 and reports that all are launched. The 26th
    // finds no room: launched and active both stay at 25, and no further call is recorded.
    for (uint32_t handle = 1; handle <= 26; ++handle)
        gadget->AddActivePayload(handle);
    EXPECT_EQ(gadget->GetLaunchedPayloadCount(), 25u);
    EXPECT_EQ(gadget->GetActiveCount(), 25u);
    EXPECT_EQ(gadget->Take(), (Calls{"first launched", "all launched"}));
    gadget->RemoveActivePayload(26);
    EXPECT_EQ(gadget->GetFinishedPayloadCount(), 0u) << "the refused handle was never followed";
    // Handles are removed in the reverse of launch order, so finishing does not depend on order:
    // 25 reports the first finish and 1 the last. The counter is unsigned, and a condition of >= 0
    // would never end the loop.
    for (uint32_t handle = 25; handle >= 1; --handle)
        gadget->RemoveActivePayload(handle);
    EXPECT_EQ(gadget->Take(), (Calls{"first finished", "all finished"}));
    EXPECT_EQ(gadget->GetActiveCount(), 0u);
}

// A load into a gadget that was set up for other equipment, or never (a world built afresh):
// the loaded gadget listens on the gadget node exactly when it is in use, and reads the settings
// of the definition it now holds, which travel in no snapshot.
TEST_F(BaseGadgetTest, ALoadListensWhereTheSavedGadgetDidAndReadsItsDefinitionsSettings)
{
    ControlState control = GadgetRound::Standing();
    // Numbered matters here: a load finds the definition again by its id. The three values are
    // chosen to differ from those of a gadget never set up and from the RetreatTime of 2 used
    // below, so a stale setting would show.
    gadget->SetUp(0, Numbered(Definition("TargetHelper = { TrackingSpeed = 2.5; } RetreatTime = 8; EpicentreOffsetX = 3;")).Get());
    // The stowed bytes must be saved before Equip and the others after it, since being in use is
    // what separates the two. The size is asked for again before the second save and not assumed
    // to be the same.
    std::vector<uint8_t> stowed(gadget->GetSnapshotSize(0));
    gadget->SaveSnapshot(stowed.data());
    gadget->Equip(&control);
    std::vector<uint8_t> inUse(gadget->GetSnapshotSize(0));
    gadget->SaveSnapshot(inUse.data());

    struct Case
    {
        const char* what;
        const std::vector<uint8_t>* bytes;
        bool equippedBefore;
        bool listens;
    };
    for (const Case& c : {Case{"in use, into one never set up", &inUse, false, true},
                          Case{"in use, into one in use", &inUse, true, true},
                          Case{"put away, into one in use", &stowed, true, false}})
    {
        HuxPtr<BaseGadget> other = round.MakeGadget();
        if (c.equippedBefore)
        {
            other->SetUp(1, Definition("RetreatTime = 2;").Get());
            other->Equip(&control);
        }
        other->LoadSnapshot(c.bytes->data());
        other->PostSnapshotLoad();
        // The gadget that was saved is still equipped and has its own handler on this node. Asking
        // by the other gadget's id keeps that handler from answering for it.
        EXPECT_EQ(LogicalGuiInput::IsHandlerOnNode(4, "BaseGadget", other->GetInputHandlerId()), c.listens) << c.what;
        EXPECT_EQ(other->GetDefinition(), gadget->GetDefinition()) << c.what;
        EXPECT_EQ(other->GetSettings().trackingSpeed, 2.5f) << c.what;
        EXPECT_EQ(other->GetSettings().retreatTime, 8.0f) << c.what;
        EXPECT_EQ(other->GetSettings().explosionOffset[0], 3.0f) << c.what;
        // The node is shared between the passes, so each one takes its handler off before its
        // gadget goes away. This also runs for the gadget that was loaded as put away.
        other->Unequip(&control);
    }
}

TEST_F(BaseGadgetTest, TheBlockIs576BytesAndALoadKeepsTheLiveHandlerId)
{
    gadget->SetUp(0, Numbered(Definition("DeploymentLimit = 4; ShockRangeMax = 30; ExplosionSoundName = \"Boom\";")).Get());
    ControlState control = GadgetRound::Standing();
    gadget->Equip(&control);
    gadget->RecordDeployment();
    gadget->AddActivePayload(77);
    HuxPtr<BaseGadget> other = round.MakeGadget();
    // Without different ids to begin with, the later check that the live id survives the load
    // would pass even if the saved id had been written over it.
    ASSERT_NE(other->GetInputHandlerId(), gadget->GetInputHandlerId());

    const uint32_t size = gadget->GetSnapshotSize(0);
    ASSERT_GT(size, 576u);
    // Field names are looked up by byte offset. 575 is the last byte of a block of 576 and 576 is
    // the first byte after it, so the pair fixes the block's size exactly.
    EXPECT_STREQ(gadget->GetSnapshotFieldName(575), "BaseGadget");
    EXPECT_STRNE(gadget->GetSnapshotFieldName(576), "BaseGadget") << "the task part follows the block";
    std::vector<uint8_t> saved(size);
    ASSERT_EQ(gadget->SaveSnapshot(saved.data()), size);

    const int32_t otherId = other->GetInputHandlerId();
    ASSERT_EQ(other->LoadSnapshot(saved.data()), size);
    other->PostSnapshotLoad();
    EXPECT_EQ(other->GetInputHandlerId(), otherId) << "the live id stays: ids are drawn per machine";
    EXPECT_EQ(other->GetBlock().useCount, 1u);
    EXPECT_EQ(other->GetBlock().activePayloads[0], 77u);
    EXPECT_STREQ(other->GetBlock().explosion.soundName, "Boom");
    EXPECT_EQ(other->GetDefinition(), gadget->GetDefinition()) << "the definition found again from its id";
    EXPECT_NE(other->GetGadgetSection(), nullptr);

    std::vector<uint8_t> reloaded(size);
    other->SaveSnapshot(reloaded.data());
    // The two buffers must really differ before the compare means anything. CompareSnapshot and
    // the checksum then have to pass over the handler id; if either counted it, two machines in
    // the same state would look out of step.
    EXPECT_NE(std::memcmp(saved.data(), reloaded.data(), size), 0) << "the ids differ in the bytes";
    SnapshotCompare compare;
    compare.start = saved.data();
    EXPECT_EQ(gadget->CompareSnapshot(saved.data(), reloaded.data(), &compare, 0), size);
    EXPECT_EQ(compare.differing, 0u) << "but not in the compare";
    EXPECT_EQ(compare.firstOffset, SnapshotCompare::kNoDifference);
    EXPECT_EQ(other->GetSnapshotChecksum(), gadget->GetSnapshotChecksum());
    const XString description = gadget->DescribeSnapshot();
    char own[16];
    std::snprintf(own, sizeof(own), " %08x ", Snapshot::ChecksumKeeping(&gadget->GetBlock(), 576, 64, 4));
    // rfind with position 0 can match only at the start, so this tests a prefix: a space, eight
    // hex digits of the block's checksum and a space. With the terminator that is 11 characters,
    // which fit in the 16 of the buffer.
    EXPECT_EQ(std::string(static_cast<const char*>(description)).rfind(own, 0), 0u) << description;
}
} // namespace
