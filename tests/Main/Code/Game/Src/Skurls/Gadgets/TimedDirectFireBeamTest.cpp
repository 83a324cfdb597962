// The timed gun's beams: each bullet stretches one of 16 meshes in turn from the muzzle to what it
// hit, rolled at random for the eye only, and a gun without a beam mesh fires as the plain gun.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DirectFireRig.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Gadgets/TimedDirectFireGadget.h"
#include "Skurls/Render/BaseMesh.h"
#include "XApp/LogicalRandom.h"
#include "XMath/XFastMath.h"

namespace
{
using namespace DirectFireTesting;

constexpr const char* kBeams = "NumBullets = 20; BeamMesh = \"Beam\"; BeamMeshLength = 25; PulseSize = 3; ";

TimedDirectFireGadget& Timed(GunRig& rig)
{
    return static_cast<TimedDirectFireGadget&>(*rig.gun);
}

// Level to the right from (200, 50): the fixture's wall stands 50 pixels ahead.
void Ready(GunRig& rig, float x = 200.0f)
{
    rig.At(x, 50.0f);
    rig.Aim(90.0f);
    rig.Equip();
    rig.Frame();
}
} // namespace

TEST(TimedDirectFireBeamTest, SeventeenBeamsReuseTheFirstAndEachIsStretchedToTheHit)
{
    GunRig rig(kBeams, CLSID_TimedDirectFireGadget);
    HuxPtr<CameraMan> camera = rig.round.harness.Attach<CameraMan>(CLSID_CameraMan);
    Ready(rig);
    TimedDirectFireGadget& gun = Timed(rig);
    EXPECT_FLOAT_EQ(gun.GetBeamMeshLength(), 25.0f);
    for (int i = 0; i < 16; ++i)
        gun.FireBullet(rig.control);
    EXPECT_EQ(gun.GetTimedBlock().nextBeam, 0u);
    for (uint32_t i = 0; i < TimedDirectFireGadget::kBeams; ++i)
    {
        BaseMesh* beam = gun.GetBeam(i);
        ASSERT_NE(beam, nullptr);
        EXPECT_STREQ(beam->GetMeshName(), "Beam");
        EXPECT_NEAR(beam->GetScale()[0], -2.0f, 1e-3f) << i;
        EXPECT_FLOAT_EQ(beam->GetScale()[1], 1.0f);
        EXPECT_FLOAT_EQ(beam->GetScale()[2], 0.01f);
        EXPECT_GE(beam->GetRotation()[0], 0.0f);
        EXPECT_LT(beam->GetRotation()[0], XMath::kPi);
        EXPECT_FLOAT_EQ(beam->GetRotation()[2], -XMath::kPi);
        EXPECT_TRUE(beam->IsVisible());
    }
    // Twenty pixels on, the wall is 30 away: only the first beam is drawn again.
    rig.At(220.0f, 50.0f);
    rig.Frame();
    gun.FireBullet(rig.control);
    EXPECT_EQ(gun.GetTimedBlock().nextBeam, 1u);
    EXPECT_NEAR(gun.GetBeam(0)->GetScale()[0], -30.0f / 25.0f, 1e-3f);
    EXPECT_NEAR(gun.GetBeam(1)->GetScale()[0], -2.0f, 1e-3f);
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->GetZoomKick(), 3.0f);
}

TEST(TimedDirectFireBeamTest, WithoutABeamMeshTheGunFiresAsThePlainGunAndDrawsNothing)
{
    // One rig at a time: the fixture land is the process's.
    const auto volley = [](const CLSID& gunClass, bool checkBeams) {
        GunRig rig("NumBullets = 3;", gunClass);
        Ready(rig);
        for (int i = 0; i < 3; ++i)
            rig.gun->FireBullet(rig.control);
        if (checkBeams)
        {
            TimedDirectFireGadget& gun = Timed(rig);
            EXPECT_EQ(gun.GetTimedBlock().nextBeam, 0u);
            for (uint32_t i = 0; i < TimedDirectFireGadget::kBeams; ++i)
            {
                EXPECT_STREQ(gun.GetBeam(i)->GetMeshName(), "");
                EXPECT_FALSE(gun.GetBeam(i)->IsVisible());
            }
        }
        return rig.explosions->heard;
    };
    const std::vector<ExplosionDesc> timed = volley(CLSID_TimedDirectFireGadget, true);
    const std::vector<ExplosionDesc> plain = volley(CLSID_DirectFireGadget, false);
    ASSERT_EQ(timed.size(), 3u);
    ASSERT_EQ(plain.size(), timed.size());
    for (size_t i = 0; i < timed.size(); ++i)
    {
        EXPECT_EQ(timed[i].epicentre[0], plain[i].epicentre[0]);
        EXPECT_EQ(timed[i].epicentre[1], plain[i].epicentre[1]);
    }
}

// The roll of a beam is drawn on this machine only: the shared sequence is the same after a volley
// whether beams were drawn, not drawn or the gun was a computer player's rehearsal.
TEST(TimedDirectFireBeamTest, DrawingBeamsLeavesTheSharedRandomSequenceAlone)
{
    struct Row
    {
        const char* name;
        const char* keys;
        bool simulated;
    };
    for (const Row& row : {Row{"beams drawn", kBeams, false}, Row{"no beam mesh", "NumBullets = 20;", false},
                           Row{"simulated", kBeams, true}})
    {
        SCOPED_TRACE(row.name);
        GunRig rig(row.keys, CLSID_TimedDirectFireGadget);
        if (row.simulated)
            rig.gun->SetSimulationIndex(0);
        Ready(rig);
        LogicalRandom::Seed(1234);
        const LogicalRandomState before = *LogicalRandom::GetState();
        for (int i = 0; i < 5; ++i)
            Timed(rig).FireBullet(rig.control);
        EXPECT_EQ(std::memcmp(LogicalRandom::GetState(), &before, sizeof(before)), 0);
    }
}
