// The computer players' real round: the whole-turn round of the game's own turn, team and round
// logic on the data set's equipment, team 0 a computer team, the program's AI service made by
// class id with its worlds and the influence map made after it as the round makes them, over a
// level of hills, a floating ledge, a deep block and water drawn from a seed and baked through
// the world system's own baker (its nine jobs, the land-info conversion into the collision
// plane and the world's bounds taken at its end), the kit's bake pass reading the level back
// where the GPU would read its drawing. Runs inline or with the collision step on the general
// pool; a save taken at any frame loads into a round built afresh on the same seed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../Match/Harness/ClassSwap.h"
#include "../Payload/Objects/ObjectsTestKit.h"
#include "../Snapshot/RealTurnKit.h"
#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveScoring.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AIProcessor.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/MatchSpec.h"
#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XMath/XMathFunctions.h"

namespace AIRealRoundKit
{
// The shipped options' settings for the computer player's worlds: four traversal worlds, two
// of them shot worlds, their trials threaded (on the pool's workers when it has any, else
// inline).
constexpr const char* kWorldVars = "AIMaxSimulations = { Traversal = 4; Shot = 2; Legacy = 1; } "
                                   "AIThreadedSimEnabled = { Traversal = true; Shot = true; } ";

// A level drawn from a seed (landscape coordinates, y down): rolling hills from x -1600 to
// 1600 down to y 420, a ledge floating over one of them, and the water's surface at y 410.
class Level
{
public:
    static constexpr int32_t kLeft = -1600, kRight = 1600, kBottom = 420;
    static constexpr float kWater = 410.0f;

    explicit Level(uint32_t seed) : m_state(seed * 2654435761u + 1u)
    {
        const float a1 = 20.0f + 40.0f * Next(), a2 = 10.0f + 20.0f * Next();
        const float p1 = 6.2831853f * Next(), p2 = 6.2831853f * Next();
        m_tops.resize(size_t(kRight - kLeft + 1));
        for (int32_t x = kLeft; x <= kRight; ++x)
            m_tops[size_t(x - kLeft)] =
                int32_t(140.0f + a1 * XMath::Sin(float(x) * 0.004f + p1) + a2 * XMath::Sin(float(x) * 0.011f + p2));
        m_ledgeX = int32_t(-1200.0f + 2400.0f * Next());
        m_ledgeY = Top(m_ledgeX) - 90;
    }
    // The first land row of column x (below the ledge).
    int32_t Top(int32_t x) const
    {
        return x < kLeft || x > kRight ? kBottom + 1 : m_tops[size_t(x - kLeft)];
    }
    bool IsLand(int32_t x, int32_t y) const
    {
        if (x >= m_ledgeX - 100 && x <= m_ledgeX + 100 && y >= m_ledgeY && y <= m_ledgeY + 12)
            return true;
        return y >= Top(x) && y <= kBottom;
    }
    int32_t LedgeX() const { return m_ledgeX; }
    int32_t LedgeY() const { return m_ledgeY; }

    // The land-info read-back of the bake: destructible land (green) at every land pixel, the
    // image's rows top first with world row r at image row 4095 - r.
    void DrawLandInfo(uint8_t* image) const
    {
        std::memset(image, 0, size_t(WS_Baker::kWidth) * WS_Baker::kHeight * 4);
        for (int32_t x = kLeft; x <= kRight; ++x)
            for (int32_t y = m_ledgeY; y <= kBottom; ++y)
            {
                if (!IsLand(x, y))
                    continue;
                const int32_t c = x + int32_t(WS_Baker::kWidth / 2);
                const int32_t r = -y + int32_t(WS_Baker::kHeight / 2);
                image[(size_t(WS_Baker::kHeight - 1 - uint32_t(r)) * WS_Baker::kWidth + uint32_t(c)) * 4 + 1] = 255;
            }
    }

private:
    float Next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return float(m_state >> 8) / 16777216.0f;
    }
    uint32_t m_state;
    std::vector<int32_t> m_tops;
    int32_t m_ledgeX = 0, m_ledgeY = 0;
};

// Where the GPU would draw and read back each job: the land-info job reads the level, the tile
// jobs an empty layer.
class LevelBakePass final : public WS_BakePass
{
public:
    explicit LevelBakePass(const Level& level) : m_level(level) {}
    int32_t Advance(int32_t state) override { return state == 0 ? 2 : 3; }
    void Switch(bool on) override { m_on = on; }
    bool IsOn() const override { return m_on; }
    void Draw(const BakeJob& job, uint32_t) override { m_job = job; }
    bool ReadBack(uint8_t* image, uint32_t width, uint32_t height) override
    {
        if (m_job.type == BakeJob::kLandInfo)
            m_level.DrawLandInfo(image);
        else
            std::memset(image, 0, size_t(width) * height * 4);
        return true;
    }

private:
    const Level& m_level;
    BakeJob m_job{};
    bool m_on = false;
};

// The level baked by the world system's baker, `between` run after each of its render steps;
// true once the bake ended with success. The last world's bounds stand until the bake's end.
inline bool Bake(const Level& level, const std::function<void()>& between)
{
    WS_System* world = WS_System::GetInstance();
    // Set going as the game sets it, on the game's root: the world stays initialised for the
    // process, and a game started after this round finds it so.
    if (world->GetBaker() == nullptr)
        world->Initialise(WS_System::kRunMode_Game, "data:", 0);
    WS_Baker* baker = world->GetBaker();
    if (baker == nullptr)
        return false;
    baker->SetBakePass(std::make_unique<LevelBakePass>(level));
    for (int step = 0; step < 4 && !baker->IsBakePassReady(); ++step)
        baker->UpdateBakePassState();
    bool done = false, success = false;
    if (!baker->StartBaking(nullptr, nullptr, [&](bool ok) {
            done = true;
            success = ok;
        }))
        return false;
    for (int frame = 0; frame < 64 && !done; ++frame)
    {
        baker->ProcessBakeJobs();
        if (between)
            between();
    }
    // The pass reads the level: it goes with the round's bake.
    baker->SetBakePass(nullptr);
    return done && success;
}

struct Options
{
    uint32_t seed = 11;
    // The collision step on the general pool's workers.
    bool threaded = false;
    // The AI service made.
    bool ai = true;
    // The influence map made (the round makes it with a computer team).
    bool map = true;
    // The computer player's own slice each frame (its plan thinks, moves and shoots).
    bool thinks = false;
    // The game's own target helper under the gadget managers, not the harness's fake.
    bool realTargetHelper = false;
    // Bounds a previous world left in the world system before this level's bake.
    WS_Rect lastWorld = {-1000.0f, 800.0f, 1000.0f, -600.0f};
};

// Team 0 (the computer's, first to play) on two hills, team 1 on two others.
inline std::vector<RealTurnKit::Placement> Placements(const Level& level)
{
    const int32_t xs[4] = {-900, -500, 500, 1000};
    std::vector<RealTurnKit::Placement> placements;
    for (uint32_t i = 0; i < 4; ++i)
        placements.push_back({i / 2, i % 2, {float(xs[i]), float(level.Top(xs[i]))}, 100});
    return placements;
}

struct Round
{
    explicit Round(const Options& o = {})
        : options(o), level(o.seed), vars(kWorldVars),
          round(Placements(level), o.threaded, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData", o.realTargetHelper,
                vars.c_str())
    {
        MatchSpec::BeginEdit();
        MatchSpec::SetTeamAICharacter(0, XString("Graboid"));
        MatchSpec::EndEdit();
        // The map is there while the land bakes, as in a round that bakes its own world; its
        // task is updated as the tree updates it meanwhile.
        if (o.map)
            map = round.harness.Attach<AIInfluenceMap>(CLSID_AIInfluenceMap);
        WS_System::GetInstance()->SetWorldBounds(o.lastWorld, 0.0f);
        readyDuringBake = false;
        baked = Bake(level, [this] {
            const bool baking = WS_System::GetInstance()->GetBaker()->IsBaking();
            if (map)
                map->Update(0.0f);
            readyDuringBake = readyDuringBake || (baking && map && map->IsReady());
            updatesDuringBake += baking ? 1 : 0;
        });
        FixtureLand::Scene::SetWater(Level::kWater);
        StandOnTheLevel();
        // The service's worlds take the land as they are made: after the bake, as the round
        // makes its managers after the loading's bake.
        if (o.ai)
        {
            MatchHarness::ClassSwap game(AIMan::GetStaticClass(), AIMan::GetStaticClass());
            ai = MatchHarness::Harness::Make<AIMan>(CLSID_AIMan);
            // Beside the service, under the round (the harness's root stands for it), as the
            // round makes it; the processor finds it published.
            if (ai)
                simulation = round.harness.Attach<AISimulationManager>(CLSID_AISimulationManager);
        }
        // The data set's named masks, as the program reads them at boot (a magnet's, a crate's).
        ObjectsTestKit::CarryShippedMasks(round);
        round.Open();
        AISimulationManager::LockWorldPhysicsTables();
        round.EndInputFrames([] {});
    }
    ~Round()
    {
        if (ai)
            ai->FinishSimulations();
        // The baked land-info outlives the round in the process's world system: later rounds
        // of the process bake or draw their own.
        if (WS_Baker* baker = WS_System::GetInstance()->GetBaker())
            baker->GetLandInfo().Clear();
    }
    Round(const Round&) = delete;
    Round& operator=(const Round&) = delete;

    // The round's creatures were set up before the level's land was there: each was left at
    // its described place, its middle in the first land row, or fell through the empty world.
    // Placed again from the description over the baked land, as the program sets them up after
    // its loading's bake, each rises from there until it stands clear of the land.
    void StandOnTheLevel()
    {
        SkurlMan* creatures = round.skurls.Get();
        for (uint32_t i = 0; creatures != nullptr && i < creatures->GetCount(); ++i)
            if (auto* creature = dynamic_cast<Skurl*>(creatures->GetSkurl(i)))
            {
                XVector2f at = MatchSpec::GetSkurlPosition(uint32_t(creature->GetTeamIndex()),
                                                           uint32_t(creature->GetTeamMemberIndex()));
                creature->PlaceAtWorldPosition(LegacyLandscape::LandscapeToWorld(at), Skurl::kCreatureCollideMask);
            }
    }

    // The program's frame (the service's slice after it when it thinks); the checksum kept.
    void Frame()
    {
        round.Frame();
        if (options.thinks && ai)
            ai->UpdateScheduled(0.0f);
        checksums.push_back(round.harness.checksums.back());
    }
    // Frames until the predicate holds (checked after each), at most `limit`; whether it held.
    bool FramesUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i)
        {
            Frame();
            if (done())
                return true;
        }
        return false;
    }
    bool ComputersTurn() const
    {
        Skurl* creature = round.Current();
        return round.state() == uint32_t(TurnLogic::kMainState_InTurn) && creature != nullptr &&
               MatchSpec::IsTeamComputer(creature->GetTeamIndex());
    }

    Options options;
    Level level;
    std::string vars;
    RealTurnKit::Round round;
    HuxPtr<AIMan> ai;
    HuxPtr<AISimulationManager> simulation;
    HuxPtr<AIInfluenceMap> map;
    bool baked = false;
    bool readyDuringBake = false;
    int updatesDuringBake = 0;
    std::vector<uint32_t> checksums;
};

// The map's block and its cells' blocks, bytes in a row: what a restored map must match.
inline std::vector<uint8_t> MapBytes(const AIInfluenceMap& map)
{
    std::vector<uint8_t> bytes(sizeof(AIInfluenceMap::Block));
    std::memcpy(bytes.data(), &map.GetBlock(), bytes.size());
    std::vector<const AIInfluenceMapCell*> cells = {map.GetRoot()};
    for (uint32_t row = 0; row < 25; row += 5)
        for (uint32_t column = 0; column < 49; column += 7)
        {
            uint32_t entry = 0;
            cells.push_back(map.FindCell(column, row, &entry));
        }
    for (const AIInfluenceMapCell* cell : cells)
    {
        if (cell == nullptr)
            continue;
        const auto* block = reinterpret_cast<const uint8_t*>(&cell->GetBlock());
        bytes.insert(bytes.end(), block, block + sizeof(AIInfluenceMapCell::Block));
    }
    return bytes;
}
// What the turn does before it tests its equipment: the processor's movement search from the
// creature's place in the traversal worlds, its nodes scored for safety.
inline void SearchMovesFrom(AIProcessor& processor, AISimulationManager& worlds, Skurl* creature)
{
    AIMoveSearch& search = processor.GetMoveSearch();
    worlds.SelectKind(kSimulationKind_Traversal);
    for (uint32_t w = 0; w < worlds.GetWorldCount(kSimulationKind_Traversal); ++w)
        worlds.CopySkurlIntoWorld(creature, int32_t(w));
    const XVector2f at = creature->GetWorldPosition();
    search.Start(-1, -1, at.x, at.y, 0.0f, search.GetMoveThinkingSecs());
    for (int slice = 0; slice < 4000 && !search.Update(); ++slice)
    {
    }
    AIMoveScoring(search, creature).ScoreNodesForSafety();
    worlds.ReleaseKind(false);
}
} // namespace AIRealRoundKit
