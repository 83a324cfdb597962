// The entity map and its id pools as scripts and the objects they name use them: the twelve
// pools, lookups of ids never registered, replacement, the switch, and an unregistration that
// frees the index only for the object that holds the id.
#include <gtest/gtest.h>

#include "WorldSystem/ES_EntityManager.h"

namespace
{
class ES_EntityManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ES_EntityManager::SetActive(true);
        ES_EntityManager::Clear();
        ES_EntityManager::InitialisePools();
    }
    void TearDown() override
    {
        ES_EntityManager::SetActive(true);
        ES_EntityManager::Clear();
        ES_EntityManager::InitialisePools();
    }
};

TEST_F(ES_EntityManagerTest, TheTwelvePoolsHold200IdsAndReserveZero)
{
    const uint16_t types[] = {13003, 13018, 13019, 13020, 13022, 13007, 13023, 2016, 2018, 2017, 2020, 2021};
    for (uint16_t type : types)
    {
        XUID* pool = ES_EntityManager::Find(type);
        ASSERT_NE(pool, nullptr) << type;
        EXPECT_EQ(pool->GetCapacity(), 200u) << type;
        EXPECT_EQ(pool->AllocateID(), 1u) << type;
    }
    EXPECT_EQ(ES_EntityManager::Find(uint16_t(14005)), nullptr);
    EXPECT_EQ(ES_EntityManager::Find(uint16_t(0)), nullptr);
}

TEST_F(ES_EntityManagerTest, LookupsReplacementAndTheSwitch)
{
    int a = 0, b = 0;
    const XID id(ES_EntityManager::kType_Crate, 4);
    EXPECT_EQ(ES_EntityManager::GetEntity(id), nullptr);
    EXPECT_EQ(ES_EntityManager::GetCount(), 0u);
    ES_EntityManager::Register(id, &a);
    ES_EntityManager::Register(id, &b);
    EXPECT_EQ(ES_EntityManager::GetEntity(id), &b);
    ES_EntityManager::SetActive(false);
    ES_EntityManager::Register(XID(ES_EntityManager::kType_Crate, 5), &a);
    ES_EntityManager::Unregister(id, &b);
    EXPECT_EQ(ES_EntityManager::GetEntity(XID(ES_EntityManager::kType_Crate, 5)), nullptr);
    EXPECT_EQ(ES_EntityManager::GetEntity(id), &b);
    ES_EntityManager::SetActive(true);
    ES_EntityManager::Clear();
    EXPECT_EQ(ES_EntityManager::GetEntity(id), nullptr);
    EXPECT_EQ(ES_EntityManager::GetCount(), 0u);
}

// Index 5 of the crate pool is freed by its holder's unregistration, not by another object's.
TEST_F(ES_EntityManagerTest, UnregisteringFreesTheIndexOfTheHolderOnly)
{
    XUID* crates = ES_EntityManager::Find(ES_EntityManager::kType_Crate);
    crates->ReserveID(5);
    int holder = 0, other = 0;
    const XID id(ES_EntityManager::kType_Crate, 5);
    ES_EntityManager::Register(id, &holder);
    ES_EntityManager::Unregister(id, &other);
    EXPECT_EQ(ES_EntityManager::GetEntity(id), &holder);
    EXPECT_TRUE(crates->IsIDUsed(5));
    ES_EntityManager::Unregister(id, &holder);
    EXPECT_EQ(ES_EntityManager::GetEntity(id), nullptr);
    EXPECT_FALSE(crates->IsIDUsed(5));
    EXPECT_EQ(ES_EntityManager::GetCount(), 0u);
}
} // namespace
