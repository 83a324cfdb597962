// The computer player's shot tests of a data-set round's Bazooka and Grenade: the data set's
// tests per weapon in eight shot worlds, BeginShotTests and then UpdateShotTests back to back (no
// frame pacing), once with the shot worlds stepped inline and once on the trial pool's eight
// workers ("AIThreadedSimEnabled.Shot"), in the same run from the same generator seed. Each
// iteration times both and checks that they filed the same table; the counters give both times
// and inline / pool. Guns are left out: they fire in the generator, on the main thread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/AI/AISimulationKit.h"
#include "Main/Code/Game/Src/Skurls/Match/Harness/PausedLog.h"
#include "Main/Code/Game/Src/Skurls/Snapshot/RealTurnKit.h"
#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AIWeaponTuning.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Equip/EquipTable.h"
#include "XT/XTThreadPool.h"

namespace
{
// The calling thread's processor time: on the pool, what the driver keeps to itself.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

constexpr const char* kWorlds = "AIMaxSimulations = { Traversal = 1; Shot = 8; Legacy = 1; } "
                                "AIThreadedSimEnabled = { Traversal = false; Shot = false; }";
constexpr uint32_t kSeed = 11;
constexpr int kPassLimit = 200000;

struct Filed
{
    uint32_t equip;
    int32_t node;
    float score;
    bool operator==(const Filed& o) const { return equip == o.equip && node == o.node && score == o.score; }
};

struct ShotRound
{
    ShotRound()
        : r(RealTurnKit::TeamsSwapped(RealTurnKit::DefaultPlacements()), false,
            std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData", false, kWorlds)
    {
        // The trial pool takes the general pool's eight workers.
        XTThreadPool::GetInstance()->Start(8, -1, -1);
        r.Open();
        // Into the first turn: the turn's creature is current.
        r.EndInputFrames([] {});
        for (int frame = 0; frame < 150 && r.Current() == nullptr; ++frame)
            r.Frame();
        map = MatchHarness::Harness::Make<AIInfluenceMap>(CLSID_AIInfluenceMap);
        tuning.Load();
        Skurl* self = r.Current();
        if (self == nullptr)
            return;
        const XVector2f at = self->GetWorldPosition();
        // The places the creature reaches: where it stands and a few steps along its floor.
        for (int i = 0; i < 6; ++i)
            places.push_back({at.x + 12.0f * float(i % 3) * (i < 3 ? 1.0f : -1.0f), at.y});
        for (int32_t i = 0; i < 4; ++i)
            if (Skurl* creature = r.Creature(i); creature != nullptr && creature->GetTeamIndex() != self->GetTeamIndex())
                enemies.push_back(creature);
    }

    // Both equipments' tests on a fresh set of shot worlds; the seconds they took, and the table.
    double Run(bool threaded, std::vector<Filed>* table)
    {
        // The round's physics manager is the harness's fake, which logs every wind query of
        // every world's step under one lock: timed with it, a pooled run measures the queue at
        // that lock (and the log's growth), not the shot tests.
        MatchHarness::PausedLog paused;
        GameVars::SetBool("AIThreadedSimEnabled.Shot", threaded);
        HuxPtr<AISimulationManager> worlds = AISimulationKit::MakeManager(true);
        worlds->SelectKind(kSimulationKind_Shot);
        auto search = std::make_unique<AIMoveSearch>(worlds.Get());
        for (const XVector2f& at : places)
        {
            AINodeRequest request;
            request.x = at.x;
            request.y = at.y;
            search->AddNode(request);
        }
        auto shots = std::make_unique<AIShotMan>(worlds.Get());
        for (Skurl* enemy : enemies)
            shots->AddTarget(enemy, enemy->GetWorldPosition());
        map->SeedRandom(kSeed);
        shots->ResetShots();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadSeconds();
        for (uint32_t equip : {kEquip_Bazooka, kEquip_Grenade})
        {
            worlds->BeginAllWorlds();
            int passes = 0;
            const auto t0 = std::chrono::steady_clock::now();
            const bool none = shots->BeginShotTests(equip);
            const auto t1 = std::chrono::steady_clock::now();
            if (!none)
                for (; passes < kPassLimit && !shots->UpdateShotTests(equip, true); ++passes)
                {
                }
            worlds->EndAllWorlds();
            beginSeconds += std::chrono::duration<double>(t1 - t0).count();
            passesRun += passes;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        (threaded ? poolDriverSeconds : inlineDriverSeconds) += ThreadSeconds() - cpuStart;
        table->clear();
        for (uint32_t i = 0; i < shots->GetShotCount(); ++i)
        {
            const AIShot& shot = shots->GetShotTable()[i];
            table->push_back({shot.equip, shot.launchNode, shot.totalScore});
        }
        shots.reset();
        search.reset();
        worlds->ReleaseKind(false);
        worlds->Finish();
        return seconds;
    }

    RealTurnKit::Round r;
    HuxPtr<AIInfluenceMap> map;
    AIWeaponTuning tuning;
    std::vector<XVector2f> places;
    std::vector<Skurl*> enemies;
    // The candidates' first starts (main thread both ways) and the driver's passes, summed.
    double beginSeconds = 0.0;
    int passesRun = 0;
    // The main thread's processor time in the timed part: inline the whole work, on the pool
    // the driver's serial share (starts, scoring, the waits' watching), whatever the load.
    double inlineDriverSeconds = 0.0;
    double poolDriverSeconds = 0.0;
};

void BM_ShotTestsInlineAgainstPool(benchmark::State& state)
{
    ShotRound round;
    if (round.enemies.empty() || round.places.empty())
    {
        state.SkipWithError("no creature or no enemy");
        return;
    }
    double inlineTotal = 0.0, poolTotal = 0.0;
    std::vector<Filed> inlineTable, poolTable;
    for (auto _ : state)
    {
        const double inlineTime = round.Run(false, &inlineTable);
        const double poolTime = round.Run(true, &poolTable);
        if (!(inlineTable == poolTable))
        {
            state.SkipWithError("the pool filed another table");
            break;
        }
        inlineTotal += inlineTime;
        poolTotal += poolTime;
        state.SetIterationTime(poolTime);
    }
    const double n = double(state.iterations() > 0 ? state.iterations() : 1);
    state.counters["inline_ms"] = 1000.0 * inlineTotal / n;
    state.counters["pool_ms"] = 1000.0 * poolTotal / n;
    state.counters["inline/pool"] = poolTotal > 0.0 ? inlineTotal / poolTotal : 0.0;
    state.counters["filed"] = double(inlineTable.size());
    state.counters["begin_ms"] = 1000.0 * round.beginSeconds / (2.0 * n);
    state.counters["passes"] = double(round.passesRun) / (2.0 * n);
    state.counters["inline_cpu_ms"] = 1000.0 * round.inlineDriverSeconds / n;
    state.counters["pool_driver_cpu_ms"] = 1000.0 * round.poolDriverSeconds / n;
    // A fingerprint of the table, to hold one build's shots against another's.
    double scores = 0.0, nodes = 0.0;
    for (const Filed& shot : inlineTable)
    {
        scores += double(shot.score);
        nodes += double(shot.node) + 1.0;
    }
    state.counters["score_sum"] = scores;
    state.counters["node_sum"] = nodes;
}
BENCHMARK(BM_ShotTestsInlineAgainstPool)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
} // namespace
