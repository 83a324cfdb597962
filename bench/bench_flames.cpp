// Flames looking for a victim: a frame of proximity searches for 256 flames (all four pools
// full) over 3,199 active bodies (2,943 bodies of a creature group with the flames and the
// land), nobody in reach, so every search walks the whole active list; against a plain loop of
// the same squared distances (each body's box against the flame's position) in the same run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "Main/Code/Game/Src/Skurls/Physics/PhysicsTestKit.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Payload/FlameThrowerPayload.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/LandPhysicsEntity.h"

using namespace PhysicsTestKit;

namespace
{
constexpr int kFlames = 256;
// The flames and the one land body are taken off the total, leaving 3199 - 256 - 1 = 2942 crates.
constexpr int kBodies = 3199 - kFlames - 1;

// The scene both benchmarks share. Crates lie in a block near y = 90 and the flames in a row at y
// = -600, so the flames' searches meet a full list but no victim.
struct World
{
    World()
    {
        // The two outer ranges of 12 are the distance the plain loop squares for its own test;
        // change them together.
        const std::string text = "FlameThrower = { Mass = 1; LaunchForce = 1; GravityResponse = 0; AirFriction = 1; "
                                 "ShockRangeMin = 2; ShockRangeMax = 12; ShockDamageMin = 1; ShockDamageMax = 2; "
                                 "PushRangeMin = 2; PushRangeMax = 12; PushForceMin = 0.2; PushForceMax = 0.5; "
                                 "FlameLifetimeSecs_Min = 100; FlameLifetimeSecs_Max = 100; }";
        datum = HuxScript::Datum::Load("FlameThrower", text.data(), text.data() + text.size());
        equip = GetEquipIndex("FlameThrower");
        // The definition is set before any flame is created. The registered pointer is raw, so the
        // datum member has to stay alive for as long as it is set.
        SetEquipDefinition(equip, datum.Get());
        land = round.harness.Attach<LandPhysicsEntity>(CLSID_LandPhysicsEntity);
        for (int i = 0; i < kBodies; ++i)
        {
            HuxPtr<TestCrate> body = round.Crate(kGroup_Skurl, 3);
            // Rows of 400 crates, 5 apart across and 12 apart upwards: i = 401 is column 1 of row
            // 1, at (-995, 78). The last row, i / 400 = 7, is at y = 6, still 606 from the flames'
            // height.
            body->SetPosition({-1000.0f + float(i % 400) * 5.0f, 90.0f - float(i / 400) * 12.0f});
            body->SetPinned(true);
            // Must follow SetPosition, because the distance loop measures against previous
            // positions, not current ones.
            body->StorePreviousState();
            bodies.push_back(body);
        }
        for (int i = 0; i < kFlames; ++i)
        {
            HuxPtr<FirePayload> flame = round.harness.Attach<FirePayload>(CLSID_FlameThrowerPayload);
            flame->Initialise();
            // Flames stand 8 apart along x, from -1000 to 1040, which spreads them over the whole
            // width of the crate block.
            PayloadSpawnDesc description(kPayload_FlameThrower, {-1000.0f + float(i) * 8.0f, -600.0f}, -1);
            description.Direction = {0.0f, 0.0f};
            flame->Deploy(description);
            flames.push_back(flame);
        }
    }
    // Runs before the members are destroyed, so the equipment entry is cleared while the datum
    // still exists.
    ~World() { SetEquipDefinition(equip, nullptr); }
    PhysicsRound round;
    HuxPtr<HuxScript::Datum> datum;
    uint32_t equip = 0;
    HuxPtr<LandPhysicsEntity> land;
    std::vector<HuxPtr<TestCrate>> bodies;
    std::vector<HuxPtr<FirePayload>> flames;
};

World& TheWorld()
{
    // One instance serves both benchmarks, so they walk the same active list and their times can
    // be compared.
    static World world;
    return world;
}

void BM_BurnNearbyFrame(benchmark::State& state)
{
    World& world = TheWorld();
    // One iteration is a whole frame: 256 searches, one per flame.
    for (auto _ : state)
        for (const HuxPtr<FirePayload>& flame : world.flames)
            flame->BurnNearby();
    // Summed after the timing as a check on the set-up. Anything but 0 would mean that some
    // searches found a victim and the time includes more than looking.
    int hurt = 0;
    for (const HuxPtr<TestCrate>& body : world.bodies)
        hurt += body->explosions;
    state.counters["bodies hurt"] = double(hurt);
    state.counters["active"] = double(world.round.physics->GetActiveCount());
    // kIsRate divides the total by the elapsed time: 10 iterations in one second would show 2,560
    // searches per second.
    state.counters["searches/s"] = benchmark::Counter(double(kFlames) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BurnNearbyFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PlainDistanceLoop(benchmark::State& state)
{
    World& world = TheWorld();
    PhysicsMan* physics = world.round.physics;
    // Positions are copied out beforehand, so the timed loop reads them from one packed array and
    // doesn't touch the flame objects for them.
    std::vector<XVector2f> at;
    for (const HuxPtr<FirePayload>& flame : world.flames)
        at.push_back(flame->GetPosition());
    // Squared once, so that squared distances can be compared directly without a square root.
    const float reach = 12.0f * 12.0f;
    for (auto _ : state)
    {
        int inReach = 0;
        const uint32_t count = physics->GetActiveCount();
        for (const XVector2f& from : at)
            for (uint32_t slot = 0; slot < count; ++slot)
            {
                PhysicsEntity* entity = physics->GetActiveEntity(slot);
                // The comparison adds 0 or 1. No body is filtered by group, so flames and land in
                // the active list are measured too, and inReach only serves to keep the work from
                // being optimised away.
                inReach += entity->GetDistanceSquaredBetween(from, entity->GetPreviousLandscapePosition()) < reach;
            }
        benchmark::DoNotOptimize(inReach);
    }
    state.counters["searches/s"] = benchmark::Counter(double(kFlames) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainDistanceLoop)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace
