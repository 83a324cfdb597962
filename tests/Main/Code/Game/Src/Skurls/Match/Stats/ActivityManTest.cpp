// The activity table: records without holes, ids never reused in a round, the answers for
// handles without a record, the interest stamps, the snapshot part, and a simulation's copy that
// refuses every change.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>
#include <vector>

#include "../Harness/MatchHarness.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "StatsTestKit.h"

using namespace MatchHarness;
using namespace StatsTestKit;

namespace
{
// Returns a table already attached to the harness, so its 256 slots read as zeros with the none
// handle; one from Harness::Make alone still holds interest 2 and weight -1.
HuxPtr<ActivityMan> MakeActivity(Harness& harness)
{
    return harness.Attach<ActivityMan>(CLSID_ActivityMan);
}

// Checks one unused slot. The slot number goes into each message, since callers run this in loops
// where the failing line alone would not tell which slot is wrong.
void ExpectFreeSlot(const ActivityMan::Record& record, uint32_t slot)
{
    EXPECT_EQ(record.handle, kActivityHandle_None) << slot;
    EXPECT_EQ(record.id, 0u) << slot;
    EXPECT_EQ(record.busy, 0) << slot;
    // The OR of the three bytes is 0 only when all three are 0.
    EXPECT_EQ(record.reserved[0] | record.reserved[1] | record.reserved[2], 0) << slot;
    EXPECT_EQ(record.interest, 0) << slot;
    // Compared by bits because -0.0f == 0.0f would hold as floats; only the all-zero pattern
    // passes.
    EXPECT_EQ(std::bit_cast<uint32_t>(record.weight), 0u) << slot;
}

TEST(ActivityManTest, ANewTableReadsAsNoRecordsAndInitialiseClearsEverySlot)
{
    Harness harness;
    // Made but not attached, so the records show what construction alone leaves in them. The
    // pointer is held to the end of the test, so the last check sees the published instance change
    // while this one still exists.
    HuxPtr<ActivityMan> fresh = Harness::Make<ActivityMan>(CLSID_ActivityMan);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(ActivityMan::GetInstance(), fresh.Get()) << "published";
    for (const ActivityMan::Record& record : fresh->GetBlock().records)
    {
        EXPECT_EQ(record.id, 0u);
        // Interest 2 and weight -1 are also the answers given for a handle without a record. A
        // slot cleared on attaching holds 0 in both instead.
        EXPECT_EQ(record.interest, 2);
        EXPECT_EQ(record.weight, -1.0f);
        EXPECT_EQ(record.handle, kActivityHandle_None);
    }
    EXPECT_EQ(kActivityHandle_None, 0x00000000FFFFFFFFull) << "the tracking system's none, widened";

    HuxPtr<ActivityMan> activity = MakeActivity(harness);
    EXPECT_EQ(activity->GetCount(), 0u);
    EXPECT_EQ(activity->GetBlock().lastId, 0u);
    for (uint32_t slot = 0; slot < ActivityMan::kCapacity; ++slot)
        ExpectFreeSlot(activity->GetBlock().records[slot], slot);

    // A new record: its reserved bytes keep the fill.
    ASSERT_EQ(activity->AddActivity(40), 1);
    const ActivityMan::Record& record = activity->GetBlock().records[0];
    EXPECT_EQ(record.busy, 0);
    // The AND keeps only bits set in all three bytes, so a single byte cleared to 0 would turn the
    // result into 0. Free slots hold 0 here, so adding a record writes the fill again.
    EXPECT_EQ(record.reserved[0] & record.reserved[1] & record.reserved[2], 0xCD);
    EXPECT_EQ(record.interest, 2);
    EXPECT_EQ(record.weight, -1.0f);
    EXPECT_EQ(record.handle, 40u);
    EXPECT_EQ(ActivityMan::GetInstance(), activity.Get()) << "the newest is published";
}

TEST(ActivityManTest, TheTableHoldsTwoHundredAndFiftySixRecords)
{
    Harness harness;
    HuxPtr<ActivityMan> activity = MakeActivity(harness);
    // Ids start at 1 and rise by one with each add, so the id equals the loop counter and the
    // handle.
    for (int32_t i = 1; i <= 256; ++i)
        ASSERT_EQ(activity->AddActivity(uint64_t(i)), i);
    EXPECT_EQ(activity->AddActivity(999), -1) << "the 257th";
    EXPECT_EQ(activity->GetCount(), 256u);
    EXPECT_EQ(activity->GetBlock().lastId, 256u) << "a refused add takes no id";
    // Passes on the -1 a refused add returns, as a caller that skips the check would. No record
    // may match it, or some activity would turn busy.
    activity->SetActive(-1, true, "Test");
    EXPECT_FALSE(activity->IsAnyActive()) << "the refused id finds no record";
    // Frees one place, but the id counter stays at 256. The next add therefore gets 257 and not
    // the id just given up, so an old id can't come to mean a new activity.
    activity->RemoveActivity(256);
    EXPECT_EQ(activity->AddActivity(999), 257) << "ids are never reused in a round";
}

TEST(ActivityManTest, ARemovalMovesTheLastRecordIntoTheHole)
{
    Harness harness;
    HuxPtr<ActivityMan> activity = MakeActivity(harness);
    // The four adds return ids 1 to 4 and fill slots 0 to 3 in that order; the slot numbers
    // checked below rest on this.
    const int32_t a = activity->AddActivity(10);
    const int32_t b = activity->AddActivity(11);
    const int32_t c = activity->AddActivity(12);
    const int32_t d = activity->AddActivity(13);
    // The last record gets a busy flag, interest and weight that differ from a new record's, so a
    // move that dropped one of them would show.
    activity->SetActive(d, true, "Test");
    activity->SetInterest(d, 5);
    activity->SetInterestWeight(d, 0.25f);
    // The frame stamps the record with the current game time, because its interest is no longer 2.
    harness.Frame();
    const float stamped = activity->GetInterestTime(13);
    EXPECT_EQ(stamped, harness.tasks->GetGameTime());
    const bool before = activity->IsAnyActive();

    // Id 2 sits in slot 1 of four. The record in slot 3 (id 4) is moved there and slot 3 is
    // cleared, so the order becomes ids 1, 4, 3 and the used slots stay contiguous.
    activity->RemoveActivity(b);
    EXPECT_EQ(activity->GetCount(), 3u);
    const ActivityMan::Record& moved = activity->GetBlock().records[1];
    EXPECT_EQ(moved.id, uint32_t(d));
    EXPECT_EQ(moved.handle, 13u);
    EXPECT_EQ(moved.busy, 1);
    EXPECT_EQ(moved.interest, 5);
    EXPECT_EQ(moved.weight, 0.25f);
    EXPECT_EQ(std::bit_cast<uint32_t>(activity->GetInterestTime(13)), std::bit_cast<uint32_t>(stamped))
        << "its interest time moves with it";
    ExpectFreeSlot(activity->GetBlock().records[3], 3);
    EXPECT_EQ(activity->IsAnyActive(), before);
    EXPECT_TRUE(activity->IsActive(d));
    EXPECT_FALSE(activity->IsActive(b)) << "gone";

    activity->RemoveActivity(b);
    EXPECT_EQ(activity->GetCount(), 3u) << "an id without a record";
    // Id 3 is in slot 2, the last one in use, so there is nothing to move and the slot is only
    // cleared.
    activity->RemoveActivity(c);
    EXPECT_EQ(activity->GetCount(), 2u) << "the last record just cleared";
    ExpectFreeSlot(activity->GetBlock().records[2], 2);
    // Id 4 was the only busy activity. With it gone the table must stop reporting one, which also
    // shows that no busy copy stayed behind in its old slot.
    activity->RemoveActivity(d);
    EXPECT_FALSE(activity->IsAnyActive());
    EXPECT_EQ(activity->GetBlock().records[0].id, uint32_t(a));
    EXPECT_EQ(activity->AddActivity(14), 5);
}

TEST(ActivityManTest, AHandleWithoutARecordIsNotInteresting)
{
    Harness harness;
    HuxPtr<ActivityMan> activity = MakeActivity(harness);
    activity->AddActivity(0xC);
    // Three ways to miss: 77 is unknown; 0x10000000C shares its low 32 bits with the recorded 0xC,
    // so a 32-bit comparison would wrongly match; and the none handle is what free slots hold, so
    // a search past the count would find one and answer interest 0 instead of 2.
    for (const uint64_t handle : {uint64_t(77), uint64_t(0x10000000C), kActivityHandle_None})
    {
        EXPECT_EQ(activity->GetInterest(handle), 2) << handle;
        // These bits are the largest finite float. An unknown handle thus reads as later than any
        // real stamp, while a record waiting for its stamp reads 0.
        EXPECT_EQ(std::bit_cast<uint32_t>(activity->GetInterestTime(handle)), 0x7F7FFFFFu) << handle;
        EXPECT_EQ(activity->GetInterestWeight(handle), -1.0f) << handle;
    }
    // A new record's weight is -1 as well, so the weight alone can't tell whether a handle has a
    // record; the interest time can.
    EXPECT_EQ(activity->GetInterestWeight(0xC), -1.0f);
    EXPECT_EQ(activity->GetInterestTime(0xC), 0.0f) << "a record not yet stamped";
}

TEST(ActivityManTest, InterestIsStampedOnceAndAgainAfterSetInterest)
{
    Harness harness;
    HuxPtr<ActivityMan> activity = MakeActivity(harness);
    const int32_t quiet = activity->AddActivity(1);
    const int32_t watched = activity->AddActivity(2);
    // Any stamp has to wait for a frame. Only the second record leaves interest 2, so the first
    // serves as the control.
    activity->SetInterest(watched, 3);
    harness.Frame();
    const float first = harness.tasks->GetGameTime();
    EXPECT_EQ(std::bit_cast<uint32_t>(activity->GetInterestTime(2)), std::bit_cast<uint32_t>(first));
    EXPECT_EQ(activity->GetInterestTime(1), 0.0f) << "interest 2 is never stamped";
    // Game time moves on over these frames, so a table that stamped on each of them would no
    // longer hold the first value.
    harness.Frames(3);
    EXPECT_EQ(std::bit_cast<uint32_t>(activity->GetInterestTime(2)), std::bit_cast<uint32_t>(first))
        << "stamped once";

    // A change of interest resets the time to 0 at once, and the next frame stamps it anew.
    // Between the two, a reader sees 0 and not the old time.
    activity->SetInterest(watched, 6);
    EXPECT_EQ(activity->GetInterestTime(2), 0.0f) << "cleared";
    EXPECT_EQ(activity->GetInterest(2), 6);
    harness.Frame();
    EXPECT_EQ(std::bit_cast<uint32_t>(activity->GetInterestTime(2)),
              std::bit_cast<uint32_t>(harness.tasks->GetGameTime()));
    EXPECT_GT(activity->GetInterestTime(2), first);
    (void)quiet;
}

TEST(ActivityManTest, HandlesByInterestLeaveTheNullHandleOut)
{
    Harness harness;
    HuxPtr<ActivityMan> activity = MakeActivity(harness);
    // A braced list is evaluated from left to right, so the ids come out as 1 to 5 and match the
    // interests by index.
    const int32_t ids[] = {activity->AddActivity(100), activity->AddActivity(kActivityHandle_None),
                           activity->AddActivity(102), activity->AddActivity(103),
                           activity->AddActivity(104)};
    // For the range 5 to 6, both ends included: the first and last records fit, the second fits
    // but has the none handle, 4 is below and 12 above.
    const int32_t interests[] = {5, 5, 4, 12, 6};
    for (int i = 0; i < 5; ++i)
        activity->SetInterest(ids[i], interests[i]);
    // 0x68 is 104, so the new handle differs from the old one only above bit 31; a result cut to
    // 32 bits would read 104. The record keeps its interest of 6.
    activity->SetHandle(ids[4], 0x100000068);
    uint32_t written = 99;
    const uint64_t* handles = activity->GetHandlesByInterest(5, 6, &written);
    ASSERT_EQ(written, 2u);
    EXPECT_EQ(handles[0], 100u);
    EXPECT_EQ(handles[1], 0x100000068u) << "all 64 bits of a handle";
    // No record has an interest above 12, so the count must be written as 0 and not left at the 2
    // of the call before.
    activity->GetHandlesByInterest(13, 20, &written);
    EXPECT_EQ(written, 0u);
}

TEST(ActivityManTest, ASnapshotBringsTheRecordsAndTheIdCounterBack)
{
    Harness harness;
    HuxPtr<ActivityMan> activity = MakeActivity(harness);
    // 4 + 4 + 256 * 24 + 1 = 6153. All slots are saved, used or not, so the size does not depend
    // on the count.
    ASSERT_EQ(activity->GetSnapshotSize(0), 6153u) << "count, last id, 256 slots, then the flags byte";
    // The first byte, the start of the first slot and the last byte of the last slot; the flags
    // byte follows at 6152.
    for (uint32_t offset : {0u, 8u, 6151u})
        EXPECT_STREQ(activity->GetSnapshotFieldName(offset), "ActivityMan") << offset;
    activity->AddActivity(1);
    const int32_t b = activity->AddActivity(2);
    activity->AddActivity(3);
    activity->SetActive(b, true, "Test");
    activity->SetInterestWeight(b, 0.5f);
    // Id 3 moves into slot 0, so the saved table holds ids 3 and 2 in that order, with the id
    // counter ahead of the count.
    activity->RemoveActivity(1);
    const std::vector<uint8_t> saved = Saved(activity.Get());
    EXPECT_EQ(At<uint32_t>(saved, 0), 2u) << "count";
    EXPECT_EQ(At<uint32_t>(saved, 4), 3u) << "last id";

    // From here the count, the records and the counter all drift from the saved state: the two
    // adds take ids 4 and 5. Without the counter in the snapshot, the add after the load would
    // return 6.
    activity->RemoveActivity(b);
    activity->AddActivity(9);
    activity->AddActivity(10);
    activity->SetInterest(3, 7);
    ASSERT_EQ(activity->LoadSnapshot(saved.data()), 6153u);
    EXPECT_EQ(Saved(activity.Get()), saved) << "byte for byte";
    EXPECT_EQ(activity->AddActivity(4), 4) << "the id counter came back";
    EXPECT_TRUE(activity->IsActive(b));
}

// A snapshot from elsewhere (a peer's resynchronisation) may hold any count: the table never
// reads or moves records past its end.
TEST(ActivityManTest, ALoadedCountPastTheTableIsHeldToIt)
{
    Harness harness;
    HuxPtr<ActivityMan> activity = MakeActivity(harness);
    std::vector<uint8_t> saved = Saved(activity.Get());
    const uint32_t count = 100000;
    // The count is the first field, so only it changes; the 256 slots behind it stay those of an
    // empty table.
    std::memcpy(saved.data(), &count, sizeof(count));
    activity->LoadSnapshot(saved.data());
    EXPECT_EQ(activity->GetCount(), 256u);
    EXPECT_FALSE(activity->IsAnyActive());
    EXPECT_EQ(activity->GetInterest(12345), 2);
    // Refused by the count alone, although no slot holds a real activity.
    EXPECT_EQ(activity->AddActivity(1), -1) << "full";
    // The loaded slots all have id 0, so 0 matches a record here. One removal makes room for one
    // add, which takes id 1 because the loaded counter is 0.
    activity->RemoveActivity(0);
    EXPECT_EQ(activity->GetCount(), 255u) << "a zero id of the loaded slots";
    EXPECT_EQ(activity->AddActivity(1), 1);
}

// A computer player's simulation runs its own copy of the table, which must leave the shared
// state alone.
struct SimulatedActivityMan : ActivityMan
{
    // The table asks this before a change: at -1 the changes go through, at 0 they are refused.
    // The flag lets one object do both, so a record can be set up first.
    int32_t GetSimulationIndex() override { return simulated ? 0 : -1; }
    bool simulated = false;
};

TEST(ActivityManTest, ASimulationsTableRefusesEveryChange)
{
    Harness harness;
    // Built with new and added to the root by hand, since Attach works from a class id and
    // CLSID_ActivityMan names the plain table.
    HuxPtr<SimulatedActivityMan> activity(new SimulatedActivityMan);
    harness.root->AddChild(activity.Get());
    const int32_t id = activity->AddActivity(5);
    activity->SetActive(id, true, "Test");
    activity->SetInterest(id, 4);
    // Switched only after the record exists, is busy and has interest 4. Each call below asks for
    // a value other than the stored one, so a change that got through would alter the saved bytes.
    activity->simulated = true;
    const std::vector<uint8_t> before = Saved(activity.Get());

    EXPECT_EQ(activity->AddActivity(6), -1);
    activity->SetActive(id, false, "Test");
    activity->SetInterest(id, 9);
    activity->SetInterestWeight(id, 3.0f);
    activity->SetHandle(id, 8);
    activity->RemoveActivity(id);
    // The record is still busy, as the next check shows; it is the question by id that a
    // simulation answers with false.
    EXPECT_FALSE(activity->IsActive(id)) << "a simulation reads no busy flag";
    EXPECT_TRUE(activity->IsAnyActive()) << "asked without the simulation test";
    // Interest 4 would earn a stamp in an ordinary table, so a time of 0 shows that the frame's
    // update is held back too.
    harness.Frame();
    EXPECT_EQ(activity->GetInterestTime(5), 0.0f) << "nothing stamped";
    EXPECT_EQ(Saved(activity.Get()), before);
}
} // namespace
