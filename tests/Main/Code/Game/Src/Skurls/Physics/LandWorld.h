// A round on the fixture land with its land body: the world the step and response tests share.
// Boxes (mask 3: 14 x 10 pixels, hot spot 6 from the left and 4 from the top) are made by class
// id, collide with the groups given and start at rest where they are put.
#pragma once

#include <cstdint>

#include "FixtureLand.h"
#include "PhysicsTestKit.h"
#include "Skurls/Physics/LandPhysicsEntity.h"

struct LandWorld
{
    explicit LandWorld(const char* vars = MatchHarness::kDefaultGameVars) : round(vars)
    {
        land = MatchHarness::Harness::Make<LandPhysicsEntity>(CLSID_LandPhysicsEntity);
        land->Initialise();
    }
    HuxPtr<PhysicsTestKit::TestCrate> Box(float x, float y, uint32_t groups = 1u << kGroup_Land,
                                          int32_t group = kGroup_Crate)
    {
        HuxPtr<PhysicsTestKit::TestCrate> crate = round.Crate(group);
        crate->SetCollideWithGroups(groups);
        crate->SetPosition({x, y});
        crate->StorePreviousState();
        return crate;
    }
    // The collision queries asked of the manager since the last clear.
    uint32_t Queries() const { return round.harness.physics->queries.load(); }
    void ClearQueries() { round.harness.physics->queries = 0; }

    FixtureLand::Scene scene;
    PhysicsTestKit::PhysicsRound round;
    HuxPtr<LandPhysicsEntity> land;
};
