// The poser in snapshots: its 596-byte block, then the core's creature index, then the task;
// the description; and a poser saved mid-acting and loaded into a second one plays the next
// 300 frames alike, random choices included.
#include "PoserFixture.h"

#include <cstdio>
#include <vector>

#include "Skurls/Snapshot/Snapshot.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/LogicalRandom.h"

namespace PoserTest
{
namespace
{
using PoserSnapshot = Poser;

TEST_F(PoserSnapshot, TheBlockComesFirstThenTheCreatureIndexThenTheTask)
{
    HuxPtr<SkurlPoser> poser = Make(6);
    HuxPtr<BaseEntity> plain = MatchHarness::Harness::Make<BaseEntity>(CLSID_BaseEntity);
    ASSERT_TRUE(plain);
    const uint32_t base = plain->GetSnapshotSize(0);
    const std::vector<uint8_t> bytes = Saved(poser.Get());
    ASSERT_EQ(bytes.size(), 596u + 4u + base);
    int32_t index = 0;
    std::memcpy(&index, bytes.data() + 596, 4);
    EXPECT_EQ(index, 6);
    EXPECT_STREQ(poser->GetSnapshotFieldName(0), "SkurlPoser");
    EXPECT_STREQ(poser->GetSnapshotFieldName(595), "SkurlPoser");
    EXPECT_STREQ(poser->GetSnapshotFieldName(596), "SkurlPoser") << "the core's bytes name the object's class";
    char expected[16];
    std::snprintf(expected, sizeof(expected), " %08x ", Snapshot::Checksum(bytes.data(), 596));
    const XString text = poser->DescribeSnapshot();
    EXPECT_EQ(std::string(text).substr(0, 10), expected);
    std::snprintf(expected, sizeof(expected), " %08x ", Snapshot::Checksum(bytes.data() + 596, 4));
    EXPECT_EQ(std::string(text).substr(10, 10), expected) << "then the core's";
}

TEST_F(PoserSnapshot, APoserLoadedMidActingPlaysTheNext300FramesAlike)
{
    const int before = 90;
    HuxPtr<SkurlPoser> first = Make(3);
    first->RequestActing(SkurlPoser::kGroup_Dancing);
    Step(first.Get(), before);
    bool dancing = false;
    for (const SkurlPoser::GroupEntry& entry : first->GetGroup(SkurlPoser::kGroup_Dancing))
        dancing = dancing || entry.clip == first->GetBlock().bodyClip;
    ASSERT_TRUE(dancing) << "saved while the requested acting plays";
    ASSERT_GT(first->GetBlock().bodyTime, 0.0f);
    const std::vector<uint8_t> saved = Saved(first.Get());
    const LogicalRandomState random = *LogicalRandom::GetState();
    std::vector<uint32_t> checksums;
    std::vector<std::vector<uint8_t>> frames;
    for (int frame = 0; frame < 300; ++frame)
    {
        Step(first.Get());
        checksums.push_back(first->GetSnapshotChecksum());
        frames.push_back(Saved(first.Get()));
    }

    HuxPtr<SkurlPoser> second = Make(3);
    ASSERT_EQ(second->LoadSnapshot(saved.data()), saved.size());
    second->PostSnapshotLoad();
    LogicalRandom::SetState(random);
    harness->tasks->ResetMatchTime();
    for (int frame = 0; frame < before; ++frame)
        harness->tasks->Update(kLogicStep);
    for (int frame = 0; frame < 300; ++frame)
    {
        Step(second.Get());
        const std::vector<uint8_t> now = Saved(second.Get());
        for (size_t offset = 0; offset < now.size(); ++offset)
            ASSERT_EQ(now[offset], frames[size_t(frame)][offset]) << "frame " << frame << " offset " << offset;
        ASSERT_EQ(second->GetSnapshotChecksum(), checksums[size_t(frame)]) << frame;
    }
    EXPECT_EQ(Saved(second.Get()), Saved(first.Get()));
}
} // namespace
} // namespace PoserTest
