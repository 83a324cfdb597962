// The switches and selectors: their choice rules as a table of cases, display lists that come
// back from an archive with null elements, container choices, platform names and external
// references, which archives keep by name only.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "XCtr/XFieldDescriptor.h"
#include "XS/selectors/XContainerSelector.h"
#include "XS/nodes/XCore.h"
#include "XS/selectors/XDisplayList.h"
#include "XS/selectors/XExternalReference.h"
#include "XS/selectors/XPlatformSelector.h"
#include "XS/selectors/XSSelectorRules.h"
#include "XS/selectors/XTraversalMask.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

// Decides which function Apply calls and how a case's value and other are to be read.
enum class Rule
{
    ChildSelector,
    Detail,
    DetailSwitchCount,
    TraversalMask
};

// One row shape for four rules with different inputs. The float also carries small whole counts
// and indices, which it holds exactly.
struct SelectorCase
{
    const char* what;
    Rule rule;
    float value;      // SelectedChild, Detail, the Range count, or Mask (as bits)
    uint32_t other;   // the child count, or the action's traversal mask
    int32_t expected; // the child picked, the number visited, or 1/0 admitted
};

// The child selector does not clamp: index 2 of 2 children picks none. Detail is truncated and
// held within the children, so 1.7 gives 1 and 9.0 of 3 gives 2; 1.0e30 fits no integer, so it
// cannot simply be converted first. A detail switch visits the smaller of band count and child
// count. A mask admits an action when the two share a bit, so a zero on either side keeps it out.
const SelectorCase kCases[] = {
    {"child selector picks the third of three", Rule::ChildSelector, 2, 3, 2},
    {"child selector past the children picks none", Rule::ChildSelector, 2, 2, kXSNoChild},
    {"child selector over no children picks none", Rule::ChildSelector, 0, 0, kXSNoChild},
    {"detail 1.7 picks child 1", Rule::Detail, 1.7f, 3, 1},
    {"detail -0.5 picks child 0", Rule::Detail, -0.5f, 3, 0},
    {"detail 9.0 picks the last child", Rule::Detail, 9.0f, 3, 2},
    {"detail far beyond the children picks the last", Rule::Detail, 1.0e30f, 3, 2},
    {"detail 2.0 picks child 2", Rule::Detail, 2.0f, 3, 2},
    {"detail over no children picks none", Rule::Detail, 1.0f, 0, kXSNoChild},
    {"detail that is not a number picks child 0", Rule::Detail, NAN, 3, 0},
    {"range (10, 20) over three children visits 0 and 1", Rule::DetailSwitchCount, 2, 3, 2},
    {"four bands over two children visit both", Rule::DetailSwitchCount, 4, 2, 2},
    {"no bands visit nothing", Rule::DetailSwitchCount, 0, 3, 0},
    {"mask 0 is never entered", Rule::TraversalMask, 0, 0xFFFFFFFFu, 0},
    {"full mask is entered by any non-zero action mask", Rule::TraversalMask, 1, 0x10u, 1},
    {"full mask is not entered by a zero action mask", Rule::TraversalMask, 1, 0, 0},
};

// Brings the results of all four rules to one signed number, so that a single comparison serves
// the whole table.
int32_t Apply(const SelectorCase& c)
{
    switch (c.rule)
    {
    case Rule::ChildSelector:
        return XSChildSelectorPick(static_cast<uint32_t>(c.value), c.other);
    case Rule::Detail:
        return XSDetailPick(c.value, c.other);
    case Rule::DetailSwitchCount:
        return static_cast<int32_t>(XSDetailSwitchVisitCount(static_cast<uint32_t>(c.value), c.other));
    case Rule::TraversalMask:
        // The value is only a switch between no bits and all bits, because a float cannot hold
        // 0xFFFFFFFF exactly.
        return XSTraversalMaskAdmits(c.value != 0 ? 0xFFFFFFFFu : 0u, c.other) ? 1 : 0;
    }
    // Matches no expected value in the table, so a rule without a branch above would show up as a
    // failure.
    return -100;
}

TEST(XSSelectorRules, EachRulePicksWhatItShould)
{
    for (const SelectorCase& c : kCases)
        EXPECT_EQ(Apply(c), c.expected) << c.what;
}

// Band i runs from the previous range value to its own: with {10, 20}, band 1 is 10 to 20. Band 0
// has no previous value and starts at a fixed, very low number.
TEST(XSSelectorRules, DetailSwitchBandsStartFarBelowZero)
{
    const float range[] = {10.0f, 20.0f};
    const XSDetailBand first = XSDetailSwitchBand(range, 0);
    // Compared by its bits, which pins the exact constant; the next check gives its size in
    // readable form.
    EXPECT_EQ(std::bit_cast<uint32_t>(first.low), 0xFE967699u);
    EXPECT_LT(first.low, -1.0e37f);
    EXPECT_EQ(first.high, 10.0f);
    const XSDetailBand second = XSDetailSwitchBand(range, 1);
    EXPECT_EQ(second.low, 10.0f);
    EXPECT_EQ(second.high, 20.0f);
}

// With every bit set, a new node is entered by any action whose own mask is not zero.
TEST(XSSelectorRules, ANewTraversalMaskLetsEveryActionIn)
{
    EXPECT_EQ(Make<XTraversalMask>()->m_mask, 0xFFFFFFFFu);
}

// Keeps the nodes in the order of the visits. With failOn left null no real node fails, while a
// null node that wrongly reached Visit would be recorded and fail as well.
struct Visits
{
    std::vector<void*> nodes;
    void* failOn = nullptr;
};

// Records the node before reporting the failure, so a node that fails still appears in the list.
HRESULT Visit(void* context, void* node)
{
    auto* visits = static_cast<Visits*>(context);
    visits->nodes.push_back(node);
    return node == visits->failOn ? E_FAIL : S_OK;
}

// Writes the pointers straight into the resized array. The tests pass addresses of plain ints,
// which works because the nodes are only stored and compared, never used as objects.
void FillChildren(XDisplayList* list, std::initializer_list<void*> nodes)
{
    auto** slots = static_cast<void**>(
        HuxArray::Resize(list->m_children.GetField(), static_cast<uint32_t>(nodes.size()), sizeof(void*), 0));
    // Ends only this helper, not the calling test, but keeps the loop from writing through a null
    // pointer.
    ASSERT_NE(slots, nullptr);
    uint32_t i = 0;
    for (void* node : nodes)
        slots[i++] = node;
}

TEST(XSSelectorRules, ADisplayListReadBackKeepsItsCountButVisitsNothing)
{
    int a = 0, b = 0, c = 0;
    HuxPtr<XDisplayList> list = Make<XDisplayList>();
    FillChildren(list, {&a, &b, &c});

    // The archive carries the number of children but not the pointers, so three slots come back
    // and all are null.
    HuxPtr<XDisplayList> read = RoundTrip<XDisplayList>(list);
    ASSERT_NE(read.Get(), nullptr);
    ASSERT_EQ(read->m_children.GetCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(read->m_children.GetElementsAs<void*>()[i], nullptr);

    Visits visits;
    // Skipping every child is not an error: the walk returns S_OK without one call to Visit.
    EXPECT_EQ(XSDisplayListWalk(read, &Visit, &visits), S_OK);
    EXPECT_TRUE(visits.nodes.empty());
}

TEST(XSSelectorRules, ADisplayListWalkPassesNullsAndGoesOnAfterAFailure)
{
    int a = 0, b = 0, c = 0;
    HuxPtr<XDisplayList> list = Make<XDisplayList>();
    FillChildren(list, {&a, nullptr, &b, &c});
    Visits visits;
    visits.failOn = &b;
    // The failure at b does not end the walk. c is still visited, and the error is reported at the
    // end instead of being replaced by the success of c.
    EXPECT_EQ(XSDisplayListWalk(list, &Visit, &visits), E_FAIL);
    EXPECT_EQ(visits.nodes, (std::vector<void*>{&a, &b, &c}));
}

// The current choice indexes the array; an empty array, a null element and an index past the end
// all give null instead of an error.
TEST(XSSelectorRules, AContainerSelectorVisitsOnlyAChoiceThatIsThere)
{
    HuxPtr<XContainerSelector> selector = Make<XContainerSelector>();
    EXPECT_EQ(XSContainerSelectorPick(selector), nullptr);

    HuxPtr<XCore> core = Make<XCore>();
    // The append function finds the array by the field's offset within the selector.
    const uint32_t offset = XFieldOffsetOf(&XContainerSelector::m_choices);
    ASSERT_EQ(XContainer::AppendToArrayField(selector, offset, static_cast<IXSerializable*>(nullptr)), S_OK);
    ASSERT_EQ(XContainer::AppendToArrayField(selector, offset, static_cast<IXSerializable*>(core.Get())),
              S_OK);
    EXPECT_EQ(XSContainerSelectorPick(selector), nullptr); // choice 0 is null
    selector->m_currentChoice = 1;
    EXPECT_EQ(XSContainerSelectorPick(selector), static_cast<IXSerializable*>(core.Get()));
    // Two choices were added, so index 2 is the first one past the end.
    selector->m_currentChoice = 2;
    EXPECT_EQ(XSContainerSelectorPick(selector), nullptr);
}

TEST(XSSelectorRules, ThePlatformEnumerationHasSixtyFiveNames)
{
    HuxPtr<XPlatformSelector> selector = Make<XPlatformSelector>();
    // 64 is the last item, "kPlatformAll", so a new selector is not limited to one platform.
    EXPECT_EQ(selector->m_platform, 64u);
    const XFieldRecord* field = FindField(XPlatformSelector::GetStaticClass(), "Platform")->GetRecord();
    // The default in the field record must agree with the value a new object starts with.
    EXPECT_EQ(field->defaultValue.As<uint32_t>(), 64u);
    const char* const* items = field->GetItems();
    uint32_t count = 0;
    // The list carries no length; a null pointer marks its end.
    while (items[count] != nullptr)
        ++count;
    // Fatal, because the checks below read up to index 64 and would run past a shorter list.
    ASSERT_EQ(count, 65u);
    EXPECT_STREQ(items[0], "kPlatformNone");
    EXPECT_STREQ(items[5], "kPlatformPC_Xbox");
    EXPECT_STREQ(items[11], "kPlatformPSP_PC_PS2");
    EXPECT_STREQ(items[20], "kPlatformXb360_XBox");
    // 63 has all six platform bits set, yet its name lists them one by one; "kPlatformAll" is a
    // separate value, 64.
    EXPECT_STREQ(items[63], "kPlatformXb360_PS3_PSP_XBox_PS2_PC");
    EXPECT_STREQ(items[64], "kPlatformAll");

    // Every name, in value order: the item at value v names the platforms of the bits of v.
    const char* const kNames[] = {"kPlatformNone",
                                  "kPlatformPC",
                                  "kPlatformPS2",
                                  "kPlatformPC_PS2",
                                  "kPlatformXbox",
                                  "kPlatformPC_Xbox",
                                  "kPlatformPS2_Xbox",
                                  "kPlatformPC_PS2_Xbox",
                                  "kPlatformPSP",
                                  "kPlatformPC_PSP",
                                  "kPlatformPSP_PS2",
                                  "kPlatformPSP_PC_PS2",
                                  "kPlatformPSP_Xbox",
                                  "kPlatformPSP_PC_Xbox",
                                  "kPlatformPSP_PS2_Xbox",
                                  "kPlatformPSP_PS2_Xbox_PC",
                                  "kPlatformXb360",
                                  "kPlatformXb360_PC",
                                  "kPlatformXb360_PS2",
                                  "kPlatformXb360_PC_PS2",
                                  "kPlatformXb360_XBox",
                                  "kPlatformXb360_XBox_PC",
                                  "kPlatformXb360_XBox_PS2",
                                  "kPlatformXb360_XBox_PS2_PC",
                                  "kPlatformXb360_PSP",
                                  "kPlatformXb360_PSP_PC",
                                  "kPlatformXb360_PSP_PS2",
                                  "kPlatformXb360_PSP_PC_PS2",
                                  "kPlatformXb360_PSP_XBox",
                                  "kPlatformXb360_PSP_XBox_PC",
                                  "kPlatformXb360_PSP_XBox_PS2",
                                  "kPlatformXb360_PSP_XBox_PS2_PC",
                                  "kPlatformPS3",
                                  "kPlatformPS3_PC",
                                  "kPlatformPS3_PS2",
                                  "kPlatformPS3_PC_PS2",
                                  "kPlatformPS3_XBox",
                                  "kPlatformPS3_XBox_PC",
                                  "kPlatformPS3_XBox_PS2",
                                  "kPlatformPS3_XBox_PS2_PC",
                                  "kPlatformPS3_PSP",
                                  "kPlatformPS3_PSP_PC",
                                  "kPlatformPS3_PSP_PS2",
                                  "kPlatformPS3_PSP_PC_PS2",
                                  "kPlatformPS3_PSP_XBox",
                                  "kPlatformPS3_PSP_XBox_PC",
                                  "kPlatformPS3_PSP_XBox_PS2",
                                  "kPlatformPS3_PSP_XBox_PS2_PC",
                                  "kPlatformXb360_PS3",
                                  "kPlatformXb360_PS3_PC",
                                  "kPlatformXb360_PS3_PS2",
                                  "kPlatformXb360_PS3_PC_PS2",
                                  "kPlatformXb360_PS3_XBox",
                                  "kPlatformXb360_PS3_XBox_PC",
                                  "kPlatformXb360_PS3_XBox_PS2",
                                  "kPlatformXb360_PS3_XBox_PS2_PC",
                                  "kPlatformXb360_PS3_PSP",
                                  "kPlatformXb360_PS3_PSP_PC",
                                  "kPlatformXb360_PS3_PSP_PS2",
                                  "kPlatformXb360_PS3_PSP_PC_PS2",
                                  "kPlatformXb360_PS3_PSP_XBox",
                                  "kPlatformXb360_PS3_PSP_XBox_PC",
                                  "kPlatformXb360_PS3_PSP_XBox_PS2",
                                  "kPlatformXb360_PS3_PSP_XBox_PS2_PC",
                                  "kPlatformAll"};
    // Keeps the loop below within the table: a name added or dropped by mistake stops the build.
    // The names have to be written out, since the order of their parts and the spelling Xbox or
    // XBox vary and do not follow from the bits. Value 20, for instance, is 16 + 4 and reads
    // "kPlatformXb360_XBox".
    static_assert(std::size(kNames) == 65);
    for (uint32_t v = 0; v < 65; ++v)
        EXPECT_STREQ(items[v], kNames[v]) << v;
}

// Only the name goes through the archive. The target belongs to the object in memory, so the copy
// read back has none, while the one written keeps its own.
TEST(XSSelectorRules, AnExternalReferenceIsWrittenByNameAndKeepsItsTarget)
{
    HuxPtr<XExternalReference> reference = Make<XExternalReference>();
    HuxPtr<XCore> target = Make<XCore>();
    reference->m_resourceName = "bundles:/Level01";
    reference->m_resolvedTarget = static_cast<IXSerializable*>(target.Get());
    // Both counts are taken once the target exists and is assigned, so any later difference comes
    // from writing or reading.
    const uint32_t targetCount = target->GetRefCount();
    const uint32_t coreLive = XCore::GetStaticClass()->GetLiveCount();

    HuxPtr<XExternalReference> read = RoundTrip<XExternalReference>(reference);
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_STREQ(static_cast<const char*>(read->m_resourceName), "bundles:/Level01");
    EXPECT_EQ(read->m_resolvedTarget.Get(), nullptr);
    // No core was written, so none was made by reading.
    EXPECT_EQ(XCore::GetStaticClass()->GetLiveCount(), coreLive);

    EXPECT_EQ(reference->m_resolvedTarget.Get(), static_cast<IXSerializable*>(target.Get()));
    // An unchanged count shows that writing neither kept an extra reference to the target nor
    // dropped one.
    EXPECT_EQ(target->GetRefCount(), targetCount);
    EXPECT_EQ(XSExternalReferenceTarget(reference), static_cast<IXSerializable*>(target.Get()));
}
} // namespace
