// Payload probes: a pooled payload's saved bytes at every offset its constructor and its pool
// give a value, snapshot blocks with counts and samples no save of ours writes, a manager block
// whose lists hold handles of no pool, a recycled payload in the lists, the deployment limit's
// two classes, a turn played through the game's own turn logic to the next team's, and a match
// played through the game's own round logic.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "../Match/Flow/MatchFlowTestKit.h"
#include "../Snapshot/WholeTurnKit.h"
#include "PayloadTestKit.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"

using PayloadTestKit::PayloadRound;
using PayloadTestKit::Save;
using PayloadTestKit::TestPayload;

namespace
{
// A kind the game builds no pool of, so the test pool is the only one.
constexpr uint32_t kKind = 14;

uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    return PayloadTestKit::At<uint32_t>(bytes, offset);
}

void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
}

uint32_t Bits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return bits;
}

TEST(PayloadProbeTest, APooledPayloadSavesItsStartingValuesAtTheirOffsets)
{
    PayloadRound r;
    ASSERT_EQ(r.payloads().CreatePool(kKind, 3, true, PayloadTestKit::CLSID_TestPayload), 3u);
    TestPayload* payload = r.Pooled(kKind, 2);
    ASSERT_NE(payload, nullptr);
    const std::vector<uint8_t> bytes = Save(*payload);
    ASSERT_GE(bytes.size(), 2036u);
    struct Row
    {
        size_t offset;
        uint32_t value;
        const char* field;
    };
    const Row rows[] = {
        {0, kKind, "kind"},
        {4, 16, "owner creature"},
        {8, 4, "owner team"},
        {12, uint32_t(-1), "owner vehicle"},
        {16, kKind << 8 | 2, "handle"},
        {20, Bits(0.0f), "launch time"},
        {24, Bits(-1.0f), "flight time"},
        {28, Bits(0.0f), "launch x"},
        {32, Bits(0.0f), "launch y"},
        {52, Bits(0.0f), "mesh spin"},
        {56, 1, "mesh facing"},
        {60, uint32_t(-1), "primary animation"},
        {64, 0, "detonate, stop, resting speech, start"},
        {68, 0, "primary play mode"},
        {96, 0, "chained kind count"},
        {244, uint32_t(-1), "secondary animation"},
        {256, uint32_t(-1), "trail effect"},
        {516, Bits(0.0f), "last contact x"},
        {520, Bits(0.0f), "last contact y"},
        {528, 0, "replay seconds"},
        {532, 0, "launcher physics index"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(WordAt(bytes, row.offset), row.value) << row.field << " at " << row.offset;
    const size_t zeroBytes[] = {48, 49, 72, 236, 248, 249, 524};
    for (size_t offset : zeroBytes)
        EXPECT_EQ(bytes[offset], 0) << "flag at " << offset;
    for (size_t i = 0; i < BasePayload::kRandomSamples; ++i)
    {
        EXPECT_EQ(bytes[260 + 8 * i], 0) << "sample " << i << " not held";
        EXPECT_EQ(WordAt(bytes, 264 + 8 * i), 0u) << "sample " << i;
    }
    // Every offset of the three blocks names the payload's class; the task part's come after.
    const char* name = payload->GetSnapshotFieldName(0);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(payload->GetSnapshotFieldName(535), name);
    EXPECT_STREQ(payload->GetSnapshotFieldName(2035), name);
}

// A block from a snapshot or a peer carries whatever count and sample it was sent with; the
// frame's choice among the chained kinds stays among the five the block holds.
TEST(PayloadProbeTest, AHostileChainedCountOrSampleChoosesOneOfTheHeldKinds)
{
    struct Row
    {
        uint32_t count;
        float sample;
        const char* what;
    };
    const Row rows[] = {
        {2, 0.75f, "a count and a sample of ours"},
        {200, 0.99f, "a count past the five kinds"},
        {0xFFFFFFFFu, 0.5f, "the largest count"},
        {2, 7.0f, "a sample past one"},
        {2, -3.0f, "a negative sample"},
        {3, std::numeric_limits<float>::quiet_NaN(), "a sample that is no number"},
        {3, std::numeric_limits<float>::infinity(), "an endless sample"},
    };
    for (const Row& row : rows)
    {
        PayloadRound r("PayloadIDs = { ChainedPayloadID1 = \"kPayload_Mine\"; "
                       "ChainedPayloadID2 = \"kPayload_Sheep\"; }");
        ASSERT_EQ(r.payloads().CreatePool(kKind, 1, true, PayloadTestKit::CLSID_TestPayload), 1u);
        TestPayload* payload = r.Pooled(kKind, 0);
        ASSERT_EQ(payload->GetChainedKindCount(), 2u);
        std::vector<uint8_t> bytes = Save(*payload);
        PutWord(bytes, 96, row.count);
        bytes[260] = 1;
        PutWord(bytes, 264, Bits(row.sample));
        ASSERT_EQ(payload->LoadSnapshot(bytes.data()), bytes.size());
        payload->Update(1.0f);
        const uint32_t chosen = payload->GetChosenChainedKind();
        EXPECT_TRUE(chosen == 19 || chosen == 11 || chosen == 0) << row.what << ": " << chosen;
        if (row.count == 2 && row.sample == 0.75f)
        {
            EXPECT_EQ(chosen, 11u) << "trunc(0.75 x 2) takes the second kind";
        }
    }
}

// Handles in a loaded manager block that name no pool slot, another kind's slot or a slot past
// the pool are never asked and never answer as live; the real one among them still is.
TEST(PayloadProbeTest, ALoadedListOfForeignHandlesAsksOnlyThePayloadItNames)
{
    PayloadRound r;
    PayloadMan& man = r.payloads();
    ASSERT_EQ(man.CreatePool(kKind, 2, true, PayloadTestKit::CLSID_TestPayload), 2u);
    auto* real = static_cast<TestPayload*>(man.CreatePayload(PayloadRound::Describe(kKind)));
    ASSERT_NE(real, nullptr);
    std::vector<uint8_t> bytes = Save(man);
    const uint32_t foreign[] = {0xFFFFFFFFu, 88u << 8, 0u << 8 | 1, kKind << 8 | 2, kKind << 8 | 255, 2u << 8};
    size_t entry = 0;
    for (uint32_t handle : foreign)
    {
        PutWord(bytes, 8 + 4 * entry, handle);
        PutWord(bytes, 264 + 4 * entry, handle);
        ++entry;
    }
    PutWord(bytes, 8 + 4 * entry, real->GetHandle());
    PutWord(bytes, 0, 0xFFFFFFFFu);
    ASSERT_EQ(man.LoadSnapshot(bytes.data()), bytes.size());
    for (uint32_t handle : foreign)
    {
        XVector2f at = {-1.0f, -1.0f};
        EXPECT_FALSE(man.GetPayloadWorldPosition(handle, &at)) << std::hex << handle;
        EXPECT_EQ(at.x, -1.0f);
        EXPECT_EQ(man.GetPayloadCollisionGroup(handle), 0);
        EXPECT_EQ(man.GetPayloadVisionTeam(handle), 4);
        EXPECT_FALSE(man.PayloadHoldsGadget(handle));
        EXPECT_EQ(man.ResolveHandle(handle), nullptr);
    }
    PayloadInputQuery query{0.0f, {1, 1, 1, 1}};
    man.GetControlFlags(&query);
    EXPECT_EQ(real->asked, 1);
    EXPECT_EQ(query.flags[0], 0);
}

// A recycled payload is deployed again while still listed: it stays one entry of each list, is
// asked once a query, and a payload made after it still finds its own entry.
TEST(PayloadProbeTest, ARecycledPayloadIsListedOnceAndAskedOnce)
{
    PayloadRound r;
    PayloadMan& man = r.payloads();
    ASSERT_EQ(man.CreatePool(kKind, 1, true, PayloadTestKit::CLSID_TestPayload), 1u);
    ASSERT_EQ(man.CreatePool(2, 1, true, PayloadTestKit::CLSID_TestPayload), 1u);
    TestPayload* recycled = r.Pooled(kKind, 0);
    for (int i = 0; i < 70; ++i)
        ASSERT_EQ(man.CreatePayload(PayloadRound::Describe(kKind)), recycled) << i;
    EXPECT_EQ(man.GetListedPayloadCount(), 1u);
    EXPECT_EQ(man.GetManagerBlock().weaponList[1], 0u);
    auto* other = static_cast<TestPayload*>(man.CreatePayload(PayloadRound::Describe(2)));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(man.GetListedPayloadCount(), 2u);
    EXPECT_EQ(man.GetListedPayload(1), other->GetHandle());
    PayloadInputQuery query{0.0f, {1, 1, 1, 1}};
    man.GetControlFlags(&query);
    EXPECT_EQ(recycled->asked, 1);
    EXPECT_EQ(other->asked, 1);
    EXPECT_EQ(man.GetLastPayload(), other->GetHandle());
}

TEST(PayloadProbeTest, TheDeploymentLimitIsOneForANegativeClassAndSixOtherwise)
{
    struct Row
    {
        int32_t limitClass;
        uint32_t limit;
    };
    const Row rows[] = {{-1, 1}, {std::numeric_limits<int32_t>::min(), 1}, {0, 6}, {1, 6}, {2, 6}, {4, 6}};
    for (const Row& row : rows)
        EXPECT_EQ(PayloadMan::GetDeploymentLimit(row.limitClass), row.limit) << row.limitClass;

    // Six separate firings of a limited kind live at once; the seventh waits, a later shot of
    // one firing does not.
    PayloadRound r;
    PayloadTestKit::Tune().limitClass = 0;
    PayloadMan& man = r.payloads();
    ASSERT_EQ(man.CreatePool(kKind, 8, false, PayloadTestKit::CLSID_TestPayload), 8u);
    for (int32_t id = 0; id < 6; ++id)
    {
        PayloadSpawnDesc description = PayloadRound::Describe(kKind);
        description.DeploymentId = id;
        ASSERT_NE(man.CreatePayload(description), nullptr) << id;
    }
    EXPECT_EQ(man.CountDeployments(kKind), 6u);
    EXPECT_EQ(man.GetAvailableCount(kKind), 0u);
    PayloadSpawnDesc seventh = PayloadRound::Describe(kKind);
    seventh.DeploymentId = 6;
    EXPECT_EQ(man.CreatePayload(seventh), nullptr);
    seventh.ShotIndex = 1;
    EXPECT_NE(man.CreatePayload(seventh), nullptr);
}
// A retreat asked of the payload manager, as a creature asks it after a throw, ends the turn
// through the game's own turn logic: the live payload is asked for a turn-end action while the
// turn ends, and every pooled payload hears of the next team's turn.
TEST(PayloadProbeTest, ARetreatAskedOfThePayloadsEndsARealTurnAndThePayloadsHearOfTheNext)
{
    PayloadRound r;
    PayloadMan& man = r.payloads();
    ASSERT_EQ(man.CreatePool(kKind, 2, true, PayloadTestKit::CLSID_TestPayload), 2u);
    r.round.Open();
    int frame = 0;
    for (; frame < 600 && r.round.state() != TurnLogic::kMainState_InTurn; ++frame)
        r.round.Frame();
    ASSERT_EQ(r.round.state(), uint32_t(TurnLogic::kMainState_InTurn));
    TestPayload* live = r.Pooled(kKind, 0);
    TestPayload* pooled = r.Pooled(kKind, 1);
    const int turnsBefore = pooled->turnsPassed;
    EXPECT_EQ(live->turnsPassed, turnsBefore) << "every pooled payload, deployed or not";
    const int32_t team = r.round.turn().GetCurrentTeam();
    const XVector2f on = {WholeTurnKit::kStartX + 60.0f, float(WholeTurnKit::kFloorTop) - 12.0f};
    ASSERT_EQ(man.CreatePayload(PayloadRound::Describe(kKind, on)), live);
    man.RequestRetreat(kKind);
    EXPECT_TRUE(r.round.turn().IsRetreatRequested());
    bool retreated = false;
    bool ended = false;
    int askedWhileEnding = 0;
    for (; frame < 3000 && !(ended && r.round.state() == TurnLogic::kMainState_InTurn); ++frame)
    {
        r.round.Frame();
        retreated = retreated || r.round.state() == TurnLogic::kMainState_RetreatTime;
        if (r.round.state() == TurnLogic::kMainState_EndingTurn)
        {
            ended = true;
            askedWhileEnding = live->turnEndAsked;
        }
    }
    EXPECT_TRUE(retreated);
    ASSERT_TRUE(ended);
    EXPECT_EQ(r.round.state(), uint32_t(TurnLogic::kMainState_InTurn));
    EXPECT_NE(r.round.turn().GetCurrentTeam(), team) << "the other team plays";
    EXPECT_EQ(pooled->turnsPassed, turnsBefore + 1);
    EXPECT_EQ(live->turnsPassed, turnsBefore + 1);
    ASSERT_EQ(live->GetLifeState(), DestructibleEntity::kLife_Alive) << "resting on the floor";
    EXPECT_GE(live->turnEndAsked, 1) << "asked while the turn ended (" << askedWhileEnding << " by its last frame)";
    EXPECT_EQ(pooled->turnEndAsked, 0) << "a payload in its pool is not asked";
}
// The harness's services, which log every notice, with the game's own behind them for the
// notices that reach the gadget and payload managers.
struct ForwardingRoundServices : MatchHarness::FakeRoundServices
{
    void Tell(Notice notice, int32_t argument) override
    {
        FakeRoundServices::Tell(notice, argument);
        if (notice == kNotice_PayloadsPrepare || notice == kNotice_PayloadsEndPlay || notice == kNotice_PayloadsEndUse)
            RoundServices::Tell(notice, argument);
    }
};
struct ForwardingTurnServices : MatchHarness::FakeTurnServices
{
    void Tell(Notice notice, int32_t argument) override
    {
        FakeTurnServices::Tell(notice, argument);
        if (notice == kNotice_GadgetsTurnAboutToStart || notice == kNotice_GadgetsTurnEnds)
            TurnServices::Tell(notice, argument);
    }
    bool RunTurnEndActions() override { return TurnServices::RunTurnEndActions(); }
};

// The round logic's own notices: the play start reaches every pooled payload, each turn's start
// every pooled payload, and the close after the grace period the live payloads alone.
TEST(PayloadProbeTest, TheGamesOwnRoundTellsThePoolsOfItsStartItsTurnsAndItsClose)
{
    Huxmo::GetInstance()->RegisterCreatableClass(TestPayload::GetStaticClass());
    PayloadTestKit::Tune() = PayloadTestKit::Tuning();
    struct Seen
    {
        bool made = false;
        bool deployed = false;
        bool liveAtClose = false;
        int triggered[2] = {};
        int turns[2] = {};
        int roundEnds[2] = {};
    };
    auto seen = std::make_shared<Seen>();
    {
        // The test payload's pool takes a kind the game's table fills.
        PayloadTestKit::TablePoolsLeftEmpty empty;
        const std::string vars = "GameVars = { NumWindSegments = 10; FarMapWindSegments = 4; SkurlDeathDelaySecs = 0.5; "
                                 "EndOfTurnGracePeriod = 1; WarningTime = 3.0; WaterRiseAmount_Slow = 10.0; "
                                 "WaterRiseAmount_Medium = 25.0; WaterRiseAmount_Fast = 50.0; }";
        TurnKit::Setup setup;
        setup.gameVars = vars.c_str();
        MatchKit::Rig rig(setup);
        // Team 1 loses a creature in the second turn and its last in the fourth: the match ends.
        rig.deaths[2] = {{1, 0}};
        rig.deaths[4] = {{1, 1}};
        ForwardingRoundServices roundServices;
        ForwardingTurnServices turnServices;
        rig.onFrame = [seen](MatchKit::Rig& r)
        {
            PayloadMan* man = PayloadMan::Get();
            if (man == nullptr || r.Round() == nullptr)
                return;
            if (!seen->made && r.Round()->GetStep() >= 5 && r.Round()->GetStep() < 11)
                seen->made = man->CreatePool(kKind, 2, true, PayloadTestKit::CLSID_TestPayload) == 2;
            // Deployed once play has ended, so that it still flies when the grace period closes the
            // round. The harness's manager keeps the descriptions it is given; the game's makes it.
            if (seen->made && !seen->deployed && r.Round()->GetStep() >= 13)
                seen->deployed =
                    man->PayloadMan::CreatePayload(PayloadRound::Describe(kKind, {1000.0f, -3000.0f})) != nullptr;
            for (uint32_t slot = 0; slot < 2 && man->GetPoolSize(kKind) == 2; ++slot)
            {
                auto* payload = static_cast<TestPayload*>(man->GetPooledPayload(kKind, slot));
                seen->triggered[slot] = payload->triggered;
                seen->turns[slot] = payload->turnsPassed;
                if (slot == 0 && payload->roundEnds == 0)
                    seen->liveAtClose = payload->GetLifeState() == DestructibleEntity::kLife_Alive;
                seen->roundEnds[slot] = payload->roundEnds;
            }
        };
        ASSERT_TRUE(rig.Start());
        ASSERT_TRUE(rig.RunMatch());
        EXPECT_GT(rig.turnsPlayed, 0);
        ASSERT_TRUE(seen->made);
        ASSERT_TRUE(seen->deployed);
        for (uint32_t slot = 0; slot < 2; ++slot)
        {
            EXPECT_EQ(seen->triggered[slot], 1) << slot;
            EXPECT_GE(seen->turns[slot], rig.turnsPlayed) << slot;
        }
        EXPECT_EQ(seen->turns[0], seen->turns[1]);
        EXPECT_EQ(seen->roundEnds[1], 0) << "a payload in its pool";
        EXPECT_TRUE(seen->liveAtClose) << "the deployed payload lives to the round's close";
        EXPECT_EQ(seen->roundEnds[0], 1);
    }
    Huxmo::GetInstance()->UnregisterCreatableClass(TestPayload::GetStaticClass());
}
} // namespace
