// The multi-index action: duplicates and unreferenced values removed per attribute, 8-bit
// lists up to 255 values, elements with NaN components kept as values of their own (so no
// index points past the compacted array), and the sets it leaves alone, which keep the
// attribute sets they share with converted sets whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "XBase/Huxmo.h"
#include "XMath/XColor.h"
#include "XMath/XCoord.h"
#include "XMath/XNormal.h"
#include "XS/actions/multiindex/XMultiIndexSetAction.h"
#include "XS/core/XSClassKind.h"
#include "XS/geometry/XIndexedGeoSet.h"
#include "XS/geometry/XIndexedTriangleStripSet.h"
#include "XS/geometry/XTriangleSet.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/indexsets/XIndexSet8.h"
#include "XS/indexsets/XMultiIndexSet.h"
#include "XS/normalsets/XBinormal3fSet.h"
#include "XS/skinning/XWeightSet.h"
#include "XS/vertexsets/XColor4ubSet.h"
#include "XS/vertexsets/XCoord3fSet.h"
#include "XS/vertexsets/XMultiTexCoordSet.h"
#include "XS/vertexsets/XTexCoord2fSet.h"
#include "HUX/src/XS/XSPsTestSupport.h"
#include "HUX/src/XS/actions/XSActionTestSupport.h"

namespace
{
using namespace XSTest;

HuxPtr<IXMultiIndexSetAction> NewMultiIndex()
{
    HuxPtr<IXMultiIndexSetAction> action;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XMultiIndexSetAction, &IID_IXMultiIndexSetAction,
                                                     action.ReceiveVoid()),
              S_OK);
    return action;
}

template <class Set = XIndexedGeoSet> HuxPtr<Set> IndexedSet(const std::vector<uint16_t>& indices)
{
    HuxPtr<XIndexSet> index = Make<XIndexSet>();
    FillArray<uint16_t>(index, "Index", indices);
    HuxPtr<Set> set = Make<Set>();
    set->m_indexSet = Ref(index);
    return set;
}

HuxPtr<XCoord3fSet> Positions(const std::vector<XCoord3f>& points)
{
    HuxPtr<XCoord3fSet> set = Make<XCoord3fSet>();
    FillArray<XCoord3f>(set, "Coord", points);
    return set;
}

std::vector<XCoord3f> PointsOf(const XCoord3fSet* set)
{
    const XCoord3f* first = set->m_coord.GetElementsAs<XCoord3f>();
    return std::vector<XCoord3f>(first, first + set->m_coord.GetCount());
}

// The entries of an index list of either width, and whether it is the 8-bit kind.
std::vector<uint32_t> Entries(IXSerializable* list, bool* eightBit)
{
    std::vector<uint32_t> entries;
    if (XIndexSet8* small = XSCast<XIndexSet8>(list))
    {
        *eightBit = true;
        for (uint32_t i = 0; i < small->m_index.GetCount(); ++i)
            entries.push_back(small->m_index.GetElementsAs<uint8_t>()[i]);
    }
    else if (XIndexSet* wide = XSCast<XIndexSet>(list))
    {
        *eightBit = false;
        for (uint32_t i = 0; i < wide->m_index.GetCount(); ++i)
            entries.push_back(wide->m_index.GetElementsAs<uint16_t>()[i]);
    }
    return entries;
}

XMultiIndexSet* MultiOf(const XIndexedGeoSet* set)
{
    return XSCast<XMultiIndexSet>(set->m_indexSet.Get());
}

bool Same(const XCoord3f& a, const XCoord3f& b)
{
    return std::memcmp(&a, &b, sizeof(a)) == 0;
}

TEST(XSMultiIndexSet, DuplicatePositionsGoAndTheIndicesFollow)
{
    const XCoord3f a = {1, 2, 3}, b = {4, 5, 6}, c = {7, 8, 9};
    HuxPtr<XIndexedGeoSet> set = IndexedSet({0, 1, 2, 3, 2, 1});
    HuxPtr<XCoord3fSet> positions = Positions({a, b, a, c});
    set->m_coordSet = Ref(positions);
    ASSERT_EQ(NewMultiIndex()->Apply(Group(nullptr, {set})), S_OK);

    const std::vector<XCoord3f> points = PointsOf(positions);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_TRUE(Same(points[0], a) && Same(points[1], b) && Same(points[2], c));
    ASSERT_NE(MultiOf(set), nullptr);
    bool eightBit = false;
    EXPECT_EQ(Entries(MultiOf(set)->m_positionIndices, &eightBit), (std::vector<uint32_t>{0, 1, 0, 2, 0, 1}));
    EXPECT_TRUE(eightBit);
    EXPECT_EQ(MultiOf(set)->m_normalIndices, nullptr);
}

TEST(XSMultiIndexSet, UnreferencedColoursAreDropped)
{
    HuxPtr<XIndexedTriangleStripSet> set = IndexedSet<XIndexedTriangleStripSet>({2, 0});
    HuxPtr<XColor4ubSet> colours = Make<XColor4ubSet>();
    FillArray<XColor4ub>(colours, "Color", {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}});
    set->m_colorSet = Ref(colours);
    ASSERT_EQ(NewMultiIndex()->Apply(set), S_OK);
    ASSERT_EQ(colours->m_color.GetCount(), 2u);
    EXPECT_EQ(colours->m_color.GetElementsAs<XColor4ub>()[0].r, 255);
    EXPECT_EQ(colours->m_color.GetElementsAs<XColor4ub>()[1].b, 255);
    bool eightBit = false;
    EXPECT_EQ(Entries(MultiOf(set)->m_colorIndices, &eightBit), (std::vector<uint32_t>{1, 0}));
}

TEST(XSMultiIndexSet, MoreThan255ValuesKeepSixteenBitIndices)
{
    for (const uint32_t distinct : {255u, 256u})
    {
        std::vector<XCoord3f> points;
        std::vector<uint16_t> indices;
        for (uint32_t i = 0; i < distinct; ++i)
        {
            points.push_back({static_cast<float>(i), 0, 0});
            indices.push_back(static_cast<uint16_t>(distinct - 1 - i));
        }
        // A duplicate of the first point, referenced too.
        points.push_back({0, 0, 0});
        indices.push_back(static_cast<uint16_t>(distinct));
        HuxPtr<XIndexedGeoSet> set = IndexedSet(indices);
        HuxPtr<XCoord3fSet> positions = Positions(points);
        set->m_coordSet = Ref(positions);
        ASSERT_EQ(NewMultiIndex()->Apply(set), S_OK);
        EXPECT_EQ(positions->m_coord.GetCount(), distinct);
        bool eightBit = false;
        const std::vector<uint32_t> entries = Entries(MultiOf(set)->m_positionIndices, &eightBit);
        EXPECT_EQ(eightBit, distinct <= 255) << distinct;
        // The points are listed in order of first occurrence in the array, so entry i still
        // names point distinct - 1 - i, and the duplicate names point 0.
        EXPECT_EQ(entries.front(), distinct - 1) << distinct;
        EXPECT_EQ(entries.back(), 0u) << distinct;
    }
}

TEST(XSMultiIndexSet, ElementsWithNaNAreValuesOfTheirOwn)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const XCoord3f a = {0.0f, 1, 2}, negativeZero = {-0.0f, 1, 2}, withNaN = {nan, 0, 0};
    HuxPtr<XIndexedGeoSet> set = IndexedSet({0, 1, 2, 3, 1});
    HuxPtr<XCoord3fSet> positions = Positions({a, withNaN, negativeZero, withNaN});
    set->m_coordSet = Ref(positions);
    ASSERT_EQ(NewMultiIndex()->Apply(set), S_OK);
    // 0.0 and -0.0 are one value; the two NaN points stay two.
    ASSERT_EQ(positions->m_coord.GetCount(), 3u);
    bool eightBit = false;
    const std::vector<uint32_t> entries = Entries(MultiOf(set)->m_positionIndices, &eightBit);
    EXPECT_EQ(entries, (std::vector<uint32_t>{0, 1, 0, 2, 1}));
    for (const uint32_t entry : entries)
        EXPECT_LT(entry, positions->m_coord.GetCount());
    EXPECT_TRUE(std::isnan(PointsOf(positions)[1].x));
}

// Each entry of the converted set names the value its old entry named.
void ExpectSameValues(const std::vector<XCoord3f>& before, const std::vector<uint16_t>& oldEntries,
                      const XCoord3fSet* positions, const XIndexedGeoSet* set, const char* what)
{
    bool eightBit = false;
    const std::vector<uint32_t> entries = Entries(MultiOf(set)->m_positionIndices, &eightBit);
    ASSERT_EQ(entries.size(), oldEntries.size()) << what;
    const std::vector<XCoord3f> after = PointsOf(positions);
    for (size_t i = 0; i < entries.size(); ++i)
    {
        ASSERT_LT(entries[i], after.size()) << what << ", entry " << i;
        EXPECT_TRUE(Same(after[entries[i]], before[oldEntries[i]])) << what << ", entry " << i;
    }
    EXPECT_EQ(eightBit, after.size() <= 255) << what;
}

// Two geometry sets over one position set: the set keeps what either references, and the
// first set's lists follow the second compaction.
TEST(XSMultiIndexSet, ASharedPositionSetKeepsEveryUsersValues)
{
    struct SharedCase
    {
        const char* what;
        uint32_t points;     // distinct points 0 .. points - 1, then a copy of point 1
        uint32_t firstUses;  // the first set indexes 0 .. firstUses - 1 and the copy
        uint32_t secondFrom; // the second indexes secondFrom .. points - 1, then point 1
        uint32_t kept;
    };
    const SharedCase cases[] = {
        {"the second set references points the first does not", 5, 2, 2, 5},
        {"the union passes 255 values", 300, 200, 200, 300},
        {"the second set references what the first does", 4, 4, 1, 4},
    };
    for (const SharedCase& c : cases)
    {
        std::vector<XCoord3f> points;
        for (uint32_t i = 0; i < c.points; ++i)
            points.push_back({static_cast<float>(i), 1, 2});
        points.push_back(points[1]);
        std::vector<uint16_t> first;
        for (uint32_t i = 0; i < c.firstUses; ++i)
            first.push_back(static_cast<uint16_t>(i));
        first.push_back(static_cast<uint16_t>(c.points));
        std::vector<uint16_t> second;
        for (uint32_t i = c.secondFrom; i < c.points; ++i)
            second.push_back(static_cast<uint16_t>(i));
        second.push_back(1);

        HuxPtr<XCoord3fSet> positions = Positions(points);
        HuxPtr<XIndexedGeoSet> a = IndexedSet(first);
        HuxPtr<XIndexedGeoSet> b = IndexedSet<XIndexedTriangleStripSet>(second);
        a->m_coordSet = Ref(positions);
        b->m_coordSet = Ref(positions);
        ASSERT_EQ(NewMultiIndex()->Apply(Group(nullptr, {a, b})), S_OK) << c.what;
        EXPECT_EQ(positions->m_coord.GetCount(), c.kept) << c.what;
        ExpectSameValues(points, first, positions, a, c.what);
        ExpectSameValues(points, second, positions, b, c.what);
    }
}

// A geometry set the action leaves alone, using the points through the entries (a plain set
// uses every point and has no entries).
enum class LeftAloneKind
{
    Weighted,
    EightBitIndices,
    Plain
};

HuxPtr<XGeoSet> LeftAloneSet(LeftAloneKind kind, const std::vector<uint16_t>& entries)
{
    if (kind == LeftAloneKind::Plain)
        return HuxPtr<XGeoSet>(Make<XTriangleSet>().Get());
    if (kind == LeftAloneKind::Weighted)
    {
        HuxPtr<XIndexedGeoSet> weighted = IndexedSet(entries);
        weighted->m_weightSet = Ref(Make<XWeightSet>());
        return HuxPtr<XGeoSet>(weighted.Get());
    }
    HuxPtr<XIndexSet8> small = Make<XIndexSet8>();
    FillArray<uint8_t>(small, "Index", std::vector<uint8_t>(entries.begin(), entries.end()));
    HuxPtr<XIndexedGeoSet> set = Make<XIndexedGeoSet>();
    set->m_indexSet = Ref(small);
    return HuxPtr<XGeoSet>(set.Get());
}

// A set left alone and a converted set over one position set, in both walk orders: the set
// left alone keeps every point it draws, where it was, and the converted set compacts a copy
// of its own.
TEST(XSMultiIndexSet, ASetLeftAloneKeepsThePositionSetItShares)
{
    const XCoord3f a = {1, 2, 3}, b = {4, 5, 6}, c = {7, 8, 9}, d = {10, 11, 12};
    const std::vector<XCoord3f> points = {a, b, a, c, d};
    // Compacted for the converted set alone, the points would be (a, b), under the other
    // set's entries 3 and 4.
    const std::vector<uint16_t> converted = {0, 1, 2};
    const std::vector<uint16_t> leftAlone = {3, 4, 4, 1};
    struct LeftAloneCase
    {
        const char* what;
        LeftAloneKind kind;
        bool metFirst;
    };
    const LeftAloneCase cases[] = {
        {"a weighted set met first", LeftAloneKind::Weighted, true},
        {"a weighted set met last", LeftAloneKind::Weighted, false},
        {"a set of 8-bit indices met first", LeftAloneKind::EightBitIndices, true},
        {"a set of 8-bit indices met last", LeftAloneKind::EightBitIndices, false},
        {"a plain set met first", LeftAloneKind::Plain, true},
        {"a plain set met last", LeftAloneKind::Plain, false},
    };
    for (const LeftAloneCase& c : cases)
    {
        HuxPtr<XCoord3fSet> positions = Positions(points);
        HuxPtr<XIndexedGeoSet> set = IndexedSet(converted);
        set->m_coordSet = Ref(positions);
        HuxPtr<XGeoSet> other = LeftAloneSet(c.kind, leftAlone);
        other->m_coordSet = Ref(positions);
        IXSerializable* otherIndices =
            c.kind == LeftAloneKind::Plain ? nullptr : XSCast<XIndexedGeoSet>(Ref(other))->m_indexSet.Get();
        const HuxPtr<XGroup> root = c.metFirst ? Group(nullptr, {other, set}) : Group(nullptr, {set, other});
        ASSERT_EQ(NewMultiIndex()->Apply(root), S_OK) << c.what;

        // The shared set is as it was, and the other set's entries still name its points.
        EXPECT_EQ(other->m_coordSet.Get(), Ref(positions)) << c.what;
        const std::vector<XCoord3f> kept = PointsOf(positions);
        EXPECT_EQ(kept.size(), points.size()) << c.what;
        for (size_t i = 0; i < std::min(kept.size(), points.size()); ++i)
            EXPECT_TRUE(Same(kept[i], points[i])) << c.what << ", point " << i;
        if (otherIndices != nullptr)
        {
            EXPECT_EQ(XSCast<XIndexedGeoSet>(Ref(other))->m_indexSet.Get(), otherIndices) << c.what;
            bool eightBit = false;
            const std::vector<uint32_t> entries = Entries(otherIndices, &eightBit);
            EXPECT_EQ(entries, std::vector<uint32_t>(leftAlone.begin(), leftAlone.end())) << c.what;
            for (const uint32_t entry : entries)
                EXPECT_LT(entry, kept.size()) << c.what;
        }

        // The converted set draws the same points from a compacted copy.
        auto* copy = XSCast<XCoord3fSet>(set->m_coordSet.Get());
        ASSERT_NE(copy, nullptr) << c.what;
        EXPECT_NE(copy, positions.Get()) << c.what;
        EXPECT_EQ(copy->m_coord.GetCount(), 2u) << c.what;
        ExpectSameValues(points, converted, copy, set, c.what);
    }
}

// Two converted sets and a weighted one over one position set: the converted sets share one
// copy holding what either references.
TEST(XSMultiIndexSet, ConvertedSetsBesideASetLeftAloneShareOneCopy)
{
    const XCoord3f a = {1, 2, 3}, b = {4, 5, 6}, c = {7, 8, 9};
    const std::vector<XCoord3f> points = {a, b, c, b};
    const std::vector<uint16_t> first = {0, 3}, second = {2, 1};
    HuxPtr<XCoord3fSet> positions = Positions(points);
    HuxPtr<XIndexedGeoSet> one = IndexedSet(first);
    HuxPtr<XIndexedGeoSet> two = IndexedSet(second);
    HuxPtr<XGeoSet> weighted = LeftAloneSet(LeftAloneKind::Weighted, {3, 2});
    for (XGeoSet* set : {static_cast<XGeoSet*>(one.Get()), static_cast<XGeoSet*>(two.Get()), weighted.Get()})
        set->m_coordSet = Ref(positions);
    ASSERT_EQ(NewMultiIndex()->Apply(Group(nullptr, {one, weighted, two})), S_OK);

    EXPECT_EQ(positions->m_coord.GetCount(), 4u);
    EXPECT_EQ(weighted->m_coordSet.Get(), Ref(positions));
    auto* copy = XSCast<XCoord3fSet>(one->m_coordSet.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, positions.Get());
    EXPECT_EQ(two->m_coordSet.Get(), one->m_coordSet.Get());
    EXPECT_EQ(copy->m_coord.GetCount(), 3u);
    ExpectSameValues(points, first, copy, one, "the first converted set");
    ExpectSameValues(points, second, copy, two, "the second converted set");
}

// A converted set met again in the walk (placed twice) is no set left alone: its position set
// is compacted in place.
TEST(XSMultiIndexSet, ASetPlacedTwiceIsCompactedInPlace)
{
    const XCoord3f a = {1, 2, 3}, b = {4, 5, 6};
    HuxPtr<XCoord3fSet> positions = Positions({a, b, a});
    HuxPtr<XIndexedGeoSet> set = IndexedSet({2, 1});
    set->m_coordSet = Ref(positions);
    ASSERT_EQ(NewMultiIndex()->Apply(Group(nullptr, {set, Group(nullptr, {set})})), S_OK);
    EXPECT_EQ(set->m_coordSet.Get(), Ref(positions));
    EXPECT_EQ(positions->m_coord.GetCount(), 2u);
    bool eightBit = false;
    EXPECT_EQ(Entries(MultiOf(set)->m_positionIndices, &eightBit), (std::vector<uint32_t>{0, 1}));
}

// A texture-coordinate set a converted set reaches through a multi-stage set, which it cannot
// be moved off, and a plain set draws: it stays whole, and the converted set's list keeps its
// entries into it.
TEST(XSMultiIndexSet, ASetReachedThroughAnotherNodeKeepsItsEntries)
{
    HuxPtr<XTexCoord2fSet> coords = Make<XTexCoord2fSet>();
    FillArray<XCoord2f>(coords, "TexCoord", {{0, 0}, {1, 0}, {0, 0}, {1, 1}});
    HuxPtr<XMultiTexCoordSet> stages = Make<XMultiTexCoordSet>();
    Append(stages.Get(), &XMultiTexCoordSet::m_texCoordSets, coords);
    HuxPtr<XIndexedGeoSet> set = IndexedSet({0, 2});
    set->m_texCoordSet = Ref(stages);
    HuxPtr<XTriangleSet> plain = Make<XTriangleSet>();
    plain->m_texCoordSet = Ref(coords);
    ASSERT_EQ(NewMultiIndex()->Apply(Group(nullptr, {set, plain})), S_OK);

    EXPECT_EQ(coords->m_texCoord.GetCount(), 4u);
    EXPECT_EQ(set->m_texCoordSet.Get(), Ref(stages));
    ASSERT_NE(MultiOf(set), nullptr);
    bool eightBit = false;
    EXPECT_EQ(Entries(MultiOf(set)->m_texCoordIndices, &eightBit), (std::vector<uint32_t>{0, 2}));
    EXPECT_TRUE(eightBit);
}

TEST(XSMultiIndexSet, SetsItCannotConvertAreLeftAlone)
{
    // Weighted sets.
    HuxPtr<XIndexedGeoSet> weighted = IndexedSet({0, 0});
    HuxPtr<XCoord3fSet> positions = Positions({{1, 1, 1}, {1, 1, 1}});
    weighted->m_coordSet = Ref(positions);
    weighted->m_weightSet = Ref(Make<XWeightSet>());
    ASSERT_EQ(NewMultiIndex()->Apply(weighted), S_OK);
    EXPECT_EQ(positions->m_coord.GetCount(), 2u);
    EXPECT_NE(XSCast<XIndexSet>(weighted->m_indexSet.Get()), nullptr);

    // An 8-bit index set, or none.
    HuxPtr<XIndexedGeoSet> small = Make<XIndexedGeoSet>();
    small->m_indexSet = Ref(Make<XIndexSet8>());
    small->m_coordSet = Ref(positions);
    ASSERT_EQ(NewMultiIndex()->Apply(small), S_OK);
    EXPECT_EQ(positions->m_coord.GetCount(), 2u);
    HuxPtr<XIndexedGeoSet> bare = Make<XIndexedGeoSet>();
    ASSERT_EQ(NewMultiIndex()->Apply(bare), S_OK);
    EXPECT_EQ(bare->m_indexSet, nullptr);

    // No entries: nothing is referenced; the binormals are not touched.
    HuxPtr<XIndexedGeoSet> empty = IndexedSet({});
    empty->m_coordSet = Ref(positions);
    HuxPtr<XBinormal3fSet> binormals = Make<XBinormal3fSet>();
    FillArray<XNormal3f>(binormals, "Normal", {{0, 0, 1}, {0, 0, 1}});
    empty->m_binormalSet = Ref(binormals);
    ASSERT_EQ(NewMultiIndex()->Apply(empty), S_OK);
    EXPECT_EQ(positions->m_coord.GetCount(), 0u);
    EXPECT_EQ(binormals->m_normal.GetCount(), 2u);
    bool eightBit = false;
    EXPECT_TRUE(Entries(MultiOf(empty)->m_positionIndices, &eightBit).empty());
    EXPECT_TRUE(eightBit);

    // Outside a set the attribute handler does nothing.
    HuxPtr<IXMultiIndexSetAction> action = NewMultiIndex();
    ASSERT_EQ(action->Apply(Positions({{1, 2, 3}})), S_OK);
    EXPECT_EQ(action->EndSet(), S_OK);
    EXPECT_EQ(action->GetCurrentSet(), nullptr);
    action->SetTargetKind(4);
    EXPECT_EQ(action->GetTargetKind(), 4u);
}
} // namespace
