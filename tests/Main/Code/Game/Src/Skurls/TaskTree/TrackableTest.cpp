/*
 * Checks how the registry behind Trackable gives out, finds and takes back entity handles: a
 * cursor walks a fixed number of slots, and a handle holds its slot in the low 16 bits and a
 * generation above them. All entities share the one registry, so the fixture resets it around each
 * test and keeps bulk entities in a vector that is emptied first. The tests at the end do without
 * the fixture and check the key codes and how entities and managers take part in a task tree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Skurls/TaskTree/BaseEntity.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XApp/HuxAppCreate.h"

namespace
{
class TrackableTest : public ::testing::Test
{
protected:
    void SetUp() override { Trackable::ResetRegistry(); }
    void TearDown() override
    {
        // The entities go before the reset, because a live one still occupies a slot. A test's own
        // locals are already gone here, but this member outlives the test body.
        held.clear();
        Trackable::ResetRegistry();
    }

    HuxPtr<BaseEntity> Make()
    {
        HuxPtr<BaseEntity> entity = HuxCreateObjectOf<BaseEntity>();
        return entity;
    }
    // Fills the registry up to count live entities.
    void Fill(size_t count)
    {
        // Counts only what is in held: entities a test keeps in locals come on top of count.
        while (held.size() < count)
            held.push_back(Make());
    }

    std::vector<HuxPtr<BaseEntity>> held;
};

TEST_F(TrackableTest, HandlesCountUpAndCarryTheGenerationAfterAWrap)
{
    HuxPtr<BaseEntity> first = Make();
    HuxPtr<BaseEntity> second = Make();
    EXPECT_EQ(first->GetHandle(), 0u);
    EXPECT_EQ(second->GetHandle(), 1u);
    EXPECT_EQ(BaseEntity::Find(0), first.Get());
    EXPECT_EQ(BaseEntity::Find(1), second.Get());

    // first and second sit in slots 0 and 1, so these take slots 2 to kTrackRegistry_Slots - 2 and
    // leave just the last slot unused.
    Fill(kTrackRegistry_Slots - 3);
    EXPECT_EQ(held.back()->GetHandle(), kTrackRegistry_Slots - 2);
    held.erase(held.begin() + 10); // frees slot 12
    // The cursor has not reached the end yet, so the last slot is given out before the freed slot
    // 12.
    HuxPtr<BaseEntity> last = Make();
    EXPECT_EQ(last->GetHandle(), kTrackRegistry_Slots - 1);
    // Past the end the search starts over, skips the live slots 0 to 11 and takes slot 12 with
    // generation 1, which makes the handle 0x1000C.
    HuxPtr<BaseEntity> wrapped = Make();
    EXPECT_EQ(wrapped->GetHandle(), 0x10000u | 12u) << "the cursor wrapped once";
    EXPECT_EQ(Trackable::GetRegisteredCount(), kTrackRegistry_Slots);
}

TEST_F(TrackableTest, AStaleHandleFindsNothingEvenWhenItsSlotIsTakenAgainAtOnce)
{
    HuxPtr<BaseEntity> first = Make();
    const uint32_t stale = first->GetHandle();
    first.Reset();
    EXPECT_EQ(Trackable::Find(stale), nullptr) << "a freed slot";

    // The cursor still stands on the freed slot: the next entity takes it at once.
    HuxPtr<BaseEntity> next = Make();
    // The slot part is equal, so the generation alone tells the old handle from the new one.
    EXPECT_EQ(next->GetHandle() & 0xFFFF, stale & 0xFFFF);
    EXPECT_NE(next->GetHandle(), stale);
    EXPECT_EQ(Trackable::Find(stale), nullptr) << "a slot that holds another entity now";
    EXPECT_EQ(BaseEntity::Find(next->GetHandle()), next.Get());
}

TEST_F(TrackableTest, AFullRegistryRefusesWithoutHandingOutASlotInUse)
{
    Fill(kTrackRegistry_Slots);
    HuxPtr<BaseEntity> refused = Make();
    // The entity itself is still made when no slot is free; its handle is the only sign that it
    // was not registered.
    EXPECT_EQ(refused->GetHandle(), kTrackHandle_None);
    EXPECT_EQ(Trackable::GetRegisteredCount(), kTrackRegistry_Slots);
    for (uint32_t slot : {0u, 7000u, kTrackRegistry_Slots - 1})
        EXPECT_EQ(Trackable::Find(held[slot]->GetHandle()), held[slot].Get()) << slot;
    refused.Reset();
    EXPECT_EQ(Trackable::GetRegisteredCount(), kTrackRegistry_Slots) << "the refused one frees nothing";
}

TEST_F(TrackableTest, HandlesOutsideTheRegistryFindNothing)
{
    HuxPtr<BaseEntity> entity = Make();
    // The last value has a generation of 1 over slot 20000: the low 16 bits need a range check of
    // their own before they pick a slot.
    for (uint32_t handle : {kTrackHandle_None, kTrackRegistry_Slots, 0x0000FFFFu, 0x10000u | 20000u})
        EXPECT_EQ(Trackable::Find(handle), nullptr) << std::hex << handle;
}

// The objects alive in slots 0..2 and then three made: from a registry with no past, and from
// one whose free slots 3..5 were taken and freed before (their next handles carry a raised
// generation) and whose cursor stands past them. After the restart the second numbers as the
// first, and its live objects keep their handles.
TEST_F(TrackableTest, ARestartNumbersAsARegistryWithNoPastLeavingLiveObjectsInPlace)
{
    // The new entities stay in held, so each of the three needs a slot of its own.
    const auto madeAfterRestart = [this]
    {
        std::vector<uint32_t> handles;
        for (int i = 0; i < 3; ++i)
        {
            held.push_back(Make());
            handles.push_back(held.back()->GetHandle());
        }
        return handles;
    };
    Fill(3);
    Trackable::RestartNumbering();
    const std::vector<uint32_t> noPast = madeAfterRestart();
    EXPECT_EQ(noPast, (std::vector<uint32_t>{3u, 4u, 5u}));

    held.clear();
    Trackable::ResetRegistry();
    Fill(6);
    // Frees slots 3 to 5 while the cursor stays on slot 5, the last one given out, so the next
    // entity gets 5 and not 3.
    held.resize(3);
    HuxPtr<BaseEntity> passing = Make(); // slot 5 again, a generation up
    ASSERT_EQ(passing->GetHandle(), 0x10000u | 5u);
    passing.Reset();
    const std::vector<uint32_t> live = {held[0]->GetHandle(), held[1]->GetHandle(), held[2]->GetHandle()};

    Trackable::RestartNumbering();
    EXPECT_EQ(madeAfterRestart(), noPast);
    for (size_t i = 0; i < live.size(); ++i)
    {
        EXPECT_EQ(held[i]->GetHandle(), live[i]);
        EXPECT_EQ(Trackable::Find(live[i]), held[i].Get()) << "a live object is still found";
    }
    EXPECT_EQ(Trackable::GetRegisteredCount(), 6u);
}

TEST(TrackedKeysTest, KeysAreLittleEndianCharacterCodes)
{
    // In memory order the bytes are 50 6F 73 32, the characters of "Pos2", so the first character
    // ends up in the lowest byte.
    EXPECT_EQ(kTrackKey_Pos2, 0x32736F50u);
    EXPECT_EQ(kTrackKey_Rot3, 0x33746F52u);
    EXPECT_EQ(kTrackKey_GrP3, 0x33507247u);
}

TEST(EntityBaseTest, EntitiesAndManagersAreEntityClassesUpdatedEveryLogicFrame)
{
    HuxPtr<TaskMan> tasks = HuxCreateObjectOf<TaskMan>();
    HuxPtr<BaseManager> manager = HuxCreateObjectOf<BaseManager>();
    HuxPtr<BaseEntity> entity = HuxCreateObjectOf<BaseEntity>();
    ASSERT_TRUE(manager && entity);
    EXPECT_EQ(manager->GetClass()->GetKind(), kHuxKind_Entity);
    EXPECT_EQ(entity->GetClass()->GetKind(), kHuxKind_Entity);
    EXPECT_EQ(entity->GetClass()->GetParent(), TaskObject::GetStaticClass());
    EXPECT_EQ(manager->GetRunState(), 1);
    EXPECT_EQ(entity->GetRunState(), 1);
    EXPECT_EQ(entity->Update(0.0f), 1.0f);
    EXPECT_EQ(entity->GetTrackCategory(), 0u);
    tasks->SetRootTask(manager);
    manager->AddChild(entity);
    // The flags below are read after one update of the tree has passed over both the root and its
    // child.
    tasks->Update(0.0f);
    EXPECT_EQ(manager->GetFlags(), 0x21);
    EXPECT_EQ(entity->GetFlags(), 0x21);
}
} // namespace
