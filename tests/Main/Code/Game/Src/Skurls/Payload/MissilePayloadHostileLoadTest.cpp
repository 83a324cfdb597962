// A grenade's saved block from a hostile save: a fuse, delay or drown countdown that could never
// end is taken as run out once loaded, so the grenade still goes off or gives its turn back; an
// impact-sound tuning value that is no usable number takes its default, so the sound's "Velocity"
// stays a number in 0..1.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "MissileTestKit.h"

using MissileTestKit::MissileRound;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

using Block = MissilePayload::Block;

// The block is saved first, as it lies in memory: the field's bytes are at its offset.
void Put(std::vector<uint8_t>& bytes, const Block& block, const float& field, float value)
{
    const size_t at = size_t(reinterpret_cast<const uint8_t*>(&field) - reinterpret_cast<const uint8_t*>(&block));
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

// Saved, changed by poke and loaded back into the same grenade, as a load into the tree does.
void Reload(MissilePayload* grenade, const std::function<void(std::vector<uint8_t>&, const Block&)>& poke)
{
    std::vector<uint8_t> bytes(grenade->GetSnapshotSize(0));
    ASSERT_EQ(grenade->SaveSnapshot(bytes.data()), bytes.size());
    poke(bytes, grenade->GetMissileBlock());
    ASSERT_EQ(grenade->LoadSnapshot(bytes.data()), bytes.size());
    grenade->PostSnapshotLoad();
}

std::string Grenade(const std::string& extra)
{
    return std::string(MissileTestKit::kLevelFlight) + MissileTestKit::kBlast + extra;
}

// A grenade goes off by its fuse only: still in the air, it waits on the fuse and the delay timer
// that runs beside it (as long as the fuse here). A countdown left as saved still counts down.
TEST(MissilePayloadHostileLoadTest, AFuseOrDelayThatCouldNeverEndRunsOutAndTheGrenadeGoesOff)
{
    constexpr float kAsSaved = 99.0f;
    struct Row
    {
        const char* what;
        float fuse;
        float delay;
        int within;
    };
    // Launched with 4 s on both, saved 3 frames later: the saved delay ends 237 frames on.
    const Row rows[] = {
        {"a fuse that is no number", kNaN, kAsSaved, 238},
        {"an endless fuse", kInf, kAsSaved, 238},
        {"a fuse endless below zero", -kInf, kAsSaved, 238},
        {"a fuse below zero that is not the off mark", -5.0f, kAsSaved, 238},
        {"a fuse and delay that are no number", kNaN, kNaN, 2},
        {"a delay that is no number", 0.05f, kNaN, 5},
        {"an endless delay", 0.05f, kInf, 5},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        MissileRound r({{"Grenade", Grenade("FuseExpireDelaySecs = 0;")}});
        MissilePayload* grenade =
            r.Launch(MissileRound::Describe(kPayload_Grenade, MissileTestKit::kSky, {0.0f, 0.0f}, 4.0f));
        ASSERT_NE(grenade, nullptr);
        r.Frames(3);
        const int before = r.explosions();
        Reload(grenade, [&row](std::vector<uint8_t>& bytes, const Block& b) {
            Put(bytes, b, b.fuse, row.fuse);
            if (row.delay != kAsSaved)
                Put(bytes, b, b.delayTimer, row.delay);
        });
        const float fuse = grenade->GetFuseTime();
        EXPECT_TRUE(std::isfinite(fuse) && fuse >= 0.0f && fuse <= 0.05f) << fuse;
        const int frames = r.FramesUntilGone(grenade, 300);
        EXPECT_FALSE(MissileTestKit::IsAlive(grenade)) << "it went off";
        EXPECT_LE(frames, row.within);
        EXPECT_EQ(r.explosions(), before + 1);
    }
}

// Loaded while sinking, an endless drown countdown would hold the grenade's record, and the turn.
TEST(MissilePayloadHostileLoadTest, AnEndlessDrownCountdownWhileSinkingRunsOutAndGivesTheRecordBack)
{
    for (const float drown : {kNaN, kInf})
    {
        SCOPED_TRACE(drown);
        MissileRound r({{"Grenade", std::string("Mass = 1; LaunchForce = 1; GravityResponse = 1; AirFriction = 1; "
                                    "AllowDrowning = true; DrownActivityTimeout = 1; PayloadInterest = \"High\";")}});
        MissilePayload* grenade =
            r.Launch(MissileRound::Describe(kPayload_Grenade, {MissileTestKit::kGapX, 300.0f}, {0, 2.0f}, 20.0f));
        ASSERT_NE(grenade, nullptr);
        int sank = 0;
        while ((grenade->GetMissileFlags() & MissilePayload::kFlag_Sinking) == 0 && sank < 200)
            r.round.Frame(), ++sank;
        ASSERT_NE(grenade->GetMissileFlags() & MissilePayload::kFlag_Sinking, 0) << "it sinks";
        ASSERT_TRUE(grenade->IsActivityBusy());
        Reload(grenade, [drown](std::vector<uint8_t>& bytes, const Block& b) { Put(bytes, b, b.drownTimer, drown); });
        int frames = 0;
        while (grenade->IsActivityBusy() && frames < 200)
            r.round.Frame(), ++frames;
        EXPECT_FALSE(grenade->IsActivityBusy()) << "the record is given back";
        EXPECT_LE(frames, 3);
    }
}

// A fall onto the floor at more than the default normaliser sounds at full value.
TEST(MissilePayloadHostileLoadTest, AnImpactSoundTuningThatIsNoUsableNumberTakesItsDefault)
{
    struct Row
    {
        const char* what;
        float normaliser;
        float minimum;
    };
    const Row rows[] = {
        {"a normaliser that is no number", kNaN, 1.0f},
        {"an endless normaliser", kInf, 1.0f},
        {"a normaliser below zero", -2.0f, 1.0f},
        {"a minimum that is no number", 1000.0f, kNaN},
        {"an endless minimum", 1000.0f, kInf},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        MissileRound r({{"Grenade", std::string("Mass = 1; LaunchForce = 1; GravityResponse = 1; AirFriction = 1; "
                                    "BounceLevel_Y = 0.8; ImpactSoundLandscape = \"Clonk\"; "
                                    "ImpactSoundVehicle = \"Clank\"; ImpactNormalizer = 1000;")}});
        MissilePayload* grenade = r.Launch(
            MissileRound::Describe(kPayload_Grenade, {MissileTestKit::kFloorX, 40.0f}, {0.0f, 3.0f}, 20.0f));
        ASSERT_NE(grenade, nullptr);
        r.Frames(1);
        Reload(grenade, [&row](std::vector<uint8_t>& bytes, const Block& b) {
            Put(bytes, b, b.impactNormaliser, row.normaliser);
            Put(bytes, b, b.impactSoundMinimum, row.minimum);
        });
        EXPECT_EQ(grenade->GetMissileBlock().impactNormaliser, std::isfinite(row.minimum) ? 1.0f : 1000.0f);
        EXPECT_EQ(grenade->GetMissileBlock().impactSoundMinimum, 1.0f);
        MissileTestKit::Ears ears;
        r.Frames(40);
        const std::vector<MissileTestKit::Heard> clonks = ears.Named("Clonk");
        ASSERT_FALSE(clonks.empty()) << "the fall sounds";
        ASSERT_TRUE(clonks[0].valued);
        EXPECT_EQ(clonks[0].parameter, "Velocity");
        if (std::isfinite(row.minimum))
        {
            EXPECT_EQ(clonks[0].value, 1.0f) << "over the default normaliser of 1";
        }
        else
        {
            EXPECT_GT(clonks[0].value, 0.0f);
            EXPECT_LT(clonks[0].value, 0.05f) << "over the grenade's own normaliser";
        }
    }
}
} // namespace
