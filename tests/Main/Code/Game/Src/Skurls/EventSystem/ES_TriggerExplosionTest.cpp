// The "Explosion" action as a script reads it: the record handed to the round's explosion
// manager (world coordinates to the landscape's y down, the ranges, damage and force as the
// definitions fill them, the sound name cut to what the record holds, an id of the real world).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Match/Harness/MatchHarness.h"
#include "ScriptFunctionKit.h"
#include "Skurls/Explosion/ExplosionMan.h"

using namespace ScriptFunctionKit;

namespace
{
class HeardExplosions : public ExplosionMan
{
public:
    void TriggerExplosion(const ExplosionDesc& description) override { heard.push_back(description); }
    std::vector<ExplosionDesc> heard;
};

TEST(ES_TriggerExplosionTest, TheScriptsExplosionReachesTheManagerInLandscapeCoordinatesWithItsRangesAndACutSound)
{
    MatchHarness::Harness harness;
    HuxPtr<HeardExplosions> explosions(new HeardExplosions);
    const std::string sound(70, 's');
    auto action = Make(ES_AvatarRegistrySystem::kType_Actor, 1,
                       {{"ExplosionCoordinates", "XVector2f", "{\"x\":100,\"y\":200}"},
                        {"EpicentreOffset", "XVector2f", "{\"x\":10,\"y\":5}"},
                        {"SoundName", "XString", "\"" + sound + "\""}});
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->Run());
    ASSERT_TRUE(action->Run());
    ASSERT_EQ(explosions->heard.size(), 2u);
    const ExplosionDesc& d = explosions->heard[0];
    EXPECT_EQ(d.epicentre[0], 110.0f);
    EXPECT_EQ(d.epicentre[1], -195.0f);
    EXPECT_EQ(d.GetRadius(), 20.0f) << "the larger of the shock and push ranges' far ends";
    EXPECT_EQ(d.landGougeRadius, 10.0f);
    EXPECT_EQ(d.shockRangeMin, 1.0f);
    EXPECT_EQ(d.shockRangeMax, 10.0f);
    EXPECT_EQ(d.shockDamageFar, 1.0f);
    EXPECT_EQ(d.shockDamageNear, 45.0f);
    EXPECT_EQ(d.pushRangeMin, 1.0f);
    EXPECT_EQ(d.pushRangeMax, 20.0f);
    EXPECT_EQ(d.pushForceFar, 1.0f);
    EXPECT_EQ(d.pushForceNear, 10.0f);
    EXPECT_EQ(d.pushYOffset, 0.0f);
    EXPECT_EQ(d.particleHash, ExplosionDesc::HashName("PFX_MediumExplosion"));
    EXPECT_EQ(std::string(d.soundName), sound.substr(0, 63));
    EXPECT_EQ(d.GetSimulationIndex(), -1);
    EXPECT_EQ(d.attackerTeam, -1) << "no owner";
    EXPECT_EQ(d.attackerCreature, -1);
    EXPECT_EQ(d.sourceValue, -1);
    EXPECT_TRUE(d.IsIdValid()) << "an id of the real world";
    EXPECT_FALSE(d.IsSameExplosion(explosions->heard[1])) << "each run is an explosion of its own";
}

TEST(ES_TriggerExplosionTest, WithoutAnExplosionManagerTheSequenceStillMovesOn)
{
    auto action = Make(ES_AvatarRegistrySystem::kType_Actor, 1);
    EXPECT_TRUE(action->Run());
}
} // namespace
