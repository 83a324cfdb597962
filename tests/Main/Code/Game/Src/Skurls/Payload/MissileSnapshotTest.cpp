// The missile pools the game's payload manager builds from the data set, each class with its
// constants; the missile's 364-byte block and the dynamite's 8 bytes in front of it at their
// offsets, their descriptions, and a save mid-fuse loaded into a world built afresh.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "MissileTestKit.h"
#include "Skurls/Payload/DonkeyPayload.h"
#include "Skurls/Payload/DynamitePayload.h"
#include "Skurls/Snapshot/SnapshotBlock.h"

using MissileTestKit::MissileRound;
using PayloadTestKit::At;
using PayloadTestKit::Save;

namespace
{
TEST(MissileSnapshotTest, TheDataSetsRoundPoolsEveryMissileClassWithItsConstants)
{
    struct Row
    {
        // Each row pairs a pool's kind with the values its payloads must report. The size is the
        // number of pooled slots; detonate is compared with GetCollideMask and extra with
        // GetExtraCollideGroups.
        uint32_t kind;
        const char* name;
        uint32_t size;
        uint32_t equip;
        int32_t group;
        uint32_t orientation;
        uint32_t chain;
        uint32_t detonate;
        uint32_t extra;
    };
    const Row rows[] = {
        {kPayload_Bazooka, "BazookaPayload", 8, 0, 12, 2, 0, 0xC473E, 0x8000},
        {kPayload_Grenade, "GrenadePayload", 10, 1, 12, 1, 0, 0, 0xCC71E},
        {kPayload_Dynamite, "DynamitePayload", 1, 15, 13, 0, 0, 0, 0xCC71E},
        {kPayload_Donkey, "DonkeyPayload", 1, 23, 12, 0, 0, 0, 0xC0236},
        {kPayload_BazookaPie, "BazookaPiePayload", 1, 37, 12, 2, 1, 0xC473E, 0x8000},
        {kPayload_GasGrenade, "GasGrenadePayload", 1, 38, 12, 1, 1, 0, 0xCC71E},
        {kPayload_GoldenBazooka, "GoldenBazookaPayload", 8, 51, 12, 2, 0, 0xC473E, 0x8000},
        {kPayload_SilverGrenade, "SilverGrenadePayload", 10, 52, 12, 1, 0, 0, 0xCC71E},
        {kPayload_TankGun, "TankGunPayload", 8, 68, 12, 2, 0, 0xC473E, 0x8000},
        {kPayload_HelicopterGun, "HelicopterGunPayload", 33, 69, 12, 2, 0, 0xC473E, 0x8000},
    };
    // No definitions are passed and the data set is switched on, so every missile row comes from
    // the bundle's own files merged with the defaults.
    MissileRound r({}, false, true);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // This must stop the test on a mismatch, because the size is used just below to pick a
        // slot.
        ASSERT_EQ(r.payloads().GetPoolSize(row.kind), row.size);
        EXPECT_TRUE(r.payloads().IsPoolRecyclable(row.kind));
        // The last slot is examined, which shows the pool was filled to its end: slot 9 of the ten
        // grenades, slot 32 of the 33 helicopter shells.
        MissilePayload* last = r.Pooled(row.kind, row.size - 1);
        EXPECT_STREQ(SnapshotClassName(last->GetClass()), row.name);
        // A handle carries the kind above the low eight bits and the slot within them, so the last
        // grenade's is its kind shifted left by eight, plus 9.
        EXPECT_EQ(last->GetHandle(), row.kind << 8 | (row.size - 1));
        EXPECT_EQ(last->GetSourceEquip(), row.equip);
        EXPECT_EQ(last->GetCollisionGroup(), row.group);
        EXPECT_EQ(last->GetOrientationMode(), row.orientation);
        EXPECT_EQ(last->GetImpactMode(), MissilePayload::kImpact_Bouncing);
        EXPECT_EQ(last->GetChainOnExplosion(), row.chain);
        EXPECT_EQ(last->GetCollideMask(), row.detonate);
        EXPECT_EQ(last->GetExtraCollideGroups(), row.extra);
        EXPECT_EQ(last->GetMissileBlock().sinkingMask, MissilePayload::kSinkingGroups);
        EXPECT_GT(last->GetExplosionRadius(), 0.0f) << "the data set gives it an explosion";
        EXPECT_EQ(last->GetExplosionDesc().vehicleDamageMultiplier, 1.0f) << "vehicles are not spared";
    }
    EXPECT_GT(r.Pooled<DonkeyPayload>(kPayload_Donkey)->GetMissileBlock().bounceExplosion.shockRangeMax, 0.0f)
        << "the donkey's bounce blast comes from its row";
}

// " %08x " of the block's checksum, then the base's text.
void ExpectDescribedBlocks(const std::string& text, int blocks)
{
    // Each block takes ten characters: a space, eight hex digits and a space. Block 0 fills
    // characters 0 to 9 and block 1 fills 10 to 19.
    for (int i = 0; i < blocks; ++i)
    {
        // A failure here leaves only this helper, before the indexing below can run past the end
        // of the text; the calling test carries on.
        ASSERT_GE(text.size(), size_t(10 * (i + 1)));
        EXPECT_EQ(text[size_t(10 * i)], ' ');
        // The cast inside the loop matters because isxdigit is undefined for a negative char.
        for (size_t c = size_t(10 * i + 1); c < size_t(10 * i + 9); ++c)
            EXPECT_TRUE(isxdigit(static_cast<unsigned char>(text[c]))) << text;
        EXPECT_EQ(text[size_t(10 * i + 9)], ' ');
    }
}

TEST(MissileSnapshotTest, AGrenadeMidFuseSavesItsBlockAtItsOffsetsAndLoadsIntoAWorldBuiltAfresh)
{
    // Both rounds are built from this same text, so the fresh grenade starts with the same
    // constants as the saved one.
    const std::string definition = std::string(MissileTestKit::kLevelFlight) + MissileTestKit::kBlast;
    std::vector<uint8_t> saved;
    MissilePayload::Block block{};
    {
        // The inner scope destroys the first round before the second is built. Only the saved
        // bytes and the block copy, declared outside it, live on.
        MissileRound r({{"Grenade", definition}});
        // A pool of the plain test payload gives the size of the base's part by measurement, so
        // the missile's own 364 bytes can be checked apart from it.
        r.payloads().CreatePool(36, 1, true, PayloadTestKit::CLSID_TestPayload);
        const uint32_t baseSize = r.Pooled<BasePayload>(36)->GetSnapshotSize(0);
        MissilePayload* grenade =
            r.Launch(MissileRound::Describe(kPayload_Grenade, MissileTestKit::kSky, {1.0f, 0.0f}, 3.0f));
        ASSERT_NE(grenade, nullptr);
        r.Frames(30);
        saved = Save(*grenade);
        // The size is settled first because the reads below go to fixed offsets in these bytes.
        ASSERT_EQ(saved.size(), baseSize + 364u);
        EXPECT_EQ(At<uint8_t>(saved, 0) & MissilePayload::kFlag_Armed, MissilePayload::kFlag_Armed);
        EXPECT_EQ(At<float>(saved, 4), 3.0f) << "fuse start";
        EXPECT_EQ(At<float>(saved, 8), grenade->GetFuseTime());
        EXPECT_EQ(At<uint32_t>(saved, 24), 1u) << "rolling";
        EXPECT_EQ(At<float>(saved, 56), MissileTestKit::kSky.x) << "launch position";
        EXPECT_EQ(At<float>(saved, 64), 1.0f) << "launch velocity";
        // The bounce blast's description starts at offset 88 and its payload kind lies twelve
        // bytes in, at offset 100.
        EXPECT_EQ(At<int32_t>(saved, 88 + 4 + 4 + 4), 0) << "the bounce blast's payload kind";
        EXPECT_EQ(At<uint32_t>(saved, 352), 0u) << "detonate mask";
        EXPECT_EQ(At<uint32_t>(saved, 356), 0x8000u) << "sinking mask";
        // The missile writes its own block first, at bytes 0 to 363, so 364 is the first byte of
        // the base's part.
        EXPECT_EQ(At<uint32_t>(saved, 364), kPayload_Grenade) << "the base's block follows";
        EXPECT_STREQ(grenade->GetSnapshotFieldName(0), "GrenadePayload");
        EXPECT_STREQ(grenade->GetSnapshotFieldName(2399), "GrenadePayload");
        ExpectDescribedBlocks(std::string(grenade->DescribeSnapshot()), 2);
        // This is a copy by value, since the grenade is gone once the round closes.
        block = grenade->GetMissileBlock();
    }
    MissileRound fresh({{"Grenade", definition}});
    // This grenade has not been launched, so its flight state after the load can only have come
    // from the saved bytes.
    MissilePayload* grenade = fresh.Pooled(kPayload_Grenade);
    ASSERT_EQ(grenade->GetSnapshotSize(0), saved.size());
    // The return value is the number of bytes read, so equality shows that the load consumed the
    // whole save.
    ASSERT_EQ(grenade->LoadSnapshot(saved.data()), saved.size());
    EXPECT_EQ(std::memcmp(&grenade->GetMissileBlock(), &block, sizeof(block)), 0);
    // Saving again also covers the base's part, which the comparison of the missile's block leaves
    // out.
    EXPECT_EQ(Save(*grenade), saved);
}

TEST(MissileSnapshotTest, TheDynamitesEightBytesComeInFrontOfTheMissilesBlock)
{
    // The launch below passes no fuse, so Describe's default of -1 goes in, and the 4 seconds
    // found in the save come from this definition.
    const std::string definition = std::string(MissileTestKit::kLevelFlight) + "FuseTimeSecs = 4;";
    std::vector<uint8_t> bytes;
    {
        MissileRound r({{"Dynamite", definition}});
        DynamitePayload* stick = r.Pooled<DynamitePayload>(kPayload_Dynamite);
        // A grenade adds nothing in front of the missile's block, so its size is the measure for
        // the dynamite's eight extra bytes.
        const uint32_t grenadeSize = r.Pooled(kPayload_Grenade)->GetSnapshotSize(0);
        ASSERT_EQ(r.Launch(MissileRound::Describe(kPayload_Dynamite, MissileTestKit::kSky, {0, 0})), stick);
        r.Frames(3);
        bytes = Save(*stick);
        ASSERT_EQ(bytes.size(), grenadeSize + 8u);
        EXPECT_EQ(At<float>(bytes, 0), MissileTestKit::kSky.x);
        // The stored height has its sign turned: landscape y is -300 at this point and the save
        // holds 300.
        EXPECT_EQ(At<float>(bytes, 4), -MissileTestKit::kSky.y);
        // The fuse start sits at offset 4 of the missile's block, which the dynamite's own bytes
        // push back to offset 12.
        EXPECT_EQ(At<float>(bytes, 8 + 4), 4.0f) << "the missile's fuse start";
        EXPECT_STREQ(stick->GetSnapshotFieldName(7), "DynamitePayload");
        // One block more than the grenade describes, for the dynamite's eight bytes.
        ExpectDescribedBlocks(std::string(stick->DescribeSnapshot()), 3);
    }
    MissileRound fresh({{"Dynamite", definition}});
    DynamitePayload* loaded = fresh.Pooled<DynamitePayload>(kPayload_Dynamite);
    ASSERT_EQ(loaded->LoadSnapshot(bytes.data()), bytes.size());
    // The loaded stick was not launched in this round, so its sound position must come from the
    // eight bytes in front.
    EXPECT_EQ(loaded->GetSoundPosition().x, MissileTestKit::kSky.x);
    EXPECT_EQ(Save(*loaded), bytes);
}
} // namespace
