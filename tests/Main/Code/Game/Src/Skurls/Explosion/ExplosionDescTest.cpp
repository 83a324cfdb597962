// The explosion record as gadgets and payloads keep it: a fixed block they copy into their
// snapshots, loaded from the explosion keys of a definition.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "HuxScript/Datum.h"
#include "Skurls/Explosion/ExplosionDesc.h"

namespace
{
HuxPtr<HuxScript::Datum> Keys(const std::string& keys)
{
    const std::string text = "Gadget = { " + keys + " }";
    return HuxScript::Datum::Load("explosion", text.data(), text.data() + text.size());
}

TEST(ExplosionDescTest, TheRecordIsAPlainCopyableBlockWithNoPointerInside)
{
    static_assert(std::is_trivially_copyable_v<ExplosionDesc>);
    EXPECT_EQ(sizeof(ExplosionDesc), 260u);
    ExplosionDesc a;
    ExplosionDesc b;
    EXPECT_EQ(std::memcmp(&a, &b, sizeof(a)), 0) << "two fresh records are the same bytes";
}

TEST(ExplosionDescTest, LoadReadsTheKeysAroundTheBasePosition)
{
    ExplosionDesc explosion;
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
    explosion.Load(Keys("ExplosionParticleName = \"a\"; ExplosionParticleName_NX = \"\";").Get(), {0.0f, 0.0f});
    EXPECT_EQ(explosion.particleHash, 0u) << "the present but empty _NX name wins";
    explosion.SetSoundName(nullptr);
    EXPECT_STREQ(explosion.soundName, "");
}
} // namespace
