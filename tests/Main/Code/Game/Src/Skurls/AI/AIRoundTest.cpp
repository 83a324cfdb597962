#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../Match/Flow/MatchFlowTestKit.h"
#include "AITestKit.h"
#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Creature/SkurlSelectHelper.h"
#include "Skurls/Gadgets/FuseTimeHelper.h"

using MatchHarness::LinesWith;

namespace
{
constexpr const char* kVars =
    "GameVars = { NumWindSegments = 10; FarMapWindSegments = 4; WaterRiseAmount_Slow = 10.0; "
    "WaterRiseAmount_Medium = 25.0; WaterRiseAmount_Fast = 50.0; SkurlDeathDelaySecs = 0.5; "
    "EndOfTurnGracePeriod = 1; WarningTime = 3.0; Interest = { SkurlDrowningTimeout = 0.2; } "
    "AIHotSeatTimeOut = 0.5; AIEquipSwapDelay = 0.5; }";

// What a match with a computer team showed of its computer player, frame by frame.
struct Seen
{
    uint32_t checksum = 0;
    std::vector<uint32_t> checksums;
    int computerTurns = 0;
    std::vector<std::vector<std::string>> openingPlans;
    // Main state name -> the marks seen in it ("hot seat, in turn").
    std::map<std::string, std::string> marks;
    bool madeDuringRound = false;
    bool restartReset = false;
    // The map's request bits as each computer hot seat begins, and whether its grid was set.
    std::vector<uint32_t> hotSeatRequests;
    bool mapReady = false;
    // Whether the map ran a job and finished one during the match.
    bool mapRanAJob = false, mapFinishedAJob = false;
    std::string traces;
    std::vector<std::string> aiNotices;
    // The processor's own helpers as first seen.
    bool helpersSeen = false;
    bool selectMadeByClassId = false;
    uint8_t selectFlags = 0;
    int32_t selectState = -1, selectTeam = 0, selectMember = 0;
    bool fuseMadeByClassId = false;
    bool fuseInitialised = false;
    bool fuseResetAtTurn = false;
    uint32_t liveSelectBefore = 0, liveSelectAfter = 0, liveFuseBefore = 0, liveFuseAfter = 0;
};

Seen PlayMatch(bool restart)
{
    Seen seen;
    AITestKit::TraceCatch traces;
    TurnKit::Setup setup;
    setup.gameVars = kVars;
    setup.extra = [] { MatchSpec::SetTeamAICharacter(1, XString("Graboid")); };
    MatchKit::Rig rig(setup);
    // The program's service behind its class id, not the harness's stand-in.
    MatchHarness::ClassSwap game(AIMan::GetStaticClass(), AIMan::GetStaticClass());
    rig.deaths[2] = {{1, 0}};
    rig.deaths[4] = {{1, 1}};
    HuxPtr<Skurl> creature = MatchHarness::Harness::Make<Skurl>(CLSID_Skurl);
    XVector2f at{100.0f, 100.0f};
    creature->SetUp(5, 1, 0, &at);
    auto lastState = std::make_shared<uint32_t>(TurnLogic::kMainState_Born);
    seen.liveSelectBefore = SkurlSelectHelper::GetStaticClass()->GetLiveCount();
    seen.liveFuseBefore = FuseTimeHelper::GetStaticClass()->GetLiveCount();
    bool restarted = false;
    rig.onFrame = [&](MatchKit::Rig& r)
    {
        AIMan* ai = AIMan::GetInstance();
        TurnLogic* turns = r.Turns();
        if (ai == nullptr || turns == nullptr)
            return;
        seen.madeDuringRound = true;
        // The computer player stands on a creature of its own: the creature manager here is a
        // stand-in with none.
        AIProcessor& processor = ai->GetProcessor();
        processor.UseCurrentSkurl(creature.Get());
        // The empty handlers: this match follows the turn driver and its plan as laid; with no
        // enemy in the stand-in the think commands would drop the plan at once.
        processor.SetHandlers(nullptr);
        if (!seen.helpersSeen)
        {
            seen.helpersSeen = true;
            if (SkurlSelectHelper* select = processor.GetSelectHelper())
            {
                seen.selectMadeByClassId = select->GetClass() == SkurlSelectHelper::GetStaticClass();
                seen.selectFlags = select->GetFlags();
                seen.selectState = select->GetState();
                seen.selectTeam = select->GetTeam();
                seen.selectMember = select->GetMember();
            }
            if (FuseTimeHelper* fuse = processor.GetFuseHelper())
            {
                seen.fuseMadeByClassId = fuse->GetClass() == FuseTimeHelper::GetStaticClass();
                seen.fuseInitialised = fuse->GetHandlerId() != 0;
                // A choice pressed and not let go, then the turn's reset.
                FuseTimeHelper::Block& block = const_cast<FuseTimeHelper::Block&>(fuse->GetBlock());
                block.inputValue = 1.0f;
                block.channelBits = 1;
                block.channelMask = 0;
                processor.ResetTurn();
                seen.fuseResetAtTurn = block.inputValue == block.resetValue && block.channelBits == 0 &&
                                       block.channelMask == 0xFF;
            }
        }
        if (const AIInfluenceMap* map = AIInfluenceMap::GetInstance())
        {
            seen.mapRanAJob |= map->GetJob() != AIInfluenceMap::kJob_None;
            seen.mapFinishedAJob |= map->GetLastOperation() != 0;
        }
        const uint32_t state = turns->GetMainState();
        if (state == TurnLogic::kMainState_HotSeat && *lastState != state && BaseTurnStats::GetCurrentTeam() == 1)
        {
            ++seen.computerTurns;
            seen.openingPlans.push_back(AITestKit::PlanNames(processor));
            if (const AIInfluenceMap* map = AIInfluenceMap::GetInstance())
            {
                seen.hotSeatRequests.push_back(map->GetRefreshRequests());
                seen.mapReady = map->IsReady();
            }
        }
        *lastState = state;
        const AITurnState& marks = processor.GetState();
        std::string& entry = seen.marks[TurnLogic::GetMainStateName(state)];
        const std::string now = std::to_string(marks.inHotSeat) + std::to_string(marks.inTurn);
        if (entry.find(now) == std::string::npos)
            entry += (entry.empty() ? "" : " ") + now;
        // The engine's task manager's scheduled update.
        ai->UpdateScheduled(0.0f);
        if (restart && !restarted && seen.computerTurns == 1 && !processor.GetPlan().IsEmpty() &&
            r.Round()->GetStep() == 12)
        {
            restarted = true;
            r.Round()->GetEnder()->SetResult(kFlowResult_Restart);
        }
        if (restarted && !seen.restartReset && r.Round()->GetStep() == 10)
            seen.restartReset = processor.GetPlan().IsEmpty();
    };
    EXPECT_TRUE(rig.Start());
    EXPECT_TRUE(rig.RunMatch());
    seen.checksums = rig.harness.checksums;
    seen.traces = traces.Text();
    for (const char* prefix : {"Round.AI", "Turn.AI"})
        for (const std::string& line : LinesWith(prefix))
            seen.aiNotices.push_back(line);
    EXPECT_EQ(AIMan::GetInstance(), nullptr) << "removed at the round's end";
    seen.liveSelectAfter = SkurlSelectHelper::GetStaticClass()->GetLiveCount();
    seen.liveFuseAfter = FuseTimeHelper::GetStaticClass()->GetLiveCount();
    return seen;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}
} // namespace

TEST(AIRoundTest, AComputerTeamsTurnsRunThroughTheRealRoundAndTurnLogic)
{
    const Seen seen = PlayMatch(false);
    EXPECT_TRUE(seen.madeDuringRound);
    ASSERT_GT(seen.computerTurns, 0);
    EXPECT_EQ(Count(seen.traces, "AI takes turn!\n"), size_t(seen.computerTurns)) << "one banner a computer turn";
    EXPECT_NE(seen.traces.find("My CPU character is level #4, which is called 'Graboid'\nI am team '"),
              std::string::npos);
    EXPECT_GE(Count(seen.traces, "AI turn ended\n"), size_t(seen.computerTurns)) << "ended with each turn";
    for (const std::vector<std::string>& plan : seen.openingPlans)
        EXPECT_EQ(plan, (std::vector<std::string>{"kAICommand_Think_Reset", "kAICommand_Think_AssessSituation",
                                                  "kAICommand_Think_CrateSearch", "kAICommand_Think_FindBestShot",
                                                  "kAICommand_Pad_CancelHotseat", "kAICommand_Shot_TakeShot"}));
    // Hot seat only in the hot seat, in turn only in turn.
    for (const auto& [state, marks] : seen.marks)
    {
        SCOPED_TRACE(state);
        if (state == "HotSeat")
            EXPECT_EQ(marks, "10");
        else if (state == "InTurn")
            EXPECT_EQ(marks, "01");
        else
            EXPECT_EQ(marks, "00");
    }
    EXPECT_TRUE(seen.marks.count("HotSeat") && seen.marks.count("InTurn"));
    // Asked for a refresh as each computer turn starts: the edge job may have taken its bits
    // already; the blast, darkside and solidity jobs wait their turn.
    EXPECT_TRUE(seen.mapReady) << "the grid is laid over the land";
    // The round's own task tree drives the map: its jobs run and end (this rig has no land to
    // sample; the map's own tests read it).
    EXPECT_TRUE(seen.mapRanAJob);
    EXPECT_TRUE(seen.mapFinishedAJob);
    ASSERT_EQ(seen.hotSeatRequests.size(), size_t(seen.computerTurns));
    for (uint32_t requests : seen.hotSeatRequests)
        EXPECT_EQ(requests & 0xA2u, 0xA2u) << std::hex << requests;
    EXPECT_TRUE(seen.aiNotices.empty()) << seen.aiNotices.front();
    // The processor's helpers: made by class id, the selection cleared and running, the fuse
    // input reset with the turn, and both released with the processor.
    ASSERT_TRUE(seen.helpersSeen);
    EXPECT_TRUE(seen.selectMadeByClassId);
    EXPECT_EQ(seen.selectFlags & kTaskFlag_Running, kTaskFlag_Running);
    EXPECT_EQ(seen.selectState, SkurlSelectHelper::kState_Idle);
    EXPECT_EQ(seen.selectTeam, -1);
    EXPECT_EQ(seen.selectMember, -1);
    EXPECT_TRUE(seen.fuseMadeByClassId);
    EXPECT_TRUE(seen.fuseInitialised);
    EXPECT_TRUE(seen.fuseResetAtTurn);
    EXPECT_EQ(seen.liveSelectAfter, seen.liveSelectBefore);
    EXPECT_EQ(seen.liveFuseAfter, seen.liveFuseBefore);
}

TEST(AIRoundTest, ARestoredRoundDropsThePlanAndTwoRunsMatch)
{
    const Seen first = PlayMatch(true);
    EXPECT_TRUE(first.restartReset) << "the creature manager's restore resets the plan";
    const Seen second = PlayMatch(true);
    EXPECT_EQ(first.checksums, second.checksums);
    EXPECT_EQ(first.traces, second.traces);
}

// The real round with worlds set in the game variables: the program's AI service makes its
// worlds as it is made, before the round's physics starts; the round closes the worlds' tables
// when its physics starts; the worlds leave with the service at the round's end.
TEST(AIRoundTest, TheRoundMakesTheWorldsWithTheServiceAndClosesTheirTablesAtPhysicsStart)
{
    std::string vars = kVars;
    vars.insert(vars.rfind('}'), "AIMaxSimulations = { Traversal = 2; Shot = 1; } ");
    AITestKit::TraceCatch traces;
    TurnKit::Setup setup;
    setup.gameVars = vars.c_str();
    setup.extra = [] { MatchSpec::SetTeamAICharacter(1, XString("Graboid")); };
    MatchKit::Rig rig(setup);
    MatchHarness::ClassSwap game(AIMan::GetStaticClass(), AIMan::GetStaticClass());
    rig.deaths[2] = {{1, 0}};
    rig.deaths[4] = {{1, 1}};
    bool closedLater = false;
    uint32_t worlds = 0;
    bool sawWorlds = false;
    bool underRound = false;
    rig.onFrame = [&](MatchKit::Rig& r)
    {
        AIMan* ai = AIMan::GetInstance();
        if (ai == nullptr)
            return;
        ai->UpdateScheduled(0.0f);
        AISimulationManager* made = ai->GetProcessor().GetSimulation();
        if (made == nullptr)
            return;
        AISimulationManager& simulation = *made;
        // Made by the round beside the service and hung under the round logic itself.
        if (BaseRoundLogic* round = r.Round())
            for (TaskObject* child = round->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
                underRound = underRound || child == made;
        worlds = simulation.GetWorldCount(kSimulationKind_None);
        bool closed = worlds > 0;
        for (int32_t n = 0; n < int32_t(worlds); ++n)
        {
            AISimulationState* world = AISimulationManager::FindWorld(n);
            sawWorlds = sawWorlds || world != nullptr;
            closed = closed && world != nullptr && world->GetPhysicsMan() != nullptr &&
                     world->GetPhysicsMan()->IsTableClosed();
        }
        if (!sawWorlds)
            return;
        closedLater = closedLater || closed;
    };
    EXPECT_TRUE(rig.Start());
    EXPECT_TRUE(rig.RunMatch());
    EXPECT_EQ(worlds, 2u);
    EXPECT_TRUE(sawWorlds) << "made with the service";
    EXPECT_TRUE(underRound) << "a child of the round logic";
    EXPECT_TRUE(closedLater) << "closed once the round's physics started";
    EXPECT_EQ(AIMan::GetInstance(), nullptr);
    EXPECT_EQ(AISimulationManager::FindWorld(0), nullptr) << "gone with the service";
    EXPECT_EQ(AISimulationManager::GetInstance(), nullptr) << "detached at the round's end";
}
