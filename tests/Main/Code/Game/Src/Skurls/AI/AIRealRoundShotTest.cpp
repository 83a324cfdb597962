// The shot tests on the real round over a baked level: in the computer team's turn, Bazooka
// candidates from the computer creature's place run in the service's shot worlds through the
// tester's driver, and record the same outcome inline and with their steps on eight workers.
// The match comes through as it was: its physics lists and table, and every task of its tree
// but the influence map, whose generator seeds each trial's world (it draws the same both ways).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "../Match/Harness/PoolRun.h"
#include "AIRealRoundKit.h"
#include "AIShotTestKit.h"
#include "Skurls/AI/AIProcessor.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/TaskMan.h"

using AIRealRoundKit::Round;

namespace
{
uint32_t Bits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The candidates, numbered in their random value so the records line up whatever order the
// jobs finish in: shells from over the creature's head toward the other team, at four
// elevations and two powers.
std::deque<AIShot> Candidates(Skurl& shooter)
{
    std::deque<AIShot> shots;
    const XVector2f at = shooter.GetWorldPosition();
    const XVector2f from{at.x + 10.0f, at.y + 40.0f};
    uint32_t n = 0;
    for (const float aim : {15.0f, 30.0f, 45.0f, 60.0f})
        for (const float power : {0.55f, 0.8f})
        {
            AIShot shot = AIShotTestKit::Candidate(kEquip_Bazooka, from, aim, power);
            shot.randomValue = n++;
            shots.push_back(shot);
        }
    return shots;
}

// One record as words: its number, where the shell rested, what it carved and flew, its
// clock, and each recorded entity's creature index, damage and push.
void AddRecord(PoolRun::Trace& words, const AIShotSimData& data)
{
    words.insert(words.end(), {data.randomValue, Bits(data.primaryPosition.x), Bits(data.primaryPosition.y),
                               Bits(data.landVolume), Bits(data.flightLength), Bits(data.elapsed),
                               uint32_t(data.firstRecorded), Bits(data.closestToShooter)});
    for (uint32_t s = 0; s < AIShotSimData::kEntitySlots && data.entities[s] != nullptr; ++s)
        words.insert(words.end(), {uint32_t(data.entities[s]->GetSkurlIndex()), Bits(data.damage[s]),
                                   Bits(data.push[s].x), Bits(data.push[s].y)});
}

std::vector<uint8_t> MatchLists()
{
    std::vector<uint8_t> bytes(sizeof(PhysicsMan::Block));
    if (PhysicsMan* match = PhysicsMan::Get())
        std::memcpy(bytes.data(), &match->GetBlock(), bytes.size());
    return bytes;
}

// The tree's checksum without the influence map's (the tree's is the sum of its tasks').
uint32_t TreeButMap(Round& r)
{
    return TaskMan::GetTreeChecksum(r.round.harness.root) - (r.map ? r.map->GetSnapshotChecksum() : 0u);
}

// The computer's turn reached, the candidates tested to the end; the count of shells that went
// off, the records in number order, the influence map's next four draws, then whether the
// tree but the map, the match's physics lists and its table size came through unchanged.
PoolRun::Trace ShotWords(bool threadedCollision = false)
{
    AIRealRoundKit::Options options;
    options.threaded = threadedCollision;
    Round r(options);
    PoolRun::Trace words;
    EXPECT_TRUE(r.FramesUntil([&r] { return r.ComputersTurn(); }, 600));
    Skurl* shooter = r.round.Current();
    EXPECT_NE(shooter, nullptr);
    if (shooter == nullptr || !r.ai)
        return words;
    AISimulationManager* worlds = r.ai->GetProcessor().GetSimulation();
    EXPECT_NE(worlds, nullptr);
    if (worlds == nullptr)
        return words;
    const uint32_t tree = TreeButMap(r);
    const std::vector<uint8_t> lists = MatchLists();
    const uint32_t entries = PhysicsMan::Get()->GetEntityCount();
    AIShotTestKit::HandedShots tester(worlds);
    tester.candidates = Candidates(*shooter);
    const size_t count = tester.candidates.size();
    worlds->SelectKind(kSimulationKind_Shot);
    worlds->BeginAllWorlds();
    bool done = tester.BeginShotTests(kEquip_Bazooka);
    for (int pass = 0; pass < 20000 && !done; ++pass)
        done = tester.UpdateShotTests(kEquip_Bazooka, !tester.candidates.empty());
    worlds->EndAllWorlds();
    worlds->ReleaseKind(false);
    EXPECT_TRUE(done);
    EXPECT_EQ(tester.finished.size(), count);
    std::vector<AIShotTestKit::HandedShots::Finished> finished = tester.finished;
    std::sort(finished.begin(), finished.end(),
              [](const auto& a, const auto& b) { return a.data.randomValue < b.data.randomValue; });
    uint32_t exploded = 0;
    for (const auto& f : finished)
        exploded += f.data.firstRecorded != 0 ? 1u : 0u;
    words.push_back(exploded);
    for (const auto& f : finished)
        AddRecord(words, f.data);
    for (int i = 0; i < 4; ++i)
        words.push_back(r.map->RandomInt());
    words.push_back(TreeButMap(r) == tree ? 1u : 0u);
    words.push_back(MatchLists() == lists ? 1u : 0u);
    words.push_back(PhysicsMan::Get()->GetEntityCount() == entries ? 1u : 0u);
    return words;
}

// The three flags that end the words: the match came through.
PoolRun::Trace MatchFlags(const PoolRun::Trace& words)
{
    return words.size() < 3 ? PoolRun::Trace{} : PoolRun::Trace(words.end() - 3, words.end());
}
} // namespace

TEST(AIRealRoundShots, DISABLED_PoolRunShots)
{
    const std::string path = PoolRun::StartChildPool("HUX_AI_SHOT_POOL", "HUX_AI_SHOT_TRACE");
    ASSERT_FALSE(path.empty());
    PoolRun::WriteTrace(path, ShotWords());
}

// Inline, then on eight workers in a process of their own: the same records, something hit,
// and the match untouched by either.
TEST(AIRealRoundShots, BazookaTestsRecordTheSameInlineAndOnEightWorkersAndLeaveTheMatchAsItWas)
{
    const PoolRun::Trace here = ShotWords();
    ASSERT_GT(here.size(), 1u + 8u * 8u + 4u) << "eight records";
    EXPECT_EQ(MatchFlags(here), (PoolRun::Trace{1u, 1u, 1u})) << "tree, lists, table";
    EXPECT_GT(here[0], 0u) << "some shell went off";
    const PoolRun::Trace pooled = PoolRun::InChild("AIRealRoundShots.DISABLED_PoolRunShots",
                                                   "HUX_AI_SHOT_POOL", "HUX_AI_SHOT_TRACE", 8);
    EXPECT_EQ(pooled, here);
}

TEST(AIRealRoundShots, DISABLED_PoolRunShotsThreadedCollision)
{
    const std::string path = PoolRun::StartChildPool("HUX_AI_SHOT_POOL", "HUX_AI_SHOT_TRACE");
    ASSERT_FALSE(path.empty());
    PoolRun::WriteTrace(path, ShotWords(true));
}

// With the match's collision step on the workers too (the worlds' steps and the match's share
// the pool): two runs on eight workers record the same, something hit, the match untouched.
TEST(AIRealRoundShots, WithTheCollisionStepOnEightWorkersTwoRunsRecordTheSameAndLeaveTheMatchAsItWas)
{
    const char* child = "AIRealRoundShots.DISABLED_PoolRunShotsThreadedCollision";
    const PoolRun::Trace first = PoolRun::InChild(child, "HUX_AI_SHOT_POOL", "HUX_AI_SHOT_TRACE", 8);
    ASSERT_GT(first.size(), 1u + 8u * 8u + 4u) << "eight records";
    EXPECT_EQ(MatchFlags(first), (PoolRun::Trace{1u, 1u, 1u})) << "tree, lists, table";
    EXPECT_GT(first[0], 0u) << "some shell went off";
    const PoolRun::Trace second = PoolRun::InChild(child, "HUX_AI_SHOT_POOL", "HUX_AI_SHOT_TRACE", 8);
    EXPECT_EQ(second, first);
}
