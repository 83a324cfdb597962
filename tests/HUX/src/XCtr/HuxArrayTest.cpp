// Copy-on-write arrays: growth and exact sizing, the shared empties, the interface-array
// helpers of containers, string slots, and the reserved block.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "HUX/src/XCtr/TestContainers.h"
#include "XCtr/HuxArrayRef.h"

using namespace HuxTest;

namespace
{
// Capacity is given in bytes and the count in elements. A new array starts without a reference, so
// the AddRef here is the one the caller must release.
HuxArray* NewPlain(uint32_t count, uint32_t size)
{
    HuxArray* array = g_HuxArrayManager.Allocate(uint64_t(count) * size, 0);
    array->SetCount(count);
    array->AddRef();
    return array;
}

// A plain container whose live count shows when it is destroyed.
XContainer* NewItem()
{
    return TakeNew<XContainer>(XContainer::GetStaticClass());
}

struct ChildList
{
    TestDerivedNode* node = TestDerivedNode::Create();
    // The array helpers find the field by its byte offset inside the container, not by a pointer
    // to it.
    uint32_t offset = XFieldOffsetOf(&TestDerivedNode::m_children);
    ~ChildList() { node->Release(); }
    // The array is fetched anew on each call because an append may have put another block into the
    // field.
    IXSerializable* At(uint32_t i) const { return node->m_children.GetElementsAs<IXSerializable*>()[i]; }
};
} // namespace

TEST(HuxArray, UnsharedClonesGrowByPowersOfTwoSharedOnesExactly)
{
    HuxArray* array = NewPlain(5, 4);
    HuxArray* grown = array->Clone(5, 4, true);
    // Five elements of 4 bytes need 20 bytes, and the next power of two is 32.
    EXPECT_EQ(grown->GetCapacity(), 32u);
    EXPECT_EQ(grown->GetCount(), 5u);
    EXPECT_EQ(grown->GetRefCount(), 0u);
    // A clone comes back with no reference, so it takes an AddRef and a Release to destroy it.
    grown->AddRef();
    grown->Release();

    array->AddRef(); // shared now
    HuxArray* exact = array->Clone(5, 4, true);
    // With a second holder the clone gets exactly the 5 * 4 = 20 bytes it needs, although room to
    // grow was asked for in the same way.
    EXPECT_EQ(exact->GetCapacity(), 20u);
    exact->AddRef();
    exact->Release();
    // Two releases, one for the reference from NewPlain and one for the extra holder added above.
    array->Release();
    array->Release();

    HuxArray* fromEmpty = g_HuxArrayManager.GetEmpty()->Clone(0, 4, false);
    EXPECT_EQ(fromEmpty->GetCapacity(), 0u); // a source of capacity 0 is cloned exactly
    fromEmpty->AddRef();
    fromEmpty->Release();
}

TEST(HuxArray, TwoSharedEmptiesPerKindAndNewFieldsUseTheFirst)
{
    HuxArrayManager* kinds[] = {&g_HuxArrayManager, &g_HuxContainerArrayManager, &g_HuxStringArrayManager,
                                &g_HuxInterfaceArrayManager};
    for (HuxArrayManager* kind : kinds)
    {
        HuxArray* first = kind->GetEmpty();
        HuxArray* second = kind->GetSecondEmpty();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, first);
        EXPECT_EQ(first->GetCount(), 0u);
        EXPECT_EQ(first->GetCapacity(), 0u);
        // The flag is what tells the two empties of a kind apart; count and capacity are 0 in the
        // first and do not show it.
        EXPECT_EQ(first->GetArrayFlags() & HuxArray::kFlag_SecondEmpty, 0);
        EXPECT_EQ(second->GetArrayFlags() & HuxArray::kFlag_SecondEmpty, HuxArray::kFlag_SecondEmpty);
        EXPECT_EQ(first->GetManager(), kind);
        // Other fields may be using the same empty at this moment, so only a lower bound can be
        // tested.
        EXPECT_GE(first->GetRefCount(), 1u);
    }
    TestDerivedNode* node = TestDerivedNode::Create();
    EXPECT_EQ(node->m_weights.Get(), g_HuxArrayManager.GetEmpty());
    EXPECT_EQ(static_cast<HuxArray*>(node->m_names.Get()), g_HuxStringArrayManager.GetEmpty());
    node->Release();
}

TEST(HuxArray, ResizeCopiesASharedEmptyAndPutsItBackAtZero)
{
    HuxArrayRef<HuxArray> field;
    HuxArray* empty = g_HuxArrayManager.GetEmpty();
    // Read after the field was made, so the number already includes the field's own reference to
    // the empty array.
    const uint32_t emptyRefs = empty->GetRefCount();

    ASSERT_NE(HuxArray::Resize(field.GetField(), 3, 2, 0), nullptr);
    EXPECT_NE(field.Get(), empty);
    EXPECT_EQ(field->GetCount(), 3u);
    // Three elements of 2 bytes: a first allocation from the empty array is sized exactly.
    EXPECT_EQ(field->GetCapacity(), 6u);
    EXPECT_EQ(field->GetRefCount(), 1u);
    EXPECT_EQ(empty->GetRefCount(), emptyRefs - 1);
    // The empty array is shared by unrelated fields, so a resize must replace it in this field and
    // never write to it.
    EXPECT_EQ(empty->GetModificationCount(), 0u);

    const uint16_t modifications = field->GetModificationCount();
    HuxArray::Resize(field.GetField(), 2, 2, 0); // in place
    // The counter has 16 bits and the addition is done in int, so the cast makes the expected
    // value wrap as the counter does.
    EXPECT_EQ(field->GetModificationCount(), uint16_t(modifications + 1));

    // With this flag a field resized to 0 drops its own block and takes a reference on the shared
    // empty again, which brings that count back to where it started.
    HuxArray::Resize(field.GetField(), 0, 2, HuxArray::kResize_EmptyToShared);
    EXPECT_EQ(field.Get(), empty);
    EXPECT_EQ(empty->GetRefCount(), emptyRefs);
}

TEST(HuxArray, AppendToASharedFieldLeavesTheOtherHolderAlone)
{
    ChildList a;
    XContainer* first = NewItem();
    XContainer* second = NewItem();
    ASSERT_EQ(XContainer::AppendToArrayField(a.node, a.offset, static_cast<IXSerializable*>(first)), S_OK);

    TestDerivedNode* b = TestDerivedNode::Create();
    b->m_children = a.node->m_children; // shared, as a copied container holds it
    HuxArray* old = b->m_children.Get();
    // Two holders share the block, so the append builds a new array for a and leaves b on the old
    // one with its single item.
    ASSERT_EQ(XContainer::AppendToArrayField(a.node, a.offset, static_cast<IXSerializable*>(second)), S_OK);

    EXPECT_NE(a.node->m_children.Get(), old);
    EXPECT_EQ(a.node->m_children.GetCount(), 2u);
    // The array stores interface pointers, whose address may differ from that of the object, so
    // the expected value is cast to the same interface.
    EXPECT_EQ(a.At(0), static_cast<IXSerializable*>(first));
    EXPECT_EQ(a.At(1), static_cast<IXSerializable*>(second));
    EXPECT_EQ(b->m_children.Get(), old);
    EXPECT_EQ(old->GetCount(), 1u);
    EXPECT_EQ(first->GetRefCount(), 3u); // the caller, the old array, the new array
    // The field holds IXSerializable pointers, and the helper refuses another interface type even
    // though the object behind it is the same.
    EXPECT_EQ(XContainer::AppendToArrayField(a.node, a.offset, static_cast<IXUnknown*>(first)), E_INVALIDARG);

    b->Release();
    // b was the last holder of the old array, so that array's reference on the item went with it,
    // leaving the caller's and the new array's.
    EXPECT_EQ(first->GetRefCount(), 2u);
    first->Release();
    second->Release();
}

TEST(HuxArray, RemoveAndReplaceItems)
{
    ChildList list;
    XContainer* items[4];
    for (XContainer*& item : items)
    {
        item = NewItem();
        XContainer::AppendToArrayField(list.node, list.offset, static_cast<IXSerializable*>(item));
    }
    // Start index 1, two items: items 1 and 2 go and item 3 moves down to index 1.
    EXPECT_EQ(XContainer::RemoveArrayFieldItems(list.node, list.offset, 1, 2), S_OK);
    ASSERT_EQ(list.node->m_children.GetCount(), 2u);
    EXPECT_EQ(list.At(0), static_cast<IXSerializable*>(items[0]));
    EXPECT_EQ(list.At(1), static_cast<IXSerializable*>(items[3]));
    // Only the reference from NewItem is left, so the array released what it removed.
    EXPECT_EQ(items[1]->GetRefCount(), 1u);
    EXPECT_EQ(items[2]->GetRefCount(), 1u);
    // Five items from index 1 reach past the two that are left; the whole request is refused and
    // not shortened.
    EXPECT_EQ(XContainer::RemoveArrayFieldItems(list.node, list.offset, 1, 5), E_INVALIDARG);

    // Growing in place finds null slots, not the moved copies.
    XContainer::AppendToArrayField(list.node, list.offset, static_cast<IXSerializable*>(nullptr));
    EXPECT_EQ(list.At(2), nullptr);
    EXPECT_EQ(
        XContainer::SetArrayFieldItem(list.node, list.offset, static_cast<IXSerializable*>(items[1]), 2),
        S_OK);
    EXPECT_EQ(list.At(2), static_cast<IXSerializable*>(items[1]));
    EXPECT_EQ(items[1]->GetRefCount(), 2u);
    EXPECT_EQ(
        XContainer::SetArrayFieldItem(list.node, list.offset, static_cast<IXSerializable*>(items[2]), 2),
        S_OK);
    // Replacing a slot releases the item it held before.
    EXPECT_EQ(items[1]->GetRefCount(), 1u);
    // Index 3 is one past the last of three slots. Setting an item never lengthens the array; that
    // takes an append.
    EXPECT_EQ(
        XContainer::SetArrayFieldItem(list.node, list.offset, static_cast<IXSerializable*>(items[2]), 3),
        E_INVALIDARG);
    for (XContainer* item : items)
        item->Release();
}

TEST(HuxArray, StringSlotsAreAlwaysValidStrings)
{
    HuxArrayRef<HuxStringArray> names;
    XString* slots = static_cast<XString*>(HuxArray::Resize(names.GetField(), 3, sizeof(XString), 0));
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(names->GetCapacity(), 3 * sizeof(XString));
    slots[0] = "a", slots[1] = "b", slots[2] = "c";
    // Shrinking to one and growing back to three must not bring "b" and "c" back: slots given up
    // are emptied, and a slot in range can be read as a string at any time.
    names->SetCount(1);
    names->SetCount(3);
    EXPECT_STREQ(names->GetStrings()[0], "a");
    EXPECT_STREQ(names->GetStrings()[1], "");
    EXPECT_STREQ(names->GetStrings()[2], "");

    // A kept copy shares the texts; growing a shared array copies them into exact room.
    HuxArrayRef<HuxStringArray> copy = names;
    XString* grown = static_cast<XString*>(HuxArray::Resize(copy.GetField(), 4, sizeof(XString), 0));
    EXPECT_NE(copy.Get(), names.Get());
    EXPECT_EQ(copy->GetCapacity(), 4 * sizeof(XString));
    // These compare addresses and not text: the grown array's first string shows the very
    // characters the old one holds, so only the slots were copied.
    EXPECT_EQ(static_cast<const char*>(grown[0]), static_cast<const char*>(names->GetStrings()[0]));
    EXPECT_STREQ(grown[3], "");
}

TEST(HuxArray, ReservedBlockServesOneFittingArrayAtATime)
{
    constexpr uint64_t kBig = HuxArrayManager::kReservedThreshold;
    // Room for the header, the threshold size and 64 bytes more. It is static because the manager
    // works directly in this memory, so it must outlive the arrays placed there.
    static std::vector<uint8_t> block(HuxArray::kHeaderSize + kBig + 64);
    ASSERT_EQ(HuxArrayManager::SetReservedBlock(block.data(), block.size()), S_OK);

    HuxArray* first = g_HuxArrayManager.Allocate(kBig, HuxArray::kFlag_Reservable);
    first->AddRef();
    // The array object itself, header first, begins at the start of the block.
    EXPECT_EQ(static_cast<void*>(first), block.data());
    EXPECT_TRUE(HuxArrayManager::IsReservedBlockInUse());
    // The block cannot be changed or withdrawn while an array lives in it.
    EXPECT_EQ(HuxArrayManager::SetReservedBlock(nullptr, 0), E_FAIL);

    // A second user while the block is taken, and requests it cannot hold, go to the heap.
    HuxArray* second = g_HuxArrayManager.Allocate(kBig, HuxArray::kFlag_Reservable);
    EXPECT_NE(static_cast<void*>(second), block.data());
    second->AddRef();
    second->Release();
    first->Release(); // the block is given back, not freed
    EXPECT_FALSE(HuxArrayManager::IsReservedBlockInUse());

    // The block is free again from here on, so each of these three requests is turned away for one
    // reason: one byte too large for the block, one byte under the threshold, or without the flag.
    HuxArray* tooLarge = g_HuxArrayManager.Allocate(kBig + 65, HuxArray::kFlag_Reservable);
    EXPECT_NE(static_cast<void*>(tooLarge), block.data());
    tooLarge->AddRef();
    tooLarge->Release();
    HuxArray* small = g_HuxArrayManager.Allocate(kBig - 1, HuxArray::kFlag_Reservable);
    EXPECT_NE(static_cast<void*>(small), block.data());
    small->AddRef();
    small->Release();
    HuxArray* unflagged = g_HuxArrayManager.Allocate(kBig, 0);
    EXPECT_NE(static_cast<void*>(unflagged), block.data());
    unflagged->AddRef();
    unflagged->Release();

    // A request that meets the three conditions gets the block again, so the refusals above did
    // not use it up.
    HuxArray* again = g_HuxArrayManager.Allocate(kBig, HuxArray::kFlag_Reservable);
    EXPECT_EQ(static_cast<void*>(again), block.data());
    again->AddRef();
    again->Release();
    // Withdraws the block so that later tests do not get arrays inside it; this works now because
    // it is not in use.
    EXPECT_EQ(HuxArrayManager::SetReservedBlock(nullptr, 0), S_OK);
}

TEST(HuxArray, QueryInterfaceIsNotImplemented)
{
    HuxArray* array = NewPlain(1, 4);
    // Starts as a pointer that is not null, so the test sees that the call clears it even though
    // it refuses.
    void* out = &out;
    EXPECT_EQ(array->QueryInterface(&IID_IXUnknown, &out), E_NOTIMPL);
    EXPECT_EQ(out, nullptr);
    array->Release();
}
