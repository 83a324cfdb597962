// The explosion record as gadgets and payloads keep it: a fixed block they copy into their
// snapshots, loaded from the explosion keys of a definition.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "../Physics/PhysicsTestKit.h"
#include "HuxScript/Datum.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Explosion/ExplosionMan.h"

namespace
{
// Wraps the given keys in one Gadget table and parses the text, so that each test writes out just
// the keys it is about.
HuxPtr<HuxScript::Datum> Keys(const std::string& keys)
{
    const std::string text = "Gadget = { " + keys + " }";
    return HuxScript::Datum::Load("explosion", text.data(), text.data() + text.size());
}

TEST(ExplosionDescTest, TheRecordIsAPlainCopyableBlockWithNoPointerInside)
{
    // Snapshots and whole-record copies move the record as raw bytes, which C++ allows only for a
    // trivially copyable type; a string or smart pointer member would break this at compile time.
    static_assert(std::is_trivially_copyable_v<ExplosionDesc>);
    EXPECT_EQ(sizeof(ExplosionDesc), 260u);
    ExplosionDesc a;
    ExplosionDesc b;
    EXPECT_EQ(std::memcmp(&a, &b, sizeof(a)), 0) << "two fresh records are the same bytes";
}

TEST(ExplosionDescTest, LoadReadsTheKeysAroundTheBasePosition)
{
    ExplosionDesc explosion;
    // The offset is added to x and subtracted from y: 100 + 3 = 103 and 200 - 4 = 196.
    // ShockDamageMax becomes the near damage and ShockDamageMin the far one, and the radius is the
    // larger of the two reaches, 60 from the push over 40 from the shock.
    explosion.Load(Keys("EpicentreOffsetX = 3; EpicentreOffsetY = 4; ShockRangeMin = 5; ShockRangeMax = 40; "
                        "PushRangeMax = 60; ShockDamageMax = 30; ShockDamageMin = 10; LandGougeRadius = 25; "
                        "PushYOffset = 2; ExplosionSoundName = \"Boom\"; ExplosionParticleName = \"a\";")
                       .Get(),
                   {100.0f, 200.0f});
    EXPECT_EQ(explosion.epicentre[0], 103.0f);
    EXPECT_EQ(explosion.epicentre[1], 196.0f) << "the y offset is in world orientation";
    EXPECT_EQ(explosion.shockDamageNear, 30.0f);
    EXPECT_EQ(explosion.shockDamageFar, 10.0f);
    EXPECT_EQ(explosion.radius, 60.0f);
    EXPECT_TRUE(explosion.radiusValid);
    EXPECT_EQ(explosion.landGougeRadius, 25.0f);
    EXPECT_STREQ(explosion.soundName, "Boom");
    EXPECT_EQ(explosion.particleHash, (5381u * 33u) ^ uint32_t('a'));
    EXPECT_EQ(explosion.repeatHitTime, 0.0f) << "a missing float reads as 0";
}

TEST(ExplosionDescTest, ASoundNameIsCutTo63CharactersAndAnEmptyParticleNameHashesToNone)
{
    ExplosionDesc explosion;
    explosion.SetSoundName(std::string(80, 'x').c_str());
    EXPECT_EQ(std::strlen(explosion.soundName), 63u);
    // Presence decides, not content: the _NX key replaces the plain name even when it is empty,
    // and the empty name hashes to 0.
    explosion.Load(Keys("ExplosionParticleName = \"a\"; ExplosionParticleName_NX = \"\";").Get(), {0.0f, 0.0f});
    EXPECT_EQ(explosion.particleHash, 0u) << "the present but empty _NX name wins";
    explosion.SetSoundName(nullptr);
    EXPECT_STREQ(explosion.soundName, "");
}

TEST(ExplosionDescTest, ANewRecordHasNoTimerNoSourceAndNoId)
{
    const ExplosionDesc d({3.0f, 4.0f});
    // A fresh record has -1 here where a loaded one without the key has 0. The hit history tells
    // the two apart: 0 lets two hits at the same moment both count, while -1 on a damage-limited
    // source makes its hits be ignored.
    EXPECT_EQ(d.repeatHitTime, -1.0f);
    EXPECT_EQ(d.sourceValue, -1);
    EXPECT_FALSE(d.IsIdValid());
    EXPECT_EQ(d.GetPosition().x, 3.0f);
    EXPECT_EQ(d.GetWorldPosition().y, -4.0f) << "world y is up";
    for (uint8_t b : d.reserved)
        EXPECT_EQ(b, 0u);
}

TEST(ExplosionDescTest, NamesHashByTimes33XorAndTheEmptyNameIsNone)
{
    EXPECT_EQ(ExplosionDesc::HashName(""), 0u);
    EXPECT_EQ(ExplosionDesc::HashName(nullptr), 0u);
    EXPECT_EQ(ExplosionDesc::HashName("a"), (5381u * 33u) ^ uint32_t('a'));
    EXPECT_EQ(ExplosionDesc::HashName("ab"), (((5381u * 33u) ^ uint32_t('a')) * 33u) ^ uint32_t('b'));
}

TEST(ExplosionDescTest, DisablingThePushLeavesTheShockReach)
{
    ExplosionDesc d;
    d.shockRangeMax = 20.0f;
    d.pushRangeMin = 5.0f;
    d.pushRangeMax = 60.0f;
    d.pushForceNear = 3.0f;
    // The radius is a stored value, so it must be computed again once the ranges are set by hand;
    // here it is the larger of 20 and 60.
    d.ComputeRadius();
    ASSERT_EQ(d.GetRadius(), 60.0f);
    ASSERT_TRUE(d.HasPush());
    // DisablePush clears the push fields and works the radius out again, which is why it drops to
    // the shock's 20 with no call to ComputeRadius here.
    d.DisablePush();
    EXPECT_FALSE(d.HasPush());
    EXPECT_EQ(d.GetRadius(), 20.0f);
    EXPECT_EQ(d.pushRangeMin + d.pushRangeMax + d.pushForceFar, 0.0f);
    d.shockRangeMax = -4.0f;
    d.DisablePush();
    EXPECT_EQ(d.GetRadius(), 0.0f) << "never a negative reach";
}

// A body of the physics world and the record measured from it.
struct Measured : testing::Test
{
    PhysicsTestKit::PhysicsRound round;
    HuxPtr<PhysicsTestKit::TestCrate> body = round.Crate();
    // The epicentre d to the right of the body's box edge, on its centre line.
    ExplosionDesc At(float d)
    {
        ExplosionDesc blast;
        const XVector2f at = body->GetPreviousLandscapePosition();
        blast.epicentre[0] = at.x + body->GetCollisionExtents().x / 2.0f + d;
        blast.epicentre[1] = at.y;
        blast.shockRangeMin = 10.0f;
        blast.shockRangeMax = 30.0f;
        blast.shockDamageNear = 30.0f;
        blast.shockDamageFar = 10.0f;
        // The push range of 40 makes the radius 40, ten beyond the shock band of 10 to 30, so that
        // the tests can tell the end of the band from the end of the reach.
        blast.pushRangeMax = 40.0f;
        blast.ComputeRadius();
        return blast;
    }
};

TEST_F(Measured, ShockDamageFallsOffOverTheBandAndStopsAtTheRadius)
{
    struct Row
    {
        float d;
        float damage;
    };
    // Halfway through the band, at 20, the damage is 30 - 20 * (20 - 10) / (30 - 10) = 20. Past
    // the band the far damage holds, as at 35, up to the radius: at exactly 40 nothing is left, so
    // the radius itself is outside.
    for (const Row& row : {Row{0.0f, 30.0f}, Row{10.0f, 30.0f}, Row{20.0f, 20.0f}, Row{30.0f, 10.0f},
                           Row{35.0f, 10.0f}, Row{40.0f, 0.0f}, Row{45.0f, 0.0f}})
        EXPECT_EQ(At(row.d).ComputeShockDamage(body.Get()), row.damage) << "at " << row.d;
    ExplosionDesc flat = At(25.0f);
    // Equal ends would make the fall-off divide by a width of 0, so this case needs its own
    // answer. The radius is still 40 and the body at 25 is within it.
    flat.shockRangeMin = flat.shockRangeMax = 30.0f;
    EXPECT_EQ(flat.ComputeShockDamage(body.Get()), 30.0f) << "a band of no width: full damage inside the radius";
    ExplosionDesc must = At(45.0f);
    must.mustHit = true;
    must.mustHitIndex = body->GetPhysicsIndex(0);
    EXPECT_EQ(must.ComputeShockDamage(body.Get()), 10.0f) << "the must-hit body beyond the radius";
    const XVector2f far = {must.epicentre[0] + 100.0f, must.epicentre[1]};
    EXPECT_EQ(At(0.0f).ComputeShockDamageAt(body.Get(), far), 0.0f) << "measured from the point given";
}

TEST_F(Measured, AVehiclesDamageTakesItsMultiplierUnlessOneOrNegative)
{
    struct Row
    {
        float multiplier;
        int32_t group;
        float damage;
    };
    // The blast gives 20 at this distance. On a vehicle 1 and -1 leave it, 2 doubles it, and 0 is
    // taken as a real factor that removes it; the last row shows that a crate ignores the
    // multiplier.
    for (const Row& row : {Row{1.0f, kGroup_Vehicle, 20.0f}, Row{-1.0f, kGroup_Vehicle, 20.0f},
                           Row{0.0f, kGroup_Vehicle, 0.0f}, Row{2.0f, kGroup_Vehicle, 40.0f},
                           Row{2.0f, kGroup_Crate, 20.0f}})
    {
        body->SetCollision(row.group, 3);
        ExplosionDesc d = At(20.0f);
        d.vehicleDamageMultiplier = row.multiplier;
        EXPECT_EQ(d.ComputeShockDamage(body.Get()), row.damage) << row.multiplier << " group " << row.group;
    }
}

TEST_F(Measured, ThePushFallsOffAwayFromTheCentreAndAtTheCentrePushesDown)
{
    ExplosionDesc d = At(0.0f);
    d.pushRangeMin = 0.0f;
    d.pushRangeMax = 20.0f;
    d.pushForceNear = 10.0f;
    d.pushForceFar = 2.0f;
    const XVector2f at = body->GetLandscapePosition();
    struct Row
    {
        float dx;
        float pushX;
    };
    // The box's half width counts as touching: distance from its edge.
    const float half = body->GetCollisionExtents().x / 2.0f;
    // The force falls from 10 to 2 over 20: at 5 from the edge it is 10 - 8 * 5 / 20 = 8, negative
    // because the body lies to the left. The last row is past the push range yet inside the radius
    // of 40 kept from At, and takes the far force.
    for (const Row& row : {Row{half + 5.0f, -8.0f}, Row{half + 10.0f, -6.0f}, Row{half + 20.0f, -2.0f}, Row{half + 30.0f, -2.0f}})
    {
        d.epicentre[0] = at.x + row.dx;
        d.epicentre[1] = at.y;
        const XVector2f push = d.ComputePush(body.Get());
        EXPECT_EQ(push.x, row.pushX) << row.dx;
        EXPECT_EQ(push.y, 0.0f) << row.dx;
    }
    // With no distance there is no direction to normalise, so a fixed one is used; landscape y
    // grows downwards, which makes (0, 1) down.
    d.epicentre[0] = at.x;
    const XVector2f down = d.ComputePush(body.Get());
    EXPECT_EQ(down.x, 0.0f);
    EXPECT_EQ(down.y, 10.0f) << "straight along (0, 1) from the centre";
}

TEST(ExplosionDescLegacyTest, TheLegacyPushMeasuresFromTheRaisedCentre)
{
    // The legacy pass comes last, so the check after the loop would still find the mode on if the
    // manager's end did not clear it.
    for (const bool legacy : {false, true})
    {
        const std::string vars = std::string("GameVars = { UseLegacyExplosionYOffsetMode = ") +
                                 (legacy ? "true" : "false") + "; SoilCutOutDamage = 0; AllIndestructableLand = false; }";
        PhysicsTestKit::PhysicsRound round(vars.c_str());
        HuxPtr<ExplosionMan> explosions = round.harness.Attach<ExplosionMan>(CLSID_ExplosionMan);
        ASSERT_EQ(ExplosionMan::IsLegacyYOffsetMode(), legacy);
        HuxPtr<PhysicsTestKit::TestCrate> body = round.Crate();
        const XVector2f at = body->GetPreviousLandscapePosition();
        const float halfH = body->GetCollisionExtents().y / 2.0f;
        ExplosionDesc d;
        // Below the body by its half height plus 20, the push offset raising the centre 10.
        d.epicentre[0] = at.x;
        d.epicentre[1] = at.y + halfH + 20.0f;
        d.pushYOffset = -10.0f;
        d.pushRangeMin = 0.0f;
        d.pushRangeMax = 40.0f;
        d.pushForceNear = 10.0f;
        d.pushForceFar = 0.0f;
        d.ComputeRadius();
        const XVector2f push = d.ComputePush(body.Get());
        EXPECT_EQ(push.x, 0.0f);
        // Measured from 20 below the box, or 10 in legacy mode: 1 - 20/40 or 1 - 10/40 of 10.
        EXPECT_EQ(push.y, legacy ? -7.5f : -5.0f) << "pushed up, away from the centre";
    }
    EXPECT_FALSE(ExplosionMan::IsLegacyYOffsetMode()) << "the mode goes with its match";
}

TEST(ExplosionDescIdTest, TheRealWorldDrawsSerialsAndASimulationKeepsItsId)
{
    PhysicsTestKit::PhysicsRound round;
    HuxPtr<ExplosionMan> explosions = round.harness.Attach<ExplosionMan>(CLSID_ExplosionMan);
    ExplosionDesc a;
    // With -1 the record takes the manager's handle as owner and draws the next serial, each time
    // it is called; a plain copy keeps both and therefore counts as the same explosion.
    a.SetSimulationIndex(-1);
    ExplosionDesc b = a;
    EXPECT_TRUE(a.IsSameExplosion(b));
    b.SetSimulationIndex(-1);
    EXPECT_EQ(a.idOwner, explosions->GetHandle());
    EXPECT_EQ(b.idSerial, a.idSerial + 1);
    EXPECT_FALSE(a.IsSameExplosion(b));
    const ExplosionDesc before = b;
    b.SetSimulationIndex(3);
    EXPECT_TRUE(b.IsSameExplosion(before)) << "a simulation's record keeps its id";
    // Two unset ids are equal to each other, so the comparison has to check validity as well.
    EXPECT_FALSE(ExplosionDesc().IsSameExplosion(ExplosionDesc())) << "no id is no explosion";
}
} // namespace
