// A kind table: indices given and taken, a duplicate index, a table smaller than its id pool,
// and lookups by relative path.
#include <gtest/gtest.h>

#include <string>

#include "ResourceFixture.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_Prefab.h"

namespace
{
// A prefab that counts how many of its kind are alive, so a test sees what was deleted.
class CountedPrefab : public WSRM_Prefab
{
public:
    CountedPrefab() { ++alive; }
    ~CountedPrefab() override { --alive; }
    inline static int alive = 0;
};

class WSRM_ManagerTest : public ResourceTest
{
protected:
    void SetUp() override
    {
        ResourceTest::SetUp();
        CountedPrefab::alive = 0;
    }
};

TEST_F(WSRM_ManagerTest, AFreeIndexIsTheLowestAndTheKindOfTheIdIsKept)
{
    WSRM_Manager table;
    ASSERT_TRUE(table.Initialise(10, WSRM_Kind::RM_TYPE_PREFAB));
    auto* first = new CountedPrefab();
    // Index 0 asks for a free one. Slot 0 is not handed out, so the first answer is 1, and the
    // kind 3003 of the id is kept rather than replaced by the table's own.
    EXPECT_EQ(table.Add(first, XID(3003, 0)), XID(3003, 1));
    EXPECT_EQ(*first->GetID(), XID(3003, 1));
    EXPECT_EQ(first->GetOwner(), &table);
    auto* given = new CountedPrefab();
    EXPECT_EQ(table.Add(given, XID(3010, 5)), XID(3010, 5));
    EXPECT_EQ(table.GetAt(5), given);
    EXPECT_EQ(table.Add(nullptr, XID(3003, 0)), XID());
    table.Clear();
    EXPECT_EQ(CountedPrefab::alive, 0);
    EXPECT_EQ(table.GetKind(), 0);
    EXPECT_TRUE(table.HasStorage()); // clearing keeps the slots
}

TEST_F(WSRM_ManagerTest, ADuplicateIndexStoresTheNewResourceAndDeletesTheOld)
{
    UseTestFolder();
    m_system->CreateKindTables();
    WSRM_Manager* prefabs = m_system->GetManager(3009);
    auto* old = new CountedPrefab();
    ASSERT_EQ(prefabs->Add(old, XID(3003, 12)), XID(3003, 12));
    auto* replacement = new CountedPrefab();
    replacement->SetFileName((RootPrefix() + "b.lnd").c_str());
    DiagnosticLog log;
    // Kinds 3003 and 3005 share this table, so index 12 collides although the full ids differ. The
    // newcomer takes the slot and the old prefab is deleted, so its pointer must not be used from
    // here on.
    EXPECT_EQ(prefabs->Add(replacement, XID(3005, 12)), XID(3005, 12));
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Resource Manager ERROR: Duplicate ID [12] --> " + RootPrefix() +
                                                    "b.lnd\n"});
    EXPECT_EQ(m_system->GetResource(XID(3005, 12)), replacement);
    EXPECT_EQ(CountedPrefab::alive, 1);
    // The same file is not stored twice.
    auto* again = new CountedPrefab();
    again->SetFileName((RootPrefix() + "b.lnd").c_str());
    // A refused Add leaves the resource with the caller, hence the delete that follows.
    EXPECT_EQ(prefabs->Add(again, XID(3003, 13)), XID());
    delete again;
    EXPECT_EQ(prefabs->FindByName("b.lnd"), 12);
}

TEST_F(WSRM_ManagerTest, ASmallTableRefusesIndicesItsPoolWouldHandOut)
{
    WSRM_Manager table;
    ASSERT_TRUE(table.Initialise(10, WSRM_Kind::RM_TYPE_PREFAB));
    EXPECT_EQ(table.GetSlotCount(), 12u);
    EXPECT_EQ(table.GetUID().GetCapacity(), 32u);
    // Twelve slots hold eleven resources, indices 1 to 11, because index 0 is not given out. The
    // pool still has free ids up to 31, so the twelfth Add is offered 12 and only the slot count
    // stops it.
    for (uint16_t expected = 1; expected <= 11; ++expected)
        ASSERT_EQ(table.Add(new CountedPrefab(), XID(3003, 0)), XID(3003, expected));
    auto* twelfth = new CountedPrefab();
    EXPECT_EQ(table.Add(twelfth, XID(3003, 0)), XID());
    EXPECT_FALSE(table.GetUID().IsIDUsed(12)); // the index it was offered went back
    EXPECT_EQ(table.Add(twelfth, XID(3003, 12)), XID());
    delete twelfth;

    // Every access is bounded by the slots, not by the pool.
    table.GetUID().ReserveID(20);
    EXPECT_EQ(table.GetAt(20), nullptr);
    EXPECT_EQ(table.GetAt(65535), nullptr);
    table.Remove(XID(3003, 20));
    table.Remove(XID(3003, 31));
    table.Remove(XID(3003, 65535));
    // The loop bound stays at the slot count even with id 20 reserved in the pool, so a loop up to
    // it reads only real slots.
    EXPECT_EQ(table.GetLoopMax(), 12u);
    EXPECT_EQ(table.FindByName("nothing"), -1);
    table.Remove(XID(3003, 11));
    EXPECT_EQ(table.GetAt(11), nullptr);
    // Eleven were stored and Remove deleted the one in slot 11; the refused twelfth is already
    // gone.
    EXPECT_EQ(CountedPrefab::alive, 10);
}

TEST_F(WSRM_ManagerTest, ATableWithoutStorageKeepsNothing)
{
    WSRM_Manager table;
    auto* prefab = new CountedPrefab();
    // Initialise was not called, so there are no slots: the calls on this table answer with their
    // empty values, and the prefab stays the test's to delete.
    EXPECT_EQ(table.Add(prefab, XID(3007, 1)), XID());
    EXPECT_EQ(table.FindByName("x"), -1);
    EXPECT_EQ(table.GetAt(1), nullptr);
    table.Remove(XID(3007, 1));
    delete prefab;
    UseTestFolder();
    m_system->CreateKindTables();
    EXPECT_EQ(m_system->CreateResource(XID(3007, 1)), nullptr);
    EXPECT_EQ(m_system->CreateResource(XID(3009, 1)), nullptr);
    EXPECT_EQ(m_system->CreateResource(XID(0, 1)), nullptr);
}

TEST_F(WSRM_ManagerTest, FindByNameComparesTheRelativePathExactly)
{
    UseTestFolder();
    m_system->CreateKindTables();
    WSRM_Resource* a = m_system->CreateResource(XID(3003, 3));
    ASSERT_NE(a, nullptr);
    a->SetFileName((RootPrefix() + "themes/a.lnd").c_str());
    WSRM_Manager* prefabs = m_system->GetManager(3003);
    // The path is compared without the root prefix and with case. The answer is the index, and -1
    // stands for no match as well as for an empty or null path.
    EXPECT_EQ(prefabs->FindByName("themes/a.lnd"), 3);
    EXPECT_EQ(prefabs->FindByName("themes/A.lnd"), -1);
    EXPECT_EQ(prefabs->FindByName(""), -1);
    EXPECT_EQ(prefabs->FindByName(nullptr), -1);
}
} // namespace
