// A computer team's turn on the data set's equipment through the game's own turn logic, with
// the program's AI service made by class id and its simulation manager made and hung under the
// round as the round does, its worlds its children: while the turn runs, trials of 120 steps
// each walk a phantom of the turn's creature in world 0, the steps inline or on a worker thread,
// and the creature stands. The worlds are in no frame's tree checksum and in no save: the whole
// tree runs frame by frame as it runs with no trial, and its saves are the same bytes; inline and
// threaded runs agree; a save taken mid-trial leaves a round built afresh with its worlds as
// made, and the next trial there walks as the unbroken one.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <thread>
#include <vector>

#include "../Match/Harness/ClassSwap.h"
#include "../Snapshot/RealTurnKit.h"
#include "AISimulationKit.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveKind.h"
#include "Skurls/AI/AIPhantomSkurl.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/AI/AISkurlMan.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/LogicalRandom.h"

using namespace WholeTurnKit;

namespace
{
// The shipped options' settings for the worlds: four traversal worlds, two of them shot worlds.
constexpr const char* kWorldVars = "AIMaxSimulations = { Traversal = 4; Shot = 2; Legacy = 1; } "
                                   "AIThreadedSimEnabled = { Traversal = true; Shot = true; }";
constexpr int kTrialSteps = 120;
constexpr int kTrialStarts[] = {150, 290};
constexpr int kSaveAt = 210; // in the first trial
constexpr int kFrames = 420;

enum class Steps
{
    None,
    Inline,
    Threaded,
};

struct Trace
{
    // The whole tree's, and the match's alone (the manager's subtree taken out: the checksum is
    // a wrapping sum over the tree), which are one.
    std::vector<uint32_t> checksums;
    std::vector<uint32_t> matchChecksums;
    // The save's hash while the worlds are there, and once the round's end has let them go.
    uint32_t fullHash = 0;
    uint32_t endHash = 0;
    // The phantom's position bits in world 0 as the round made it, and as a load left it (0
    // without a load).
    uint64_t madePhantom = 0;
    uint64_t loadedPhantom = 0;
    // Per trial: the phantom's position bits after each step.
    std::map<int, std::vector<uint64_t>> walks;
    std::map<int, float> walked; // how far right each trial's phantom went
    std::map<int, uint64_t> walkedAt; // the phantom's position bits at each frame of a trial
    bool creatureStood = true;
    bool matchDrawsKept = true;
    bool worldsMade = false;
};

uint64_t Bits(const XVector2f& at)
{
    return (uint64_t(std::bit_cast<uint32_t>(at.x)) << 32) | std::bit_cast<uint32_t>(at.y);
}

Trace RunTurn(Steps steps, bool threadedCollision, const std::map<int, GameSnapshot*>& saves = {},
              GameSnapshot* load = nullptr, int loadFrame = 0)
{
    RealTurnKit::Round r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), threadedCollision,
                         std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData", false, kWorldVars);
    MatchSpec::BeginEdit();
    MatchSpec::SetTeamAICharacter(0, XString("Graboid"));
    MatchSpec::EndEdit();
    r.Open();
    // The service as the round makes it (by class id, its processor's worlds with it), and the
    // worlds' tables closed as the round closes them once its bodies are made.
    HuxPtr<AIMan> ai;
    {
        MatchHarness::ClassSwap game(AIMan::GetStaticClass(), AIMan::GetStaticClass());
        ai = MatchHarness::Harness::Make<AIMan>(CLSID_AIMan);
    }
    Trace trace;
    if (!ai)
        return trace;
    // Beside the service, under the round (the harness's root stands for it), as the round
    // makes it; the processor finds it published.
    HuxPtr<AISimulationManager> made = r.harness.Attach<AISimulationManager>(CLSID_AISimulationManager);
    if (!made)
        return trace;
    EXPECT_EQ(ai->GetProcessor().GetSimulation(), made.Get());
    AISimulationManager::LockWorldPhysicsTables();
    AISimulationManager& simulation = *made;
    // The trials here are the test's, not the plan's: the processor's own kind choices (its
    // think commands select and release kinds each frame) go to a manager without worlds.
    HuxPtr<AISimulationManager> planKinds = AISimulationKit::MakeManager(false);
    ai->GetProcessor().UseSimulationManager(planKinds.Get());
    trace.worldsMade = simulation.GetWorldCount() == 4 && AISimulationManager::GetPayloadMan(1) != nullptr;
    int frame = 0;
    if (load != nullptr)
    {
        if (AIPhantomSkurl* phantom = simulation.GetWorld(0)->GetPhantomSlot(0))
            trace.madePhantom = Bits(phantom->GetWorldPosition());
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
        if (AIPhantomSkurl* phantom = simulation.GetWorld(0)->GetPhantomSlot(0))
            trace.loadedPhantom = Bits(phantom->GetWorldPosition());
    }
    r.EndInputFrames([] {});
    AIMoveTest test;
    int trialStart = -1;
    uint64_t creatureBefore = 0;
    for (; frame < kFrames;)
    {
        r.Frame();
        ++frame;
        trace.checksums.push_back(r.harness.checksums.back());
        trace.matchChecksums.push_back(r.harness.checksums.back() - TaskMan::GetTreeChecksum(made.Get()));
        const auto save = saves.find(frame);
        if (save != saves.end())
        {
            EXPECT_EQ(save->second->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
        if (steps == Steps::None)
            continue;
        Skurl* creature = r.Current();
        for (const int start : kTrialStarts)
            if (frame == start && creature != nullptr)
            {
                EXPECT_EQ(r.state(), uint32_t(TurnLogic::kMainState_InTurn)) << frame;
                EXPECT_TRUE(MatchSpec::IsTeamComputer(creature->GetTeamIndex()));
                // A trial remakes its world from the match as it stands.
                simulation.SelectKind(kSimulationKind_Traversal);
                simulation.ClearWorldEntities(0);
                test = AIMoveTest();
                test.world = 0;
                test.startPosition = creature->GetWorldPosition();
                test.startFacing = 1;
                EXPECT_TRUE(AISkurlMan::StartSimulatedMove(test, kAIMove_WalkRight)) << frame;
                trialStart = start;
                creatureBefore = Bits(creature->GetWorldPosition());
            }
        if (trialStart < 0)
            continue;
        const LogicalRandomState draws = *LogicalRandom::GetState();
        if (steps == Steps::Threaded)
        {
            // The kind is threaded: the scope is the main thread's, the step the worker's.
            simulation.BeginAllWorlds();
            std::thread job([&test] { AISkurlMan::StepSimulation(test); });
            job.join();
            simulation.EndAllWorlds();
        }
        else
        {
            simulation.BeginWorld(0);
            AISkurlMan::StepSimulation(test);
            simulation.EndWorld(0);
        }
        if (std::memcmp(LogicalRandom::GetState(), &draws, sizeof draws) != 0)
            trace.matchDrawsKept = false;
        if (Skurl* phantom = simulation.GetCurrentSkurl(0))
        {
            trace.walks[trialStart].push_back(Bits(phantom->GetWorldPosition()));
            trace.walkedAt[frame] = Bits(phantom->GetWorldPosition());
        }
        if (int(trace.walks[trialStart].size()) == kTrialSteps)
        {
            if (Skurl* phantom = simulation.GetCurrentSkurl(0))
                trace.walked[trialStart] = phantom->GetWorldPosition().x - test.startPosition.x;
            AISkurlMan::ReleaseSimulatedControls(test);
            simulation.ReleaseKind(false);
            if (creature == nullptr || Bits(creature->GetWorldPosition()) != creatureBefore)
                trace.creatureStood = false;
            trialStart = -1;
        }
    }
    trace.fullHash = HashNow();
    ai->GetProcessor().UseSimulationManager(nullptr);
    // The round's end: the simulations finished and the manager detached with its worlds.
    ai->FinishSimulations();
    TaskMan::DetachChild(r.harness.root.Get(), made.Get());
    EXPECT_EQ(AISimulationManager::FindWorld(0), nullptr);
    trace.endHash = HashNow();
    return trace;
}

TEST(AISimulationRound, APhantomWalksInAWorldOfTheComputersTurnAndTheMatchRunsAsWithoutIt)
{
    const Trace plain = RunTurn(Steps::None, false);
    const Trace walked = RunTurn(Steps::Inline, false);
    EXPECT_TRUE(walked.worldsMade) << "four worlds, payload managers below the shot maximum";
    for (const int start : kTrialStarts)
    {
        SCOPED_TRACE(start);
        ASSERT_EQ(walked.walks.count(start), 1u);
        EXPECT_EQ(walked.walks.at(start).size(), size_t(kTrialSteps));
        EXPECT_GT(walked.walked.at(start), 6.0f) << "the phantom walked right";
    }
    EXPECT_TRUE(walked.creatureStood);
    EXPECT_TRUE(walked.matchDrawsKept);
    EXPECT_EQ(FirstDifferingFrame(plain.matchChecksums, walked.matchChecksums, 0), 0)
        << "the first frame the trials changed the match";
    EXPECT_EQ(walked.endHash, plain.endHash);
    // The worlds are in neither the tree's checksum nor the save: the whole tree is the match.
    EXPECT_EQ(walked.checksums, walked.matchChecksums);
    EXPECT_EQ(FirstDifferingFrame(plain.checksums, walked.checksums, 0), 0)
        << "the first frame the trials changed the tree's checksum";
    EXPECT_EQ(walked.fullHash, plain.fullHash) << "a save with the worlds mid-use";
    EXPECT_EQ(walked.fullHash, walked.endHash) << "and one without them are the same bytes";
}

TEST(AISimulationRound, InlineAndThreadedStepsWalkThePhantomTheSame)
{
    const Trace inlineRun = RunTurn(Steps::Inline, false);
    const Trace threadedRun = RunTurn(Steps::Threaded, true);
    ASSERT_EQ(inlineRun.walks.size(), 2u);
    EXPECT_EQ(threadedRun.walks, inlineRun.walks);
    EXPECT_EQ(FirstDifferingFrame(inlineRun.checksums, threadedRun.checksums, 0), 0);
    EXPECT_EQ(threadedRun.checksums, threadedRun.matchChecksums) << "no world in the threaded run's checksum";
    EXPECT_EQ(threadedRun.fullHash, inlineRun.fullHash);
    EXPECT_EQ(threadedRun.endHash, inlineRun.endHash);
    EXPECT_TRUE(threadedRun.creatureStood);
    EXPECT_TRUE(threadedRun.matchDrawsKept);
}

// The processor's plan is not saved (a restore resets it, and with it the creature's thought
// bubble): the loaded match is compared with one loaded from the same save without trials.
TEST(AISimulationRound, ASaveMidTrialLoadsIntoAFreshWorldWhoseNextTrialWalksTheSame)
{
    GameSnapshot saved;
    GameSnapshot savedPlain;
    const Trace first = RunTurn(Steps::Inline, false, {{kSaveAt, &saved}});
    (void)RunTurn(Steps::None, false, {{kSaveAt, &savedPlain}});
    ASSERT_TRUE(saved.HoldsState());
    ASSERT_TRUE(savedPlain.HoldsState());
    EXPECT_EQ(saved.GetHash(), savedPlain.GetHash()) << "a save mid-trial holds no world";
    const Trace loaded = RunTurn(Steps::Inline, false, {}, &saved, kSaveAt);
    const Trace loadedPlain = RunTurn(Steps::None, false, {}, &saved, kSaveAt);
    // The walked phantom is not in the save: the fresh world keeps its own.
    ASSERT_EQ(first.walkedAt.count(kSaveAt - 1), 1u);
    EXPECT_NE(loaded.madePhantom, first.walkedAt.at(kSaveAt - 1));
    EXPECT_EQ(loaded.loadedPhantom, loaded.madePhantom) << "the load left the fresh world as made";
    EXPECT_EQ(loaded.checksums, loaded.matchChecksums);
    EXPECT_EQ(FirstDifferingFrame(loadedPlain.checksums, loaded.checksums, 0), 0);
    EXPECT_EQ(FirstDifferingFrame(loadedPlain.matchChecksums, loaded.matchChecksums, 0), 0)
        << "the first frame after the load whose match checksum the trials changed";
    EXPECT_EQ(loaded.endHash, loadedPlain.endHash);
    // What parts a loaded round from the unbroken one lies outside the worlds (the plan): with
    // trials or without, it parts at the same frame.
    EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, kSaveAt),
              FirstDifferingFrame(first.checksums, loadedPlain.checksums, kSaveAt));
    EXPECT_EQ(loaded.walks.count(kTrialStarts[0]), 0u) << "the trial's driver is not in the save";
    ASSERT_EQ(loaded.walks.count(kTrialStarts[1]), 1u);
    ASSERT_EQ(first.walks.count(kTrialStarts[1]), 1u);
    EXPECT_EQ(loaded.walks.at(kTrialStarts[1]), first.walks.at(kTrialStarts[1]))
        << "the next trial remakes its world from the match";
    EXPECT_TRUE(loaded.creatureStood);
}
} // namespace
