// The event ids the world's scene graph hands out: numbers from the type's pool, entries in the
// event system's registry, and the registry switched off leaving both alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "WorldSystem/ES_EntityManager.h"
#include "WorldSystem/ES_EventIds.h"

namespace
{
constexpr uint16_t kCreature = 13003;

class EventIds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ES_EntityManager::Clear();
        ES_EntityManager::InitialisePools();
        ES_EntityManager::SetActive(true);
    }
    void TearDown() override
    {
        ES_EntityManager::SetActive(true);
        ES_EntityManager::Clear();
        ES_EntityManager::InitialisePools();
    }
    static uint32_t Id(uint16_t number) { return uint32_t(kCreature) << 16 | number; }
};

TEST_F(EventIds, AFreedNumberComesBack)
{
    const uint16_t first = AllocateEventId(kCreature);
    const uint16_t second = AllocateEventId(kCreature);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
    int object = 0;
    ReserveEventId(Id(first));
    RegisterEventEntity(Id(first), &object);
    EXPECT_EQ(ES_EntityManager::Find(XID(kCreature, first)), &object);

    UnregisterEventEntity(Id(first));
    EXPECT_EQ(ES_EntityManager::Find(XID(kCreature, first)), nullptr);
    EXPECT_EQ(AllocateEventId(kCreature), first) << "the lowest free number again";
}

TEST_F(EventIds, ReservingTakesTheNumberFromTheNextAllocation)
{
    ReserveEventId(Id(1));
    ReserveEventId(Id(2));
    EXPECT_EQ(AllocateEventId(kCreature), 3u);
    EXPECT_EQ(AllocateEventId(4242), 0u) << "a type without a pool has no number";
}

TEST_F(EventIds, SwitchedOffRegisteringAndUnregisteringChangeNothing)
{
    int kept = 0;
    int other = 0;
    RegisterEventEntity(Id(5), &kept);
    ReserveEventId(Id(5));
    ES_EntityManager::SetActive(false);
    EXPECT_FALSE(EventIdsEnabled());

    RegisterEventEntity(Id(6), &other);
    UnregisterEventEntity(Id(5));
    EXPECT_EQ(ES_EntityManager::Find(XID(kCreature, 6)), nullptr);
    EXPECT_EQ(ES_EntityManager::Find(XID(kCreature, 5)), &kept);
    EXPECT_TRUE(ES_EntityManager::Find(kCreature)->IsIDUsed(5)) << "the number stays taken";

    ES_EntityManager::SetActive(true);
    UnregisterEventEntity(Id(7));
    EXPECT_FALSE(ES_EntityManager::Find(kCreature)->IsIDUsed(7)) << "an id not mapped frees nothing";
}

// A node with no number takes one; from a full or a locked pool there is none to take, and the
// node must not be registered under the bare type.
TEST_F(EventIds, NumberingANodeFromAFullOrLockedPoolGivesNoId)
{
    EXPECT_EQ(NumberEventId(Id(9)), Id(9)) << "a node with its own number keeps it";
    EXPECT_EQ(NumberEventId(Id(0)), Id(1));

    XUID* pool = ES_EntityManager::Find(kCreature);
    while (pool->AllocateID() != 0)
    {
    }
    EXPECT_EQ(AllocateEventId(kCreature), 0u);
    EXPECT_EQ(NumberEventId(Id(0)), 0u);

    pool->Reset();
    pool->SetLocked(true);
    EXPECT_EQ(AllocateEventId(kCreature), 0xFFFFu);
    EXPECT_EQ(NumberEventId(Id(0)), 0u);
    pool->SetLocked(false);
}
} // namespace

namespace
{
int s_exitEntry = 0;

// Runs at the process's exit after every static made later than its registration is gone, as a
// match still running at the exit takes its teams out of the registry.
void LeaveAtExit()
{
    const XID id(13007, 1);
    if (ES_EntityManager::Find(id) != &s_exitEntry)
        _exit(3);
    ES_EntityManager::Unregister(id, &s_exitEntry);
    _exit(ES_EntityManager::Find(id) == nullptr ? 0 : 4);
}
} // namespace

// The registry outlives the exit's teardown: an object registered after the handler that takes
// it out was set up still finds its entry there and leaves it.
TEST(EventRegistryExit, AnEntryLeavesTheRegistryDuringTheProcessExit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atexit(&LeaveAtExit);
            ES_EntityManager::SetActive(true);
            ES_EntityManager::Register(XID(13007, 1), &s_exitEntry);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
