// The laser strike's beam update: LaserStrikeGadget::UpdateBeam over 3,200 active bodies with the
// target 4,000 pixels below the strike top and the beam at its 20-degree slant, the bodies strewn
// both sides of the beam along its length (a few in it, most measured and left); against a plain
// loop taking each body centre's atan2 to the beam's axis over the same active list, in the same
// run. The beam's top comes from its step count, as the gadget finds it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "Main/Code/Game/Src/Skurls/Match/Harness/Fakes.h"
#include "Main/Code/Game/Src/Skurls/Physics/PhysicsTestKit.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Gadgets/Strikes/LaserStrikeGadget.h"
#include "XMath/XMathFunctions.h"

using namespace PhysicsTestKit;

namespace
{
constexpr int kBodies = 3200;
constexpr float kTop = 1400.0f;
constexpr float kLength = 4000.0f;
const XVector2f kTarget = {0.0f, kTop - kLength};

struct Sky
{
    Sky()
    {
        const std::string text = "Equip = { Gadget = { ObjectDamage = 40; FireAngle = 20; StrikeTop = 1400; "
                                 "LaserWidth = 60; LaserLength = 4000; } }";
        definition = HuxScript::Datum::Load("definition", text.data(), text.data() + text.size());
        target = round.harness.Attach<MatchHarness::FakeTargetHelper>(CLSID_TargetHelper);
        target->target = kTarget;
        target->SetStrikeDirection(0);
        laser = round.harness.Attach<LaserStrikeGadget>(CLSID_LaserStrikeGadget);
        laser->Pause();
        laser->SetTargetHelper(target.Get());
        laser->SetUp(0, definition.Get());
        ControlState control;
        laser->Equip(&control);
        // The beam built once for its axis; the bodies placed about it (world y up, the
        // physics' y down).
        laser->UpdateBeam();
        const LaserStrikeGadget::Block& block = laser->GetStrikeBlock();
        axis = {block.beamDirection[0], block.beamDirection[1]};
        origin = laser->OriginOf(kTarget);
        for (int i = 0; i < kBodies; ++i)
        {
            HuxPtr<TestCrate> body = round.Crate(kGroup_Skurl, 3);
            const float along = 50.0f + float((i * 37) % 3900);
            const float side = (i % 2 == 0 ? 1.0f : -1.0f) * float(i % 97) * 4.0f;
            const XVector2f at = {origin.x + axis.x * along - axis.y * side, origin.y + axis.y * along + axis.x * side};
            body->SetPosition({at.x, -at.y});
            body->StorePreviousState();
            bodies.push_back(body);
        }
    }
    PhysicsRound round;
    HuxPtr<HuxScript::Datum> definition;
    HuxPtr<MatchHarness::FakeTargetHelper> target;
    HuxPtr<LaserStrikeGadget> laser;
    std::vector<HuxPtr<TestCrate>> bodies;
    XVector2f axis = {0.0f, -1.0f};
    XVector2f origin = {0.0f, 0.0f};
};

Sky& TheSky()
{
    static Sky sky;
    return sky;
}

void BM_LaserBeamUpdate(benchmark::State& state)
{
    Sky& sky = TheSky();
    for (auto _ : state)
    {
        sky.laser->UpdateBeam();
        benchmark::DoNotOptimize(sky.laser->GetDamageShape().occluderCount);
    }
    state.counters["active"] = double(sky.round.physics->GetActiveCount());
    state.counters["in beam"] = double(sky.laser->GetDamageShape().occluderCount);
}
BENCHMARK(BM_LaserBeamUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PlainAxisAngleLoop(benchmark::State& state)
{
    Sky& sky = TheSky();
    PhysicsMan* physics = sky.round.physics;
    const XVector2f d = sky.axis;
    const XVector2f o = sky.origin;
    const float halfAngle = XMath::Atan(30.0f / kLength);
    for (auto _ : state)
    {
        int inBeam = 0;
        const uint32_t count = physics->GetActiveCount();
        for (uint32_t slot = 0; slot < count; ++slot)
        {
            PhysicsEntity* body = physics->GetActiveEntity(slot);
            if (body == nullptr)
                continue;
            const XVector2f p = body->GetPosition();
            const float vx = p.x - o.x;
            const float vy = -p.y - o.y;
            const float angle = std::fabs(XMath::Atan2(d.x * vy - d.y * vx, d.x * vx + d.y * vy));
            inBeam += angle < halfAngle;
        }
        benchmark::DoNotOptimize(inBeam);
    }
}
BENCHMARK(BM_PlainAxisAngleLoop)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace
