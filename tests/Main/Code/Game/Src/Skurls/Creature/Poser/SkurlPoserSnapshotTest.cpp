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

// The expected size is built from parts: 596 for the block, 4 for the index and whatever a bare
// BaseEntity reports for itself, so a change in the base's own data moves both sides of the
// comparison together.
TEST_F(PoserSnapshot, TheBlockComesFirstThenTheCreatureIndexThenTheTask)
{
    HuxPtr<SkurlPoser> poser = Make(6);
    HuxPtr<BaseEntity> plain = MatchHarness::Harness::Make<BaseEntity>(CLSID_BaseEntity);
    ASSERT_TRUE(plain);
    const uint32_t base = plain->GetSnapshotSize(0);
    const std::vector<uint8_t> bytes = Saved(poser.Get());
    ASSERT_EQ(bytes.size(), 596u + 4u + base);
    int32_t index = 0;
    // Make was given 6, so the four bytes right after the block must read back as 6.
    std::memcpy(&index, bytes.data() + 596, 4);
    EXPECT_EQ(index, 6);
    EXPECT_STREQ(poser->GetSnapshotFieldName(0), "SkurlPoser");
    // Offsets 595 and 596 are the two sides of the boundary: the block's last byte and the index's
    // first.
    EXPECT_STREQ(poser->GetSnapshotFieldName(595), "SkurlPoser");
    EXPECT_STREQ(poser->GetSnapshotFieldName(596), "SkurlPoser") << "the core's bytes name the object's class";
    char expected[16];
    // A space, eight hex digits and a space make ten characters, so the first checksum fills 0 to
    // 9 of the text and the second 10 to 19.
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
    // The group may hold several clips and the choice among them is random, so a match with any
    // entry counts.
    for (const SkurlPoser::GroupEntry& entry : first->GetGroup(SkurlPoser::kGroup_Dancing))
        dancing = dancing || entry.clip == first->GetBlock().bodyClip;
    ASSERT_TRUE(dancing) << "saved while the requested acting plays";
    ASSERT_GT(first->GetBlock().bodyTime, 0.0f);
    const std::vector<uint8_t> saved = Saved(first.Get());
    // Taken before the first poser plays on, because its 300 frames draw from the same shared
    // random sequence.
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
    // The match clock is shared too: it restarts and runs the 90 steps that came before the save,
    // without stepping the second poser, whose block already holds those frames.
    harness->tasks->ResetMatchTime();
    for (int frame = 0; frame < before; ++frame)
        harness->tasks->Update(kLogicStep);
    for (int frame = 0; frame < 300; ++frame)
    {
        Step(second.Get());
        const std::vector<uint8_t> now = Saved(second.Get());
        // Stops at the first differing byte, since later differences would only follow from it; an
        // offset below 596 points into the block.
        for (size_t offset = 0; offset < now.size(); ++offset)
            ASSERT_EQ(now[offset], frames[size_t(frame)][offset]) << "frame " << frame << " offset " << offset;
        ASSERT_EQ(second->GetSnapshotChecksum(), checksums[size_t(frame)]) << frame;
    }
    // The first poser has not been stepped since its own 300th frame, so both stand at the same
    // point.
    EXPECT_EQ(Saved(second.Get()), Saved(first.Get()));
}

// Drawing is the presentation's business: a creature stepped with the drawing paused (as in
// the computer's turns) must keep the very block, and so the checksum, of one that was drawn.
TEST_F(PoserSnapshot, APoserNeverDrawnKeepsTheBlockOfOneDrawn)
{
    struct Request
    {
        int frame;
        int32_t state;
    };
    // Each state is set before its frame's step, and the last one, at frame 90, still has 30 of
    // the 120 frames to play.
    const Request requests[] = {{5, 1}, {20, 0}, {30, 18}, {45, 0}, {60, 22}, {75, 0}, {90, 10}};
    const int frames = 120;
    auto play = [&](SkurlPoser* poser, bool drawn) {
        for (int frame = 0; frame < frames; ++frame)
        {
            for (const Request& request : requests)
            {
                if (request.frame == frame)
                    poser->SetAnimState(request.state);
            }
            if (drawn)
                Step(poser);
            else
            {
                // The tasks advance one logic step here as well, so the undrawn run differs in the
                // drawing and not in its clock.
                harness->tasks->Update(kLogicStep);
                poser->Update(nullptr, position, direction, facingRight, visible, active, supported);
            }
        }
    };
    HuxPtr<SkurlPoser> drawn = Make(3);
    Step(drawn.Get());
    const std::vector<uint8_t> start = Saved(drawn.Get());
    const LogicalRandomState random = *LogicalRandom::GetState();
    play(drawn.Get(), true);
    const std::vector<uint8_t> seen = Saved(drawn.Get());

    HuxPtr<SkurlPoser> paused = Make(3);
    ASSERT_EQ(paused->LoadSnapshot(start.data()), start.size());
    paused->PostSnapshotLoad();
    LogicalRandom::SetState(random);
    harness->tasks->ResetMatchTime();
    // One update matches the single step taken before the start was saved.
    harness->tasks->Update(kLogicStep);
    play(paused.Get(), false);
    const std::vector<uint8_t> kept = Saved(paused.Get());
    ASSERT_EQ(kept.size(), seen.size());
    // EXPECT lets the loop go on, so a failure lists every block byte that differs.
    for (size_t offset = 0; offset < 596; ++offset)
        EXPECT_EQ(kept[offset], seen[offset]) << "offset " << offset;
    EXPECT_EQ(paused->GetSnapshotChecksum(), drawn->GetSnapshotChecksum());
}
} // namespace
} // namespace PoserTest
