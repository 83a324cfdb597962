/*
 * Checks a growable array of reference-counted pointers: its growth steps, the references it takes
 * and drops, and the null slots it keeps past its count. The objects count themselves in g_live,
 * and after each test the fixture expects that count to be back at zero, so a leaked reference
 * shows up even where a test doesn't look for it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/XPtrArray.h"

namespace
{
const IID IID_ICounted = {0x44444444, 0x4444, 0x4444, {4, 4, 4, 4, 4, 4, 4, 4}};

class ICounted : public IXUnknown
{
};

int g_live = 0;

class Counted : public HuxObject<ICounted, HUX::OnHeap>
{
public:
    Counted() { ++g_live; }
    ~Counted() override { --g_live; }
    HUX_BEGIN_INTERFACE_TABLE(Counted)
    HUX_INTERFACE_ENTRY(ICounted)
    HUX_END_INTERFACE_TABLE()
};

class XPtrArrayTest : public testing::Test
{
protected:
    // The test body's locals are gone by now, so both the array and the test's own pointers have
    // let go.
    void TearDown() override { EXPECT_EQ(g_live, 0); }

    // Objects held by the test while the array under test holds its own references.
    std::vector<HuxPtr<Counted>> Make(int n)
    {
        std::vector<HuxPtr<Counted>> objects;
        for (int i = 0; i < n; ++i)
            objects.emplace_back(new Counted());
        return objects;
    }
};

TEST_F(XPtrArrayTest, AppendingGrowsByADoublingStep)
{
    // One more than 32, so the last append forces the fifth step, to 64.
    auto objects = Make(33);
    XPtrArray<Counted> array;
    EXPECT_EQ(array.GetCapacity(), 0u);
    std::vector<uint32_t> capacities;
    for (auto& object : objects)
    {
        ASSERT_EQ(array.Append(object), S_OK);
        if (capacities.empty() || capacities.back() != array.GetCapacity())
            capacities.push_back(array.GetCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<uint32_t>{4, 8, 16, 32, 64}));
    EXPECT_EQ(array.GetCount(), 33u);
    // One reference from the test's vector and one from the array.
    EXPECT_EQ(objects[0]->GetRefCount(), 2u);
    for (uint32_t i = 0; i < array.GetCount(); ++i)
        EXPECT_EQ(array[i].Get(), objects[i].Get());
    // Slots from the count up to the capacity must read as null. They are reached through begin()
    // because their indices lie past the count.
    for (uint32_t i = array.GetCount(); i < array.GetCapacity(); ++i)
        EXPECT_EQ(array.begin()[i].Get(), nullptr);
}

TEST_F(XPtrArrayTest, EraseClosesTheGapAndNullsTheTail)
{
    auto objects = Make(5);
    XPtrArray<Counted> array;
    for (auto& object : objects)
        array.Append(object);
    // Objects 2 to 4 move down to slots 0 to 2, and slots 3 and 4 turn null. The answer, 0, is
    // where the element after the gap now stands.
    EXPECT_EQ(array.Erase(0, 2), 0u);
    EXPECT_EQ(array.GetCount(), 3u);
    EXPECT_EQ(array[0].Get(), objects[2].Get());
    EXPECT_EQ(array[2].Get(), objects[4].Get());
    EXPECT_EQ(array.begin()[3].Get(), nullptr);
    EXPECT_EQ(array.begin()[4].Get(), nullptr);
    EXPECT_EQ(objects[0]->GetRefCount(), 1u);
    // Moving down a slot leaves a survivor's count as it was: the test's reference and the
    // array's.
    EXPECT_EQ(objects[2]->GetRefCount(), 2u);
}

TEST_F(XPtrArrayTest, SetSizeZeroReleasesButKeepsTheBlock)
{
    auto objects = Make(4);
    XPtrArray<Counted> array;
    for (auto& object : objects)
        array.Append(object);
    array.SetSize(0);
    EXPECT_EQ(array.GetCount(), 0u);
    EXPECT_EQ(array.GetCapacity(), 4u);
    for (auto& object : objects)
        EXPECT_EQ(object->GetRefCount(), 1u);
}

TEST_F(XPtrArrayTest, AssignCopiesReferencesAndSurvivesItself)
{
    auto objects = Make(3);
    XPtrArray<Counted> array;
    for (auto& object : objects)
        array.Append(object);
    // Releasing the old elements before copying them would lose the contents here, since source
    // and target are the same array.
    array.Assign(array);
    EXPECT_EQ(array.GetCount(), 3u);
    EXPECT_EQ(objects[1]->GetRefCount(), 2u);

    XPtrArray<Counted> copy(array);
    EXPECT_EQ(copy.GetCount(), 3u);
    EXPECT_EQ(copy[2].Get(), objects[2].Get());
    // The test, array and copy hold one each.
    EXPECT_EQ(objects[2]->GetRefCount(), 3u);
}

TEST_F(XPtrArrayTest, ClearReleasesAndResetsTheGrowthStep)
{
    auto objects = Make(5);
    XPtrArray<Counted> array;
    for (auto& object : objects)
        array.Append(object);
    array.Clear();
    EXPECT_EQ(array.GetCapacity(), 0u);
    EXPECT_EQ(objects[4]->GetRefCount(), 1u);
    // Five elements had grown the block to 8; after Clear the steps start over at 4.
    array.Append(objects[0]);
    EXPECT_EQ(array.GetCapacity(), 4u);
}

TEST_F(XPtrArrayTest, ObjectsOnlyTheArrayHoldsDieWithIt)
{
    {
        XPtrArray<Counted> array;
        array.Append(new Counted());
        // Null is a valid element, so only two objects are alive.
        array.Append(nullptr);
        array.Append(new Counted());
        EXPECT_EQ(g_live, 2);
    }
    EXPECT_EQ(g_live, 0);
}

TEST_F(XPtrArrayTest, CapacityStopsAt65535)
{
    XPtrArray<Counted> array;
    // 65536 is one past the limit. The refusal leaves the array usable, as the next call shows.
    EXPECT_EQ(array.SetSize(0x10000), E_OUTOFMEMORY);
    EXPECT_EQ(array.SetSize(0xFFFF), S_OK);
    EXPECT_EQ(array.GetCapacity(), 0xFFFFu);
    EXPECT_EQ(array.Append(nullptr), E_OUTOFMEMORY);
    EXPECT_EQ(array.GetCount(), 0xFFFFu);
}
} // namespace
