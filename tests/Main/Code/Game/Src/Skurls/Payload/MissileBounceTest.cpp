// Counted bounces and the blasts they set off, through the donkey (the class that loads a bounce
// explosion) falling on the fixture's floor in the real world: the bounce limit, the bounce
// explosion reaching the round's explosion manager, chained payloads from a bounce that belong to
// that deployment alone and survive a save; the pie's and the golden shell's chained payloads;
// and the donkey's own sea bottom.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MissileTestKit.h"
#include "Skurls/Payload/DonkeyPayload.h"
#include "WorldSystem/Driver/WS_System.h"

using MissileTestKit::MissileRound;
using PayloadTestKit::CLSID_TestPayload;

namespace
{
// The kind the chained payloads come as: the cluster fragment, whose pool the game's table builds.
constexpr uint32_t kFragment = 5;

// A donkey that bounces on the floor as high as it fell, each bounce a blast that cuts no land.
std::string Donkey(const std::string& extra)
{
    return "Mass = 1; LaunchForce = 1; GravityResponse = 1; AirFriction = 1; BounceLevel_Y = 1; "
           "BounceFriction = 1; IgnoreResting = true; " +
           std::string(MissileTestKit::kBlast) +
           "BounceExplosion = { ShockRangeMax = 10; ShockDamageMax = 5; PushYOffset = 3; } " + extra;
}

MissilePayload* Drop(MissileRound& r, float fuse = -1.0f)
{
    return r.Launch(MissileRound::Describe(kPayload_Donkey, {MissileTestKit::kFloorX, 20.0f}, {0, 2.0f}, fuse));
}

TEST(MissileBounceTest, TheBounceCountEndsInADetonationAndNoCountNeverDoes)
{
    struct Row
    {
        uint32_t count;
        bool alive;
        int blasts;
    };
    // Two counted bounces and their blasts, then a third: its blast and the detonation.
    const Row rows[] = {{2, false, 4}, {0, true, 5}};
    for (const Row& row : rows)
    {
        MissileRound r({{"Donkey", Donkey("BounceCount = " + std::to_string(row.count) + ";")}});
        MissilePayload* donkey = Drop(r);
        ASSERT_NE(donkey, nullptr);
        ASSERT_EQ(donkey->GetMissileBlock().bounceExplosionLoaded, 1);
        EXPECT_EQ(donkey->GetMissileBlock().bounceExplosion.pushYOffset, -3.0f) << "stored negated";
        const int before = r.explosions();
        int frames = 0;
        while (frames < 600 && MissileTestKit::IsAlive(donkey) && r.explosions() - before < row.blasts)
            r.round.Frame(), ++frames;
        r.Frames(2);
        EXPECT_EQ(MissileTestKit::IsAlive(donkey), row.alive) << "bounce count " << row.count;
        EXPECT_EQ(r.explosions() - before, row.blasts) << "bounce count " << row.count;
    }
}

// A bounce whose definition names chained payloads releases them, and marks its own deployment:
// the next shot from the same pool slot, exploding in the air before any bounce, releases none;
// a save taken after the bounce, loaded into a world built afresh, still does.
TEST(MissileBounceTest, ABounceThatChainsMarksItsOwnDeploymentAndTheMarkIsSaved)
{
    const std::string definition =
        Donkey("ChainedPayloadID = \"kPayload_ClusterFragment\"; ChainedPayloads = 2; ChainedPower = 100;");
    std::vector<uint8_t> saved;
    {
        MissileRound r({{"Donkey", definition}});
        ASSERT_EQ(r.payloads().GetPoolSize(kFragment), 12u) << "the game's own cluster fragments";
        MissilePayload* donkey = Drop(r, 20.0f);
        ASSERT_NE(donkey, nullptr);
        int frames = 0;
        while (r.AliveIn(kFragment) == 0 && frames < 200)
            r.round.Frame(), ++frames;
        ASSERT_EQ(r.AliveIn(kFragment), 2u) << "the bounce released them";
        EXPECT_EQ(donkey->GetMissileBlock().bounceChained, 1);
        saved.resize(donkey->GetSnapshotSize(0));
        ASSERT_EQ(donkey->SaveSnapshot(saved.data()), saved.size());

        for (uint32_t slot = 0; slot < 8; ++slot)
            r.payloads().GetPooledPayload(kFragment, slot)->Kill();
        r.Frames(2);
        ASSERT_EQ(r.AliveIn(kFragment), 0u);
        MissilePayload* again =
            r.Launch(MissileRound::Describe(kPayload_Donkey, {MissileTestKit::kFloorX, -200.0f}, {0, 0}, 0.1f));
        ASSERT_EQ(again, donkey) << "the pool's one donkey, deployed again";
        r.FramesUntilGone(again, 60);
        ASSERT_FALSE(MissileTestKit::IsAlive(again)) << "its fuse ended it in the air";
        r.Frames(1);
        EXPECT_EQ(r.AliveIn(kFragment), 0u) << "a shot that never bounced releases nothing";
    }
    MissileRound fresh({{"Donkey", definition}});
    ASSERT_EQ(fresh.payloads().GetPoolSize(kFragment), 12u) << "the game's own cluster fragments";
    MissilePayload* donkey = fresh.Pooled(kPayload_Donkey);
    ASSERT_EQ(donkey->GetSnapshotSize(0), saved.size());
    ASSERT_EQ(donkey->LoadSnapshot(saved.data()), saved.size());
    donkey->Explode(donkey->GetPosition());
    EXPECT_EQ(fresh.AliveIn(kFragment), 2u) << "the loaded mark still chains the explosion";
}

// The pie's explosion releases the chained payloads of its definition; the golden shell, with the
// same definition, flies the same and releases none.
TEST(MissileBounceTest, ThePieReleasesItsChainedPayloadsAndTheGoldenShellDoesNot)
{
    struct Row
    {
        const char* row;
        uint32_t kind;
        uint32_t released;
    };
    const Row rows[] = {{"BazookaPie", kPayload_BazookaPie, 3}, {"GoldenBazooka", kPayload_GoldenBazooka, 0},
                        {"GasGrenade", kPayload_GasGrenade, 3}, {"SilverGrenade", kPayload_SilverGrenade, 0}};
    for (const Row& row : rows)
    {
        MissileRound r({{row.row, std::string(MissileTestKit::kLevelFlight) + MissileTestKit::kBlast +
                                      "ChainedPayloadID = \"kPayload_ClusterFragment\"; ChainedPayloads = 3; "
                                      "ChainedPower = 100;"}});
        ASSERT_EQ(r.payloads().GetPoolSize(kFragment), 12u) << "the game's own cluster fragments";
        MissilePayload* shell = r.Launch(MissileRound::Describe(row.kind, MissileTestKit::kSky, {0, 0}, 0.2f));
        ASSERT_NE(shell, nullptr) << row.row;
        r.FramesUntilGone(shell, 60);
        ASSERT_FALSE(MissileTestKit::IsAlive(shell)) << row.row;
        EXPECT_EQ(r.AliveIn(kFragment), row.released) << row.row;
    }
}

// The world's bottom edge at 200 (world y): the donkey leaves play, unexploded, at landscape y 800.
TEST(MissileBounceTest, TheDonkeyLeavesPlayAThousandPixelsBelowTheWorldsBottom)
{
    MissileRound r({{"Donkey", Donkey("")}});
    WS_System* world = WS_System::GetInstance();
    const WS_Rect bounds = world->GetWorldBounds();
    const float floorDepth = world->GetFloorDepth();
    world->SetWorldBounds({bounds.left, bounds.top, bounds.right, 200.0f}, floorDepth);
    DonkeyPayload* donkey = r.Pooled<DonkeyPayload>(kPayload_Donkey);
    EXPECT_FALSE(donkey->IsUnderWater(799.5f));
    EXPECT_TRUE(donkey->IsUnderWater(800.0f));
    const int before = r.explosions();
    ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_Donkey, {2400.0f, 790.0f}, {0, 4.0f})), donkey);
    r.Frames(1);
    EXPECT_TRUE(MissileTestKit::IsAlive(donkey)) << "above its sea bottom";
    r.FramesUntilGone(donkey, 10);
    EXPECT_FALSE(MissileTestKit::IsAlive(donkey));
    EXPECT_EQ(r.explosions(), before) << "removed without exploding";
    world->SetWorldBounds(bounds, floorDepth);
}
} // namespace

namespace
{
// A saved bounce explosion whose flags are bytes other than 0 or 1 and whose sound name fills
// its field without an end, loaded as the task tree loads (the block, then the after-load step):
// the flags read as booleans and the name ends inside its field, so the next bounce hands the
// explosion manager a description it can read.
TEST(MissileBounceTest, AHostileLoadedBounceExplosionIsHeldBeforeABounceUsesIt)
{
    MissileRound r({{"Donkey", Donkey("BounceExplosionSoundName = \"Boom\";")}});
    MissilePayload* donkey = Drop(r);
    ASSERT_NE(donkey, nullptr);
    const MissilePayload::Block& block = donkey->GetMissileBlock();
    const ExplosionDesc& e = block.bounceExplosion;
    const auto* base = reinterpret_cast<const uint8_t*>(&block);
    const size_t name = size_t(reinterpret_cast<const uint8_t*>(e.soundName) - base);
    ASSERT_STREQ(e.soundName, "Boom");
    std::vector<uint8_t> bytes(donkey->GetSnapshotSize(0));
    ASSERT_EQ(donkey->SaveSnapshot(bytes.data()), bytes.size());
    std::memset(bytes.data() + name, 'A', sizeof e.soundName);
    for (const bool* flag : {&e.limitsDamage, &e.degradesDamage, &e.mustHit, &e.resetVelocity, &e.radiusValid})
        bytes[size_t(reinterpret_cast<const uint8_t*>(flag) - base)] = 0x7F;
    ASSERT_EQ(donkey->LoadSnapshot(bytes.data()), bytes.size());
    donkey->PostSnapshotLoad();
    EXPECT_NE(std::memchr(e.soundName, '\0', sizeof e.soundName), nullptr) << "the name ends in its field";
    for (const bool* flag : {&e.limitsDamage, &e.degradesDamage, &e.mustHit, &e.resetVelocity, &e.radiusValid})
    {
        uint8_t byte = 0;
        std::memcpy(&byte, flag, 1);
        EXPECT_LE(byte, 1u);
    }
    const int before = r.explosions();
    donkey->RequestBounceImpact();
    r.Frames(1);
    EXPECT_EQ(r.explosions(), before + 1) << "the held description still goes off";
}
} // namespace

namespace
{
// The bounce blast as the manager receives it: set off at the donkey's place moved by its
// epicentre offset (y upwards), pushing upwards by the negated offset, named by its particle and
// sound, and charged to the launcher, the creature and the team the donkey answers for.
TEST(MissileBounceTest, TheBounceBlastIsPlacedAndChargedAsItsDonkeyWas)
{
    MissileRound r({{"Donkey", std::string(MissileTestKit::kLevelFlight) + MissileTestKit::kBlast +
                                   "BounceExplosion = { EpicentreOffsetX = 5; EpicentreOffsetY = 7; ShockRangeMax = 10; "
                                   "ShockDamageMax = 5; PushYOffset = 3; } "
                                   "BounceExplosionParticleName = \"PFX_Hoof\"; BounceExplosionSoundName = \"Hoof\";"}});
    HuxPtr<PhysicsTestKit::TestCrate> launcher = r.Body(kGroup_Skurl, {MissileTestKit::kFloorX, -600.0f});
    ASSERT_TRUE(launcher);
    PayloadSpawnDesc sent = MissileRound::Describe(kPayload_Donkey, MissileTestKit::kSky, {0, 0});
    sent.LauncherPhysicsIndex = launcher->GetPhysicsBlock().physicsIndex;
    MissilePayload* donkey = r.Launch(sent);
    ASSERT_NE(donkey, nullptr);
    r.Frames(1);
    ExplosionMan* explosions = ExplosionMan::GetInstance();
    ASSERT_NE(explosions, nullptr);
    const uint32_t pending = explosions->GetPendingCount();
    donkey->RequestBounceImpact();
    r.Frames(1);
    ASSERT_EQ(explosions->GetPendingCount(), pending + 1);
    const ExplosionDesc& blast = explosions->GetPending(pending).description;
    EXPECT_EQ(blast.epicentre[0], MissileTestKit::kSky.x + 5.0f);
    EXPECT_EQ(blast.epicentre[1], MissileTestKit::kSky.y - 7.0f);
    EXPECT_EQ(blast.pushYOffset, -3.0f);
    EXPECT_EQ(blast.particleHash, ExplosionDesc::HashName("PFX_Hoof"));
    EXPECT_STREQ(blast.soundName, "Hoof");
    EXPECT_EQ(blast.sourceValue, launcher->GetPhysicsBlock().physicsIndex);
    EXPECT_EQ(blast.attackerCreature, donkey->GetSkurlIndex());
    EXPECT_EQ(blast.attackerTeam, donkey->GetTeamIndex());
    EXPECT_GT(blast.shockRangeMax, 0.0f);
    EXPECT_TRUE(MissileTestKit::IsAlive(donkey)) << "a bounce blast is not the donkey's end";
}
} // namespace
