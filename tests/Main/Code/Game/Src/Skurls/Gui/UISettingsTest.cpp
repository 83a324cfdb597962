// The per-creature weapon settings: the 632-byte block at its offsets, each creature's entry
// apart from another's of the same team, the initial aim and polarity, the target flag and its
// kept position, and a checkpoint that restores what every creature chose.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../Creature/CreatureFixture.h"
#include "../Match/Harness/MatchHarness.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Snapshot/Snapshot.h"

using CreatureTesting::ReadAt;

namespace
{
// The settings take the creature they act on from the turn stats, so a test picks a creature
// before it sets or reads anything. The harness is declared first and therefore destroyed last,
// after both handles are released.
struct SettingsWorld
{
    SettingsWorld()
    {
        turn = harness.Attach<BaseTurnStats>(CLSID_BaseTurnStats);
        settings = harness.Attach<UISettings>(CLSID_UISettings);
        turn->SetCurrentTeam(0);
    }
    void Creature(int32_t index) { turn->SetCurrentSkurl(index); }

    MatchHarness::Harness harness;
    HuxPtr<BaseTurnStats> turn;
    HuxPtr<UISettings> settings;
};

std::vector<uint8_t> Save(UISettings& settings)
{
    // The buffer is sized by what the object announces, and the save must report that same size.
    std::vector<uint8_t> bytes(settings.GetSnapshotSize(0));
    EXPECT_EQ(settings.SaveSnapshot(bytes.data()), bytes.size());
    return bytes;
}
} // namespace

// Each setting is a table with one entry per creature, so creature 3's aim is at 352 + 12 = 364,
// its fuse at 416 + 12 = 428 and its target at 496 + 24 = 520. The last fuse time at 624 is a
// single value for all.
TEST(UISettingsTest, TheBlockIsSixHundredThirtyTwoBytesAtItsOffsets)
{
    SettingsWorld world;
    UISettings& s = *world.settings;
    ASSERT_EQ(UISettings::GetInstance(), &s);
    world.Creature(3);
    s.SetAlternateMode(0);
    s.SetAimValue(0.75f);
    s.SetFuseSetting(4);
    s.SetTarget({12.5f, -40.0f});
    s.SetLastFuseTime(3.0f);
    HuxPtr<BaseEntity> plain = MatchHarness::Harness::Make<BaseEntity>(CLSID_BaseEntity);
    const std::vector<uint8_t> bytes = Save(s);
    // The 632 bytes come first and the plain entity's own bytes follow them, which is why the
    // comparison below starts at the front of the buffer.
    ASSERT_EQ(bytes.size(), plain->GetSnapshotSize(0) + 632);
    // Starting from zero makes the comparison cover the untouched ranges too: a stray write
    // anywhere in the block fails it.
    std::vector<uint8_t> golden(632, 0);
    for (int c = 0; c < 16; ++c)
    {
        golden[320 + c] = c == 3 ? 0 : 1;
        const float aim = c == 3 ? 0.75f : 0.25f;
        std::memcpy(&golden[352 + 4 * c], &aim, 4);
    }
    const int32_t fuse = 4;
    std::memcpy(&golden[416 + 4 * 3], &fuse, 4);
    golden[480 + 3] = 1;
    const float target[2] = {12.5f, -40.0f};
    std::memcpy(&golden[496 + 8 * 3], target, 8);
    const float last = 3.0f;
    std::memcpy(&golden[624], &last, 4);
    EXPECT_EQ(std::memcmp(bytes.data(), golden.data(), 632), 0);
    EXPECT_EQ(ReadAt<int32_t>(bytes, 64 + 4 * 3), 0) << "the launch parameter stays 0";
    EXPECT_EQ(s.GetLaunchParameter(), 0);
    // Byte 631 is the block's last and 632 the first that belongs to the base entity.
    EXPECT_STREQ(s.GetSnapshotFieldName(631), "UISettings");
    EXPECT_STRNE(s.GetSnapshotFieldName(632), "UISettings");
    char text[16];
    std::snprintf(text, sizeof(text), " %08x ", Snapshot::Checksum(bytes.data(), 632));
    // The text opens with a space, eight hex digits and a space, ten characters in all.
    EXPECT_EQ(std::string(static_cast<const char*>(s.DescribeSnapshot())).substr(0, 10), text);
}

TEST(UISettingsTest, EachCreatureKeepsItsOwnSettingsInOneTeam)
{
    SettingsWorld world;
    UISettings& s = *world.settings;
    world.Creature(0);
    EXPECT_EQ(s.GetAimValue(), 0.25f) << "a creature that never aimed";
    EXPECT_EQ(s.GetFuseSetting(), 0);
    EXPECT_EQ(s.GetAlternateMode(), 1);
    s.SetAimValue(0.9f);
    s.SetFuseSetting(2);
    s.SetAlternateMode(0);
    s.SetAlternateMode(1);
    s.SetAlternateMode(0);
    world.Creature(1);
    EXPECT_EQ(s.GetAimValue(), 0.25f) << "creature B of the same team has its own aim";
    EXPECT_EQ(s.GetFuseSetting(), 0);
    EXPECT_EQ(s.GetAlternateMode(), 1);
    world.Creature(0);
    EXPECT_EQ(s.GetAimValue(), 0.9f);
    EXPECT_EQ(s.GetFuseSetting(), 2);
    EXPECT_EQ(s.GetAlternateMode(), 0);
    s.SetTarget({5.0f, 6.0f});
    EXPECT_TRUE(s.HasTarget());
    s.ClearTarget();
    EXPECT_FALSE(s.HasTarget());
    EXPECT_EQ(s.GetTarget().x, 5.0f) << "the position stays";
    // No creature, or one past the table: nothing stored, the initial values read.
    for (int32_t outside : {-1, 16})
    {
        // The tables hold 16 entries, so 16 is the first index past them, and -1 is no creature.
        // The setters must drop the value and the getters answer 0.25, 0 and 1.
        world.Creature(outside);
        s.SetAimValue(0.5f);
        s.SetFuseSetting(9);
        EXPECT_EQ(s.GetAimValue(), 0.25f) << outside;
        EXPECT_EQ(s.GetFuseSetting(), 0) << outside;
        EXPECT_EQ(s.GetAlternateMode(), 1) << outside;
    }
}

TEST(UISettingsTest, ACheckpointRestoresEveryCreaturesAimAndFuse)
{
    SettingsWorld world;
    UISettings& s = *world.settings;
    for (int32_t c = 0; c < 4; ++c)
    {
        world.Creature(c);
        s.SetAimValue(0.1f * float(c + 1));
        s.SetFuseSetting(c);
    }
    const std::vector<uint8_t> checkpoint = Save(s);
    for (int32_t c = 0; c < 4; ++c)
    {
        // Neither 0.0 nor 7 is among the saved values (aims 0.1 to 0.4, fuses 0 to 3), so a load
        // that skipped a creature would show.
        world.Creature(c);
        s.SetAimValue(0.0f);
        s.SetFuseSetting(7);
    }
    ASSERT_EQ(s.LoadSnapshot(checkpoint.data()), checkpoint.size());
    for (int32_t c = 0; c < 4; ++c)
    {
        world.Creature(c);
        // Both sides come from the same expression, so the floats can be compared exactly:
        // creature 2 reads 0.1f * 3 again.
        EXPECT_EQ(s.GetAimValue(), 0.1f * float(c + 1)) << c;
        EXPECT_EQ(s.GetFuseSetting(), c) << c;
    }
    // Saving again must give the same bytes, which also covers the fields that the getters above
    // do not read.
    EXPECT_EQ(Save(s), checkpoint);
}
