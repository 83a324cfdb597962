// The shot tests' rig: the whole-turn land with the data set's equipment, the shot worlds made
// by class id and selected, the influence map seeded, and a tester whose generator hands each
// job the next of the test's candidates and which hears every explosion of the worlds. Drive
// runs the driver as the turn processor does until every test is done.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "../Snapshot/RealTurnKit.h"
#include "HuxScript/DatumConvert.h"
#include "AISimulationKit.h"
#include "AITestKit.h"
#include "Skurls/AI/AIInfluenceMap.h"
#include "Skurls/AI/AIPayloadMan.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AIShotSimData.h"
#include "Skurls/AI/AIShotTestJob.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/AI/AISimulationState.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/LogicalRandom.h"

namespace AIShotTestKit
{
constexpr const char* kInline = "AIMaxSimulations = { Traversal = 1; Shot = 2; Legacy = 1; } "
                                "AIThreadedSimEnabled = { Shot = false; }";
constexpr const char* kOneWorld = "AIMaxSimulations = { Traversal = 1; Shot = 1; Legacy = 1; } "
                                  "AIThreadedSimEnabled = { Shot = false; }";
constexpr const char* kThreaded = "AIMaxSimulations = { Traversal = 1; Shot = 2; Legacy = 1; } "
                                  "AIThreadedSimEnabled = { Shot = true; }";

// A tester whose generator hands each job the next of the test's candidates, and which hears
// every explosion of the worlds before recording it.
struct HandedShots : AIShotMan
{
    explicit HandedShots(AISimulationManager* simulation) : AIShotMan(simulation) {}
    bool StartNextTest(AIShotTestJob& job, uint32_t) override
    {
        if (candidates.empty())
            return true;
        job.GetShot() = candidates.front();
        candidates.pop_front();
        // As a generator does: the creatures the candidate needs are copied into its world,
        // which has just been made afresh from the match.
        for (Skurl* creature : copyIn)
            if (AISimulationManager* simulation = job.GetSimulation())
                simulation->CopySkurlIntoWorld(creature, job.GetWorld());
        return false;
    }
    void ScoreShot(AIShotSimData& data, AIShot& shot) override
    {
        if (shot.scored != 0 || !shot.IsValid())
            return;
        shot.scored = 1;
        finished.push_back({data, shot});
    }
    void OnSimulatedExplosion(const ExplosionDesc& description) override
    {
        {
            // Heard from the workers that step the worlds.
            std::lock_guard<std::mutex> hold(blastsLock);
            blasts.push_back(description.GetWorldPosition());
        }
        AIShotMan::OnSimulatedExplosion(description);
    }
    struct Finished
    {
        AIShotSimData data;
        AIShot shot;
    };
    std::deque<AIShot> candidates;
    std::vector<Skurl*> copyIn;
    std::vector<Finished> finished;
    std::vector<XVector2f> blasts;
    std::mutex blastsLock;
};

// The enemy on the upper floor (team 1's first creature) in world coordinates.
inline XVector2f EnemyFeet()
{
    return {WholeTurnKit::kStartX, -float(WholeTurnKit::kFloorTop)};
}

inline AIShot Candidate(uint32_t equip, const XVector2f& from, float aim, float power)
{
    AIShot shot;
    shot.Reset();
    shot.equip = equip;
    shot.launchNode = 0;
    shot.launchPosition = from;
    shot.facing = 1;
    shot.aimAngle = aim;
    shot.power = power;
    shot.fuseTime = 3.0f;
    shot.targetPosition = EnemyFeet();
    return shot;
}

// A Bazooka shell dropped straight onto the enemy from 60 above it, at a launch speed of one.
inline AIShot BazookaOntoEnemy(bool followUp)
{
    AIShot shot = Candidate(kEquip_Bazooka, {EnemyFeet().x, EnemyFeet().y + 60.0f}, -90.0f, (1.0f - 0.08f) / 1.08f);
    shot.followUp = followUp ? 1 : 0;
    return shot;
}

struct ShotTestWorld
{
    explicit ShotTestWorld(const char* vars = kInline, bool threaded = false)
        : round(RealTurnKit::DefaultPlacements(), threaded, std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData", false,
                vars)
    {
        round.Open();
        map = MatchHarness::Harness::Make<AIInfluenceMap>(CLSID_AIInfluenceMap);
        map->SeedRandom(7);
        simulation->Initialise();
        simulation->SelectKind(kSimulationKind_Shot);
        shots = std::make_unique<HandedShots>(simulation.Get());
    }
    ~ShotTestWorld()
    {
        shots.reset();
        simulation->ReleaseKind(false);
        simulation->Finish();
    }
    ShotTestWorld(const ShotTestWorld&) = delete;
    ShotTestWorld& operator=(const ShotTestWorld&) = delete;

    // The driver as the turn processor runs it, inside the think command's begin and end of
    // the shot worlds, until it reports every test done; the passes.
    int Drive(uint32_t equip, int limit = 5000)
    {
        simulation->BeginAllWorlds();
        int passes = 0;
        if (!shots->BeginShotTests(equip))
            for (passes = 1; passes <= limit; ++passes)
                if (shots->UpdateShotTests(equip, !shots->candidates.empty()))
                    break;
        simulation->EndAllWorlds();
        return passes;
    }
    Skurl* Enemy() const
    {
        for (int32_t i = 0; i < 4; ++i)
            if (Skurl* creature = round.Creature(i); creature != nullptr && creature->GetTeamIndex() == 1)
                return creature;
        return nullptr;
    }

    RealTurnKit::Round round;
    HuxPtr<AIInfluenceMap> map;
    HuxPtr<AISimulationManager> simulation = AISimulationKit::MakeManager(false);
    std::unique_ptr<HandedShots> shots;
};

// The slots of the record holding the creature of the index.
inline int32_t SlotOfSkurl(const AIShotSimData& data, int32_t skurl)
{
    for (uint32_t i = 0; i < AIShotSimData::kEntitySlots && data.entities[i] != nullptr; ++i)
        if (data.entities[i]->GetSkurlIndex() == skurl)
            return int32_t(i);
    return -1;
}
} // namespace AIShotTestKit
