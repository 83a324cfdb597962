// The air-raid family on the real round: in the computer team's turn, with the data set's strikes
// in the team's hands, every candidate calls its strike in a shot world and the gadget answers
// and completes there, one candidate after another.
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "AIRealRoundKit.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveScoring.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIProcessor.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Match/TeamLogic.h"

using AIRealRoundKit::Round;

namespace
{
constexpr int kPassLimit = 200000;

struct Traces : AITraceSink
{
    Traces() { AIMan::SetTraceSink(this); }
    ~Traces() { AIMan::SetTraceSink(nullptr); }
    Traces(const Traces&) = delete;
    Traces& operator=(const Traces&) = delete;
    void Write(bool, const char* text) override
    {
        std::lock_guard<std::mutex> guard(lock);
        all += text;
    }
    std::mutex lock;
    std::string all;
};

// The strike's tests on the round, after the processor's movement search from the creature's
// place: the tests started, and the traces they left.
uint32_t TestStrike(Round& r, const char* name, std::string* traced)
{
    EXPECT_TRUE(r.FramesUntil([&r] { return r.ComputersTurn(); }, 600));
    Skurl* creature = r.round.Current();
    EXPECT_NE(creature, nullptr);
    if (creature == nullptr || !r.ai || !r.map)
        return 0;
    const uint32_t equip = GetEquipIndex(name);
    TeamLogic::Get()->SetAmmo(uint32_t(creature->GetTeamIndex()), equip, 1);
    AIProcessor& processor = r.ai->GetProcessor();
    AISimulationManager* worlds = processor.GetSimulation();
    EXPECT_NE(worlds, nullptr);
    if (worlds == nullptr)
        return 0;
    AIRealRoundKit::SearchMovesFrom(processor, *worlds, creature);

    Traces traces;
    AIShotMan& shots = processor.GetShots();
    shots.SetShotPhase(0);
    EXPECT_TRUE(shots.BuildTargetList());
    shots.ResetShots();
    worlds->SelectKind(kSimulationKind_Shot);
    worlds->BeginAllWorlds();
    int passes = 0;
    if (!shots.BeginShotTests(equip))
        for (; passes <= kPassLimit && !shots.UpdateShotTests(equip, true); ++passes)
        {
        }
    worlds->EndAllWorlds();
    worlds->ReleaseKind(false);
    EXPECT_LE(passes, kPassLimit) << name;
    *traced = traces.all;
    return shots.GetTestsStarted();
}
} // namespace

TEST(AIRealRoundAirRaid, EveryStrikeCandidateIsAnsweredAndCompletesInItsWorld)
{
    for (const char* name : {"AirStrike", "OMGStrike"})
    {
        AIRealRoundKit::Options options;
        options.realTargetHelper = true;
        Round r(options);
        std::string traced;
        EXPECT_GE(TestStrike(r, name, &traced), 2u) << name << ": two passes a target";
        EXPECT_EQ(traced.find("simulation hanged"), std::string::npos) << name << "\n" << traced;
    }
}
