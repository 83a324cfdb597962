// The data segment: insertion, lookup in both parts, removal and its failures.
#include <gtest/gtest.h>

#include <string>

#include "HuxScript/DatumError.h"
#include "HuxScript/ScriptStore.h"
#include "HuxScript/ScriptValue.h"

using HuxScript::Store;
using HuxScript::Value;

namespace
{
// Gives each test its own store and an emptied error record, so Error(0) is the first failure the
// test itself causes. The store hands back the very pointers it was given, which lets the tests
// compare Find with addresses in m_values.
class ScriptStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HuxScript::InitialiseErrorRecord();
        HuxScript::ClearErrors();
    }
    void TearDown() override { HuxScript::ShutdownErrorRecord(); }

    static std::string Error(uint32_t i) { return static_cast<const char*>(HuxScript::GetError(i)); }

    Store m_store;
    Value m_values[8];
};
} // namespace

TEST_F(ScriptStoreTest, SecondInsertFailsAndRemovingTwiceReports)
{
    ASSERT_EQ(m_store.Insert(0xABCDu, &m_values[0]), S_OK);
    // A refused duplicate must leave the first entry alone: the count stays 1 and Find still gives
    // the first value.
    EXPECT_EQ(m_store.Insert(0xABCDu, &m_values[1]), E_FAIL);
    EXPECT_EQ(m_store.GetCount(), 1u);
    EXPECT_EQ(m_store.Find(0xABCDu), &m_values[0]);
    EXPECT_EQ(Error(0),
              "HuxScript::Store::Insert : *** FAILURE ***\n\t...the value '0x0000ABCD' is already in the data segment\n");

    EXPECT_EQ(m_store.Remove(0xABCDu), S_OK);
    EXPECT_EQ(m_store.Find(0xABCDu), nullptr);
    EXPECT_EQ(m_store.Remove(0xABCDu), E_FAIL);
    EXPECT_EQ(Error(1),
              "HuxScript::Store::Remove : *** FAILURE ***\n\t...the value '0x0000ABCD' is not in the data segment\n");
}

TEST_F(ScriptStoreTest, RemovingFromTheMiddleKeepsTheOrderOfTheRest)
{
    // Identifiers run downwards from 100 to 96, so insertion order differs from sorted order and a
    // removal that reordered the entries would show.
    for (uint32_t i = 0; i < 5; ++i)
        ASSERT_EQ(m_store.Insert(100 - i, &m_values[i]), S_OK);
    ASSERT_EQ(m_store.Remove(98), S_OK);
    ASSERT_EQ(m_store.GetCount(), 4u);
    const uint32_t expected[] = {100, 99, 97, 96};
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(m_store.GetEntry(i).identifier, expected[i]);
    EXPECT_EQ(m_store.Find(96), &m_values[4]);
}

TEST_F(ScriptStoreTest, SortedAndRecentPartsAreBothSearched)
{
    // Unsigned order: the high identifiers sort last.
    for (uint32_t id : {0x80000000u, 7u, 0xFFFFFFFFu, 3u})
        ASSERT_EQ(m_store.Insert(id, &m_values[id & 7]), S_OK);
    m_store.Sort();
    EXPECT_EQ(m_store.GetSortedCount(), 4u);
    EXPECT_EQ(m_store.GetEntry(0).identifier, 3u);
    EXPECT_EQ(m_store.GetEntry(3).identifier, 0xFFFFFFFFu);
    // Inserted after Sort, 5 joins the recent part, behind the four sorted entries, although it is
    // smaller than most of them.
    ASSERT_EQ(m_store.Insert(5u, &m_values[5]), S_OK);
    EXPECT_EQ(m_store.Insert(7u, &m_values[6]), E_FAIL) << "a sorted entry is found too";

    EXPECT_EQ(m_store.Find(0x80000000u), &m_values[0]);
    EXPECT_EQ(m_store.Find(5u), &m_values[5]);
    EXPECT_EQ(m_store.Find(4u), nullptr);
    // Removing a sorted entry must shorten the sorted part as well, from 4 to 3; otherwise the
    // recent 5 would be counted as sorted.
    ASSERT_EQ(m_store.Remove(7u), S_OK);
    EXPECT_EQ(m_store.GetSortedCount(), 3u);
    EXPECT_EQ(m_store.GetCount(), 4u);
    // 0xFFFFFFFF & 7 is 7, so this entry shares its value with the removed identifier 7 and must
    // survive that removal.
    EXPECT_EQ(m_store.Find(0xFFFFFFFFu), &m_values[7]);
    EXPECT_EQ(m_store.Find(5u), &m_values[5]);
}

TEST_F(ScriptStoreTest, GrowsBySixtyFourEntries)
{
    // The 65th insertion, with i = 64, is the first that needs more room. All entries share one
    // value, as only identifiers have to be unique.
    for (uint32_t i = 0; i < 65; ++i)
    {
        ASSERT_EQ(m_store.Insert(i, &m_values[0]), S_OK);
        EXPECT_EQ(m_store.GetCapacity(), i < 64 ? 64u : 128u);
    }
}

TEST(ScriptValueTest, ClearingReleasesCountedPayloads)
{
    Value value;
    value.type = HuxScript::kValue_String;
    value.bytes = HuxScript::CountedBytes::Create("abc", 3);
    // The test takes a second reference, so Clear lowers the count from 2 to 1 and the bytes can
    // still be read until the final Release.
    value.bytes->AddRef();
    HuxScript::CountedBytes* shared = value.bytes;
    value.Clear();
    EXPECT_EQ(value.type, 0u);
    EXPECT_EQ(value.raw, 0u);
    EXPECT_EQ(shared->refCount, 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(shared->GetBytes()), "abc");
    shared->Release();
}
