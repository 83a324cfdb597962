// The rope tests' world: the fixture land with its land body and a landscape manager, a ceiling
// slab in open air to fasten ropes to (x 1900..2300, y -300..-200, its underside at -200) and a
// small peg below it for ropes to wrap round (x 2020..2027, y -160..-153). The roper is a body
// of the tests' own, made by its class id, that owns a segment store and a joint record (each
// on the heap of its own, so a walk past the store's end is seen by the address checks).
#pragma once

#include <memory>

#include "LandWorld.h"
#include "Skurls/Physics/RopeStore.h"

namespace RopeTestKit
{
inline const CLSID CLSID_TestRoper = {
    0x2E7A91C4, 0x6B03, 0x4D58, {0x9F, 0x12, 0xC8, 0x35, 0x7E, 0xA0, 0x4B, 0x61}};

constexpr float kCeiling = -200.0f;
constexpr float kAnchorX = 2000.0f;

class TestRoper : public PhysicsEntity
{
public:
    void Initialise() override
    {
        ResetDamageState();
        PhysicsEntity::Initialise();
    }
    RopeSegmentStore* GetRopeSegments() override { return segments.get(); }
    RopeGeometry* GetRopeGeometry() override { return geometry.get(); }
    int32_t GetRopeDrawingIndex() override { return drawingIndex; }

    std::unique_ptr<RopeSegmentStore> segments = std::make_unique<RopeSegmentStore>();
    std::unique_ptr<RopeGeometry> geometry = std::make_unique<RopeGeometry>();
    int32_t drawingIndex = 0;

    static IXUnknown* Create() { return static_cast<IXSerializable*>(new TestRoper); }
    static HuxClass* GetStaticClass()
    {
        static constexpr HuxClassDescriptor descriptor = {
            "TestRoper", 0, sizeof(TestRoper), &CLSID_TestRoper, &g_GameModule, 0, 0, 0, nullptr};
        static XEntityClass record(&descriptor, PhysicsEntity::GetStaticClass(), &TestRoper::Create);
        return &record;
    }

protected:
    TestRoper() : PhysicsEntity(GetStaticClass()) {}
};

struct RopeWorld
{
    explicit RopeWorld(const char* vars = MatchHarness::kDefaultGameVars) : world(vars)
    {
        Huxmo::GetInstance()->RegisterCreatableClass(TestRoper::GetStaticClass());
        world.round.harness.MakeLandscape();
        FixtureLand::Fill(1900, -300, 2300, -200);
        FixtureLand::Fill(2020, -160, 2027, -153);
    }
    ~RopeWorld() { Huxmo::GetInstance()->UnregisterCreatableClass(TestRoper::GetStaticClass()); }

    // A box-masked roper at the point, colliding with the land, at rest.
    HuxPtr<TestRoper> Roper(float x, float y)
    {
        HuxPtr<TestRoper> roper = world.round.harness.Attach<TestRoper>(CLSID_TestRoper);
        roper->Initialise();
        roper->SetCollision(kGroup_SkurlRoping, 3);
        roper->SetCollidable(true);
        roper->AddToCollisionGroup();
        roper->SetCollideWithGroups(1u << kGroup_Land);
        roper->SetPosition({x, y});
        roper->StorePreviousState();
        return roper;
    }
    // A roper hanging straight down from the ceiling at kAnchorX on a rope of that length.
    HuxPtr<TestRoper> Hanging(float length)
    {
        HuxPtr<TestRoper> roper = Roper(kAnchorX, kCeiling + length);
        roper->AttachRope(kAnchorX, kCeiling, length, 0.5f);
        return roper;
    }
    // A roper on a 100-pixel rope swung right until the rope wraps round the peg at the end of
    // its third segment, 48 pixels down (at most 60 steps).
    HuxPtr<TestRoper> WrappedRoundThePeg()
    {
        HuxPtr<TestRoper> roper = Hanging(100.0f);
        roper->SetVelocity({4.0f, 0.0f});
        for (int frame = 0; frame < 60 && roper->segments->segments[2].wrapMark == 0.0f; ++frame)
            Physics()->StepEntity(roper.Get());
        return roper;
    }
    // The peg blown away.
    static void ClearPeg() { FixtureLand::Clear(2020, -160, 2027, -153); }
    PhysicsMan* Physics() { return world.round.physics; }
    uint32_t Queries() const { return world.Queries(); }
    void ClearQueries() { world.ClearQueries(); }

    LandWorld world;
};
} // namespace RopeTestKit
