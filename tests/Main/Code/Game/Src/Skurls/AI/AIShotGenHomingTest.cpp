// The homing family on the whole-turn land: a candidate starts from a random place at a random
// target's position with no creature to follow, aimed up by three draws of 30 degrees and sent at
// a drawn power, in the missile's wedge for both homing weapons; without a place or a target the
// family is done at once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AIShotGenWorldKit.h"

namespace
{
using AIShotGenWorldKit::World;

// The AI generator's unit draws from its seed on (the kit seeds it with 7).
std::vector<float> UnitDraws(World& w, uint32_t count)
{
    w.map->SeedRandom(7);
    std::vector<float> draws;
    for (uint32_t i = 0; i < count; ++i)
        draws.push_back(w.map->RandomUnit());
    return draws;
}
} // namespace

TEST(AIShotGenHoming, ACandidateFliesFromARandomPlaceAtARandomTargetsPositionInTheMissilesWedge)
{
    struct Row
    {
        const char* equip;
        const char* ownWedge; // the weapon's own wedge when not the data set's
    };
    const Row rows[] = {
        {"HomingMissile", ""},
        // The clustile's own wedge is not the one the candidate keeps.
        {"HomingClustile", "Min = 20.0; Max = 40.0;"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.equip);
        World w;
        const uint32_t equip = GetEquipIndex(row.equip);
        std::unique_ptr<AIShotGenWorldKit::RowDefinition> own;
        if (row.ownWedge[0] != '\0')
            own = std::make_unique<AIShotGenWorldKit::RowDefinition>(
                equip, std::string("Gadget = { AimAngleHelper = { Wedges = { W = { Dir = \"MinToMax\"; ") +
                           row.ownWedge + " } } } }");
        Skurl* enemy = w.Other(true);
        ASSERT_NE(enemy, nullptr);
        const XVector2f self = w.Self()->GetWorldPosition();
        w.Place(self);
        w.Place({self.x + 20.0f, self.y});
        w.Place({self.x - 20.0f, self.y});
        const XVector2f targets[2] = {{self.x + 300.0f, self.y + 50.0f}, {self.x - 400.0f, self.y + 10.0f}};
        w.shots->AddTarget(enemy, targets[0]);
        w.shots->AddTarget(enemy, targets[1]);
        ASSERT_FALSE(w.Next(equip));
        ASSERT_EQ(w.shots->started.size(), 1u);
        const AIShot& shot = w.shots->started[0].shot;
        EXPECT_NE(shot.id, 0u);
        EXPECT_GE(shot.launchNode, 0);
        EXPECT_LT(shot.launchNode, 3);
        EXPECT_EQ(shot.launchPosition.x, w.NodeAt(shot.launchNode).x);
        EXPECT_EQ(shot.targetEntity, nullptr) << "a homing candidate follows no creature";
        EXPECT_TRUE(shot.targetPosition.x == targets[0].x || shot.targetPosition.x == targets[1].x);
        EXPECT_EQ(shot.wedgeMin, 0.0f) << "the missile's wedge";
        EXPECT_EQ(shot.wedgeMax, 180.0f);
        EXPECT_EQ(shot.followUp, 0);
        // Three draws of 30 degrees and the power's draw right after them, in the generator's
        // order of additions.
        const std::vector<float> draws = UnitDraws(w, 40);
        bool found = false;
        for (size_t i = 0; i + 3 < draws.size() && !found; ++i)
        {
            float aim = 30.0f * draws[i];
            aim += 30.0f * draws[i + 1];
            aim += 30.0f * draws[i + 2];
            found = aim == shot.aimAngle && draws[i + 3] == shot.power;
        }
        EXPECT_TRUE(found) << shot.aimAngle << " / " << shot.power;
        EXPECT_GE(shot.aimAngle, 0.0f);
        EXPECT_LE(shot.aimAngle, 90.0f);
    }
}

TEST(AIShotGenHoming, WithoutAPlaceOrATargetTheFamilyIsDone)
{
    struct Row
    {
        const char* what;
        bool place;
        bool target;
    };
    const Row rows[] = {
        {"no place", false, true},
        {"no target", true, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        World w;
        if (row.place)
            w.Place(w.Self()->GetWorldPosition());
        if (row.target)
            w.shots->AddTarget(w.Other(true), {0.0f, 0.0f});
        EXPECT_TRUE(w.Next(GetEquipIndex("HomingMissile")));
        EXPECT_TRUE(w.shots->started.empty());
        EXPECT_EQ(w.Shot().id, 0u) << "no id given";
    }
}
