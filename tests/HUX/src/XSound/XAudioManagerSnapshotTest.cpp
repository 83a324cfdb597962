/*
 * Exercises the table of snapshots: loading by name into numbered slots, starting one while the
 * others stop, and freeing slots for later use. Load turns a number into a name, so Load(3) asks
 * for Mix3, and returns the slot or -1. The tests compare slot numbers directly, because a live
 * snapshot must keep its slot while others come and go.
 */
#include <gtest/gtest.h>

#include "AudioManagerFixture.h"
#include "audio/AudioEventInst.h"

namespace
{
class SnapshotTest : public AudioManagerTest
{
protected:
    void SetUp() override
    {
        AudioManagerTest::SetUp();
        StartKit();
        ASSERT_EQ(m_manager->LoadBanks("Main.bank"), S_OK);
    }
    int32_t Load(int i) { return m_manager->LoadSnapshot(("Mix" + std::to_string(i)).c_str()); }
    int32_t State(uint32_t slot)
    {
        int32_t state = -1;
        m_manager->GetSnapshotSlot(slot).instance.GetPlaybackState(&state);
        return state;
    }
    bool Playing(uint32_t slot)
    {
        const int32_t state = State(slot);
        // Starting counts as playing because the tests look right after ActivateSnapshot, without
        // a Step between.
        return state == kAudioPlayback_Playing || state == kAudioPlayback_Starting;
    }
};
} // namespace

TEST_F(SnapshotTest, EightSlotsAndTheNinthIsRefused)
{
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Load(i), i);
    EXPECT_EQ(Load(8), -1);
    // Mix5 is already loaded, so the full table still answers with its slot and the count stays 8.
    EXPECT_EQ(Load(5), 5);
    EXPECT_EQ(m_manager->GetSnapshotCount(), 8u);
    EXPECT_TRUE(AudioCallLog::Contains("Studio.GetEvent(snapshot:/Mix0) = 0"));
    EXPECT_EQ(m_manager->LoadSnapshot("Unknown"), -1);
}

TEST_F(SnapshotTest, ActivatingOneStopsTheOthers)
{
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(Load(i), i);
    m_manager->ActivateSnapshot(0, 1);
    m_manager->ActivateSnapshot(3, 1);
    m_manager->ActivateSnapshot(2, 1);
    EXPECT_TRUE(Playing(2));
    EXPECT_FALSE(Playing(0));
    EXPECT_FALSE(Playing(1));
    EXPECT_FALSE(Playing(3));
    m_manager->ActivateSnapshot(2, 0);
    EXPECT_FALSE(Playing(2));
    // Slots past the loaded ones are ignored.
    m_manager->ActivateSnapshot(6, 1);
    m_manager->ActivateSnapshot(-1, 1);
}

TEST_F(SnapshotTest, ReusingAFreedSlotKeepsTheLiveSnapshotsThatFollowIt)
{
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(Load(i), i);
    m_manager->ActivateSnapshot(3, 1);
    const AudioEventInst last = m_manager->GetSnapshotSlot(3).instance;
    m_manager->ReleaseSnapshot(1);
    // The count tells how many slots are in use, not where they end: it is 3 here while slot 3 is
    // still live, so it must not serve as the bound of a loop over the slots.
    EXPECT_EQ(m_manager->GetSnapshotCount(), 3u);
    Step();
    EXPECT_EQ(InstanceCount("snapshot:/Mix1"), 0);

    // Mix7 fills the gap at slot 1 instead of taking slot 4.
    EXPECT_EQ(Load(7), 1);
    EXPECT_EQ(m_manager->GetSnapshotSlot(3).instance, last);
    EXPECT_EQ(m_manager->GetSnapshotSlot(3).name, "Mix3");
    EXPECT_TRUE(Playing(3));
    EXPECT_EQ(Load(3), 3);
    EXPECT_EQ(m_manager->GetSnapshotCount(), 4u);

    // Freed slots are released once; a second release does nothing.
    m_manager->ReleaseSnapshot(2);
    m_manager->ReleaseSnapshot(2);
    EXPECT_EQ(m_manager->GetSnapshotCount(), 3u);
}

TEST_F(SnapshotTest, PlayOnlySnapshotAnswersWhatHappened)
{
    ASSERT_EQ(Load(0), 0);
    ASSERT_EQ(Load(1), 1);
    EXPECT_EQ(m_manager->PlayOnlySnapshot("Mix1"), S_OK);
    EXPECT_TRUE(Playing(1));
    EXPECT_FALSE(Playing(0));
    EXPECT_EQ(m_manager->PlayOnlySnapshot("Mix6"), E_FAIL);
    // A name that is not loaded fails, yet what was playing has been stopped all the same.
    EXPECT_FALSE(Playing(1));
}

TEST_F(SnapshotTest, ThreeDPlacementSetsPositionAndDistances)
{
    ASSERT_EQ(Load(0), 0);
    m_manager->SetSnapshot3D(0, XVector3f{1.0f, 2.0f, 3.0f}, 5.0f, 50.0f);
    const AudioEventInst instance = m_manager->GetSnapshotSlot(0).instance;
    Audio3DAttributes attributes;
    instance.Get3DAttributes(&attributes);
    EXPECT_EQ(attributes.position.y, 2.0f);
    float minimum = 0.0f, maximum = 0.0f;
    instance.GetProperty(kAudioProperty_MinimumDistance, &minimum);
    instance.GetProperty(kAudioProperty_MaximumDistance, &maximum);
    EXPECT_EQ(minimum, 5.0f);
    EXPECT_EQ(maximum, 50.0f);
}
