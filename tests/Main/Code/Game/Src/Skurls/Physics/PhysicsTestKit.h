// What the physics tests share: a plain body made by its own class id (a crate-like box, mask 3
// unless set), a round of the harness whose physics manager is initialised and published, and
// the fixture land drawn into the world's collision map.
#pragma once

#include <cstdint>

#include "../Match/Harness/MatchHarness.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "XBase/XEntityClass.h"

namespace PhysicsTestKit
{
inline const CLSID CLSID_TestCrate = {0x0F6D2B93, 0x5A17, 0x4C3E, {0x86, 0xB1, 0x4E, 0x20, 0xD9, 0x7C, 0x13, 0xA5}};

class TestCrate : public PhysicsEntity
{
public:
    void Initialise() override
    {
        ResetDamageState();
        PhysicsEntity::Initialise();
    }
    void ApplyExplosion(const ExplosionDesc&) override { ++explosions; }
    bool CanBeSimulated() override { return simulationCopy; }
    int explosions = 0;
    bool simulationCopy = false;

    static IXUnknown* Create() { return static_cast<IXSerializable*>(new TestCrate); }
    static HuxClass* GetStaticClass()
    {
        static constexpr HuxClassDescriptor descriptor = {
            "TestCrate", 0, sizeof(TestCrate), &CLSID_TestCrate, &g_GameModule, 0, 0, 0, nullptr};
        static XEntityClass record(&descriptor, PhysicsEntity::GetStaticClass(), &TestCrate::Create);
        return &record;
    }

protected:
    TestCrate() : PhysicsEntity(GetStaticClass()) {}
};

struct PhysicsRound
{
    explicit PhysicsRound(const char* gameVars = MatchHarness::kDefaultGameVars)
        : harness(Options(gameVars))
    {
        Huxmo::GetInstance()->RegisterCreatableClass(TestCrate::GetStaticClass());
        physics = harness.physics.Get();
        physics->Initialise();
        turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
    }
    ~PhysicsRound() { Huxmo::GetInstance()->UnregisterCreatableClass(TestCrate::GetStaticClass()); }
    static MatchHarness::HarnessOptions Options(const char* gameVars)
    {
        MatchHarness::HarnessOptions options;
        options.gameVars = gameVars;
        return options;
    }
    // Made by class id, initialised (registered) and, when group is 0..24, put in that group.
    HuxPtr<TestCrate> Crate(int32_t group = kGroup_Crate, uint32_t mask = 3, bool join = true)
    {
        HuxPtr<TestCrate> crate = harness.Attach<TestCrate>(CLSID_TestCrate);
        if (!crate)
            return crate;
        crate->Initialise();
        crate->SetCollision(group, mask);
        crate->SetCollidable(true);
        if (join)
            crate->AddToCollisionGroup();
        return crate;
    }

    MatchHarness::Harness harness;
    PhysicsMan* physics = nullptr;
    HuxPtr<BaseTurnStats> turn;
};
} // namespace PhysicsTestKit
