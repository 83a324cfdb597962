// The value stores: the wrapper's typed store by type, the id store's rows, swaps and recount,
// the remembered rows and marks, the typed getters and values that are only borrowed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/NdsTestKit.h"
#include "ui/UiLogCapture.h"
#include "ui/DataBinding/cNDS_FLOAT_Store.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_INT_Store.h"
#include "ui/DataBinding/cNDS_PtrStore.h"
#include "ui/DataBinding/cNDS_Store.h"

using NdsTestKit::Id;

namespace
{
// Tests the stores on two levels: the cNDS_Store wrapper, which holds at most one typed store
// chosen by Create, and the typed stores themselves. A typed store is filled in two steps:
// Allocate makes the array and SetCount says how many rows are in use. The two numbers are
// independent, so a row can lie past the count or past the array. Reading a row inside the count
// but past the array logs an error, and the tests compare the captured lines with kGetting and
// kSetting.
typedef std::vector<std::string> Texts;
const std::string kGetting = UiLogCapture::Error("Filter Index Error - Getting");
const std::string kSetting = UiLogCapture::Error("Filter Index Error - Setting");
} // namespace

TEST(cNDS_StoreTest, AnIdStoreReadsRowsUpToItsCount)
{
    cNDS_ID_Store ids;
    uint32_t* values = ids.Allocate(4);
    for (uint32_t r = 0; r < 4; ++r)
        values[r] = Id(13003, 10 + r);
    ids.SetCount(2);
    // GetID still answers the row equal to the count, but IsValidRow does not: with a count of 2,
    // row 2 reads Id(13003, 12) and is not valid, while row 3 reads 0. Whether a row is in use is
    // for IsValidRow to say.
    const struct
    {
        int32_t row;
        uint32_t id;
        bool valid;
    } rows[] = {{-1, 0, false}, {0, Id(13003, 10), true}, {1, Id(13003, 11), true}, {2, Id(13003, 12), false},
                {3, 0, false}};
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(ids.GetID(r.row), r.id);
        EXPECT_EQ(ids.IsValidRow(r.row), r.valid);
    }
    EXPECT_EQ(ids.GetRowCount(), 2);
    EXPECT_EQ(ids.GetType(), 1u);
    EXPECT_TRUE(ids.HasIDRows());

    // Setting the count leaves the array alone, which is why GetStoredID can still read row 0.
    ids.SetCount(0);
    EXPECT_EQ(ids.GetID(0), 0u) << "an empty store has no rows";
    EXPECT_EQ(ids.GetStoredID(0), Id(13003, 10)) << "but its stored row 0 reads";
    EXPECT_FALSE(ids.IsValidRow(0));
}

TEST(cNDS_StoreTest, ACountPastTheArrayLogsInsteadOfReading)
{
    UiLogCapture log;
    cNDS_ID_Store ids;
    ids.Allocate(2);
    // Rows 2 to 4 are now inside the count but have no storage, so reading row 3 gives 0 and one
    // log line.
    ids.SetCount(5);
    EXPECT_EQ(ids.GetID(3), 0u);
    EXPECT_EQ(log.Lines(), Texts{kGetting});

    log.Clear();
    cNDS_INT_Store ints;
    ints.Allocate(1)[0] = 8;
    ints.SetCount(3);
    EXPECT_EQ(ints.GetInt(0), 8);
    EXPECT_EQ(ints.GetInt(2), 0);
    EXPECT_EQ(ints.GetInt(3), 0) << "past the count: silent";
    EXPECT_EQ(log.Lines(), Texts{kGetting});
}

TEST(cNDS_StoreTest, ASwapExchangesRowsAndRecountsTheCompleteIds)
{
    cNDS_ID_Store ids;
    uint32_t* values = ids.Allocate(4);
    values[0] = Id(13003, 1);
    values[1] = Id(13003, 0); // a half-zero id
    values[2] = Id(13003, 3);
    ids.SetCount(3);
    // The swap is followed by a recount of the complete ids. Rows 1 and 2 hold them and row 0 now
    // holds the half-zero one, so the count drops from 3 to 2 and row 2 falls out of use although
    // its id is complete.
    EXPECT_TRUE(ids.SwapRows(0, 1));
    EXPECT_EQ(values[0], Id(13003, 0));
    EXPECT_EQ(values[1], Id(13003, 1));
    EXPECT_EQ(ids.GetRowCount(), 2);
    EXPECT_FALSE(ids.SwapRows(0, 2)) << "row 2 is past the new count";
    EXPECT_FALSE(ids.SwapRows(-1, 0));

    UiLogCapture log;
    cNDS_ID_Store short_;
    uint32_t* two = short_.Allocate(2);
    two[0] = Id(13003, 1);
    two[1] = Id(13003, 2);
    short_.SetCount(4);
    // Row 3 passes the check against the count of 4 but lies past the array of 2. Reading it logs
    // once and writing it logs once, the call still returns true, and the recount corrects the
    // count to 2.
    EXPECT_TRUE(short_.SwapRows(0, 3));
    EXPECT_EQ(two[0], Id(13003, 1)) << "a row past the array is neither read nor written";
    EXPECT_EQ(log.Lines(), (Texts{kGetting, kSetting}));
    EXPECT_EQ(short_.GetRowCount(), 2);
}

TEST(cNDS_StoreTest, RememberedRowsAndMarksHoldTenEntries)
{
    cNDS_Store store;
    store.SetRemembered(0, 3);
    EXPECT_EQ(store.GetRemembered(0), 0) << "no typed store: nothing is kept";
    ASSERT_TRUE(store.Create(cNDS_Store::kType_ID));
    const struct
    {
        int32_t entry;
        int32_t read;
    } entries[] = {{-1, 0}, {0, 5}, {9, 5}, {10, 0}};
    for (const auto& e : entries)
    {
        SCOPED_TRACE(e.entry);
        store.SetRemembered(e.entry, 5);
        store.SetMark(e.entry, 5);
        EXPECT_EQ(store.GetRemembered(e.entry), e.read);
        EXPECT_EQ(store.GetMark(e.entry), e.read);
    }
    store.ClearRemembered(0);
    store.ClearMark(9);
    store.ClearMark(10);
    EXPECT_EQ(store.GetRemembered(0), -1);
    EXPECT_EQ(store.GetMark(9), -1);
    EXPECT_EQ(store.GetTyped()->GetRemembered(1), -1) << "entries start clear";

    cNDS_ID_Store* ids = static_cast<cNDS_ID_Store*>(store.GetTyped());
    uint32_t* values = ids->Allocate(3);
    values[2] = Id(13007, 2);
    ids->SetCount(3);
    // Entry 4 remembers row 2, and GetRememberedID goes on from that row to the id stored in it.
    ids->SetRemembered(4, 2);
    EXPECT_EQ(ids->GetRememberedID(4), Id(13007, 2));
    EXPECT_EQ(ids->GetRememberedID(10), 0u);
}

TEST(cNDS_StoreTest, CreateKeepsAStoreOfTheSameTypeAndReplacesAnother)
{
    cNDS_Store store;
    ASSERT_TRUE(store.Create(cNDS_Store::kType_Int));
    auto* ints = static_cast<cNDS_INT_Store*>(store.GetTyped());
    ints->Allocate(2)[1] = 42;
    ints->SetCount(2);
    ASSERT_TRUE(store.Create(cNDS_Store::kType_Int));
    EXPECT_EQ(store.GetTyped(), ints);
    EXPECT_EQ(store.GetIntArray()[1], 42);
    EXPECT_EQ(store.GetFloatArray(), nullptr);

    // Another type means a new, empty typed store, so the ints pointer must not be used after this
    // call.
    ASSERT_TRUE(store.Create(cNDS_Store::kType_Float));
    EXPECT_EQ(store.GetTyped()->GetType(), 8u);
    EXPECT_EQ(store.GetTyped()->GetRowCount(), 0);
    EXPECT_EQ(store.GetIntArray(), nullptr);

    // A type is an exact number, not a set of bits: 9 has a store of its own, but 2 and 10 have
    // none.
    const struct
    {
        uint32_t type;
        bool made;
    } types[] = {{0, false}, {1, true}, {2, false}, {4, true}, {8, true}, {9, true}, {10, false}};
    for (const auto& t : types)
    {
        SCOPED_TRACE(t.type);
        cNDS_Store fresh;
        EXPECT_EQ(fresh.Create(t.type), t.made);
        EXPECT_EQ(fresh.GetTyped() != nullptr, t.made);
        if (t.made)
        {
            EXPECT_EQ(fresh.GetTyped()->GetType(), t.type);
        }
    }
    cNDS_Store replaced;
    replaced.Create(cNDS_Store::kType_ID);
    EXPECT_FALSE(replaced.Create(5));
    EXPECT_EQ(replaced.GetTyped(), nullptr) << "a type without a store empties the wrapper";
}

TEST(cNDS_StoreTest, ResetEmptiesTheValuesTheListsAndTheSelection)
{
    cNDS_Store store;
    store.Create(cNDS_Store::kType_Ptr);
    auto* pointers = static_cast<cNDS_PtrStore*>(store.GetTyped());
    int target = 0;
    // The store keeps the address of target without owning it. GetPtrSlot returns the address of
    // the slot, which is why the check below dereferences it once.
    pointers->Allocate(2)[0] = &target;
    pointers->SetCount(2);
    pointers->m_SelectedRow = 1;
    store.SetRemembered(3, 1);
    ASSERT_NE(pointers->GetPtrSlot(0), nullptr);
    EXPECT_EQ(*pointers->GetPtrSlot(0), &target);
    EXPECT_EQ(pointers->GetPtrSlot(2), nullptr);
    // Reset empties the typed store but keeps the object, so the pointers variable can still be
    // used below, unlike after a Create with another type.
    store.Reset();
    EXPECT_EQ(pointers->GetRowCount(), 0);
    EXPECT_EQ(pointers->GetCapacity(), 0);
    EXPECT_EQ(store.GetPtrArray(), nullptr);
    EXPECT_EQ(pointers->m_SelectedRow, -1);
    EXPECT_EQ(store.GetRemembered(3), -1);
}

TEST(cNDS_StoreTest, BorrowedValuesAreReadButNeverFreed)
{
    float lent[3] = {1.5f, 2.5f, 3.5f};
    {
        cNDS_Store store;
        store.Create(cNDS_Store::kType_Float);
        auto* floats = static_cast<cNDS_FLOAT_Store*>(store.GetTyped());
        floats->Borrow(lent, 3, 3);
        EXPECT_EQ(floats->GetFloat(2), 3.5f);
        EXPECT_EQ(floats->GetFloat(3), 0.0f);
        floats->Clear();
        EXPECT_FALSE(floats->IsBorrowed());
        // Borrowed again because Clear gave the values up, and the destructor has to be tested
        // while it holds some.
        floats->Borrow(lent, 3, 3);
        // Destroyed with the borrowed values still held: the sanitizer catches a free of the stack.
    }
    EXPECT_EQ(lent[0], 1.5f);

    cNDS_ID_Store owned;
    owned.Allocate(2);
    owned.Allocate(3); // the first array goes (the leak check catches it if not)
    EXPECT_EQ(owned.GetCapacity(), 3);
}

TEST(cNDS_StoreTest, TheBaseStoreAnswersNoRow)
{
    cNDS_Base_Store base;
    EXPECT_EQ(base.GetType(), 0u);
    EXPECT_EQ(base.GetRowCount(), 0);
    EXPECT_EQ(base.GetID(0), 0u);
    EXPECT_FALSE(base.IsValidRow(0));
    // The base reports success for a swap although it has no rows, so a true from SwapRows does
    // not show that the rows exist.
    EXPECT_TRUE(base.SwapRows(0, 1));
    EXPECT_EQ(base.GetInt(0), 0);
    EXPECT_EQ(base.GetPtrSlot(0), nullptr);
    EXPECT_FALSE(base.HasIDRows());
}
