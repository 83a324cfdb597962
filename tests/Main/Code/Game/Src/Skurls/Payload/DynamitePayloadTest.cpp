// The dynamite in the real world: its fuse sound is made only when the definition names one,
// plays from where the stick was dropped, stays there while the stick rests and goes with a stick
// that is pushed; the stick explodes when its fuse ends.
#include <gtest/gtest.h>

#include <string>

#include "MissileTestKit.h"
#include "Skurls/Payload/DynamitePayload.h"
#include "Skurls/Sound/BaseSound.h"

using MissileTestKit::MissileRound;

namespace
{
std::string Dynamite(const std::string& extra)
{
    return std::string(MissileTestKit::kLevelFlight) + MissileTestKit::kBlast + "FuseTimeSecs = 2; " + extra;
}

TEST(DynamitePayloadTest, AnEmptyFuseSoundMakesNoSound)
{
    MissileRound r({{"Dynamite", Dynamite("FuseSound = \"\";")}});
    DynamitePayload* stick = r.Pooled<DynamitePayload>(kPayload_Dynamite);
    EXPECT_EQ(stick->GetFuseSound(), nullptr);
    ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_Dynamite, MissileTestKit::kSky, {0, 0})), stick);
    r.Frames(3);
    EXPECT_EQ(stick->GetFuseSound(), nullptr);
    EXPECT_EQ(stick->GetFuseTime(), 2.0f - 3.0f / 60.0f) << "the missile's own fuse";
}

TEST(DynamitePayloadTest, TheFuseSoundStaysWithARestingStickAndGoesWithAPushedOne)
{
    struct Row
    {
        XVector2f push;
        bool follows;
    };
    const Row rows[] = {{{0.0f, 0.0f}, false}, {{2.0f, 0.0f}, true}};
    for (const Row& row : rows)
    {
        MissileRound r({{"Dynamite", Dynamite("FuseSound = \"Hiss\";")}});
        DynamitePayload* stick = r.Pooled<DynamitePayload>(kPayload_Dynamite);
        ASSERT_NE(stick->GetFuseSound(), nullptr);
        ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_Dynamite, MissileTestKit::kSky, {0, 0})), stick);
        const XVector2f dropped = {MissileTestKit::kSky.x, -MissileTestKit::kSky.y};
        EXPECT_EQ(stick->GetSoundPosition().x, dropped.x);
        EXPECT_EQ(stick->GetSoundPosition().y, dropped.y);
        EXPECT_TRUE(stick->GetFuseSound()->IsPlaying());
        r.Frames(2);
        stick->SetVelocity(row.push);
        r.Frames(10);
        ASSERT_TRUE(MissileTestKit::IsAlive(stick));
        const XVector2f now = stick->GetWorldPosition();
        if (row.follows)
        {
            EXPECT_GT(now.x, dropped.x + 10.0f);
            EXPECT_EQ(stick->GetSoundPosition().x, now.x);
            EXPECT_EQ(stick->GetSoundPosition().y, now.y);
        }
        else
        {
            EXPECT_EQ(stick->GetSoundPosition().x, dropped.x);
            EXPECT_EQ(stick->GetSoundPosition().y, dropped.y);
        }
        const int before = r.explosions();
        r.FramesUntilGone(stick, 150);
        EXPECT_FALSE(MissileTestKit::IsAlive(stick));
        EXPECT_EQ(r.explosions(), before + 1);
        EXPECT_FALSE(stick->GetFuseSound()->IsPlaying()) << "stopped with the stick";
    }
}
// What the sound itself was told, read from its own block once its queue has run: the fuse is
// heard where the stick lies, not at the world's origin.
TEST(DynamitePayloadTest, TheFuseSoundStartsWhereTheStickWasDropped)
{
    MissileRound r({{"Dynamite", Dynamite("FuseSound = \"Hiss\";")}});
    DynamitePayload* stick = r.Pooled<DynamitePayload>(kPayload_Dynamite);
    ASSERT_NE(stick->GetFuseSound(), nullptr);
    ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_Dynamite, MissileTestKit::kSky, {0, 0})), stick);
    const XVector2f dropped = {MissileTestKit::kSky.x, -MissileTestKit::kSky.y};
    r.Frames(2);
    const BaseSound::Block& sound = stick->GetFuseSound()->GetBlock();
    EXPECT_EQ(sound.started, 1);
    EXPECT_EQ(sound.position[0], dropped.x);
    EXPECT_EQ(sound.position[1], dropped.y);
}
} // namespace
