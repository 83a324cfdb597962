// The selector: stepping through its elements with and without wrap, the context it hands on,
// the page controller that only moves its index, forced capitals, a running UI in which it
// draws nothing but still takes the focus and input, the data pass that fetches the element a
// step led to, and the notify flag a step hands on with the index.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Flow/cIP2_CallbackInterface.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/ButtonTestKit.h"
#include "ui/Widgets/cIP2_2DLeftRightSelector.h"
#include "ui/Widgets/cIP2_PCSelector.h"

namespace
{
using Selector = cIP2_PCSelector;
using ButtonTestKit::World;

// The type sits in the upper 16 bits and the index in the lower 16. An index above 65535 would
// spill into the type.
constexpr uint32_t Id(uint32_t type, uint32_t index)
{
    return type << 16 | index;
}

// Element i gets index i + 1, so position 0 is Id(13003, 1). The store is made anew as a list of
// IDs each time.
void Fill(cNDS_Store& store, int32_t n)
{
    store.Create(cNDS_Store::kType_ID);
    auto* ids = static_cast<cNDS_ID_Store*>(store.GetTyped());
    // An empty list still asks for room for one value; the count set at the end is what makes it
    // empty.
    uint32_t* values = ids->Allocate(n > 0 ? n : 1);
    for (int32_t i = 0; i < n; ++i)
        values[i] = Id(13003, uint32_t(i + 1));
    ids->SetCount(n);
}

// A selector of n elements at an index, handing its choice to a plain item.
struct SelectorScene
{
    // The list is filled before the index is set, so the index refers to elements that are there.
    SelectorScene(int32_t n, int32_t index)
    {
        scene.Initialise(0);
        selector = static_cast<Selector*>(scene.CreateItem(Selector::kType, 10, 0));
        target = scene.CreateItem(cIP2_2DP::kType_Menu, 11, 0);
        Fill(*selector->GetDataList(), n);
        selector->SetNDSDataIndex(index);
        // The list's own selection starts equal to the selector's index, so a test can see whether
        // a step moved both or only one.
        selector->GetDataList()->SetRemembered(0, index);
        selector->GetBinding().m_SendToID = target->GetFullID();
    }
    World w;
    cIP2_2DScene scene;
    // This pointer and the next refer to items made by the scene and are good only while it lives.
    Selector* selector = nullptr;
    cIP2_2DP* target = nullptr;
};
} // namespace

TEST(cIP2_PCSelectorTest, StepsMoveTheIndexWrappingOnlyWhenAskedAndHandTheElementOn)
{
    struct Case
    {
        int32_t count, index;
        bool wrap, left;
        int32_t expected;
    };
    // Without wrap a step stops at either end: 2 of 3 stays 2 going right. With wrap it becomes 0,
    // and 0 of 5 going left becomes 4. An empty list stays at 0 in both directions.
    for (const Case c : {Case{3, 2, false, false, 2}, Case{3, 2, true, false, 0}, Case{5, 0, true, true, 4},
                         Case{5, 0, false, true, 0}, Case{3, 1, false, true, 0}, Case{3, 1, false, false, 2},
                         Case{0, 0, true, true, 0}, Case{0, 0, true, false, 0}})
    {
        SCOPED_TRACE(testing::Message() << c.count << " at " << c.index << (c.wrap ? " wrap" : "")
                                        << (c.left ? " left" : " right"));
        SelectorScene s(c.count, c.index);
        s.selector->SetDataWrap(c.wrap);
        // The first argument tells a press from a release. The release is reported as handled, so
        // the caller need not offer it elsewhere, but the index stays.
        EXPECT_TRUE(s.selector->NavigateRight(false, true)) << "a release is taken";
        EXPECT_EQ(s.selector->GetNDSDataIndex(), c.index) << "and moves nothing";
        EXPECT_TRUE(c.left ? s.selector->OnInputLeft(true, 0.0f) : s.selector->OnInputRight(true, 0.0f));
        EXPECT_EQ(s.selector->GetNDSDataIndex(), c.expected);
        // The direction is noted even when the index could not move, as for 2 of 3 going right
        // without wrap.
        EXPECT_EQ(s.selector->GetLastStep(), c.left ? Selector::kStep_Left : Selector::kStep_Right);
        // An empty list has no element whose ID could be remembered or handed on, so only the sent
        // mark below is checked for it.
        if (c.count > 0)
        {
            EXPECT_EQ(s.selector->GetDataList()->GetRemembered(0), c.expected);
            EXPECT_EQ(s.target->GetNDSGlobalContext(), Id(13003, uint32_t(c.expected + 1)));
            // The selected value is a signed 32-bit number that holds a whole ID; with type 13003
            // the ID stays below the sign bit.
            EXPECT_EQ(s.w.ui.GetNDS().m_SelectedValue, int32_t(Id(13003, uint32_t(c.expected + 1))));
        }
        EXPECT_TRUE(s.selector->IsDataSent());
    }
}

// In this mode a step changes the index and marks the data, and leaves the list's selection and
// the target as they were. The selector and its list therefore differ on purpose: 2 against 1.
TEST(cIP2_PCSelectorTest, APageControllerMovesOnlyItsIndexAndMarksItsData)
{
    SelectorScene s(4, 1);
    s.selector->SetPageController(true);
    s.selector->ClearDirty(cIP2_2DP::kDirty_Data);
    // Cleared so that a context pushed by the step would be seen.
    s.target->SetNDSGlobalContext(0);
    EXPECT_TRUE(s.selector->NavigateRight(true, true));
    EXPECT_EQ(s.selector->GetNDSDataIndex(), 2);
    EXPECT_NE(s.selector->GetDirty() & cIP2_2DP::kDirty_Data, 0u);
    EXPECT_TRUE(s.selector->IsDataSent());
    EXPECT_EQ(s.selector->GetDataList()->GetRemembered(0), 1) << "the list's selection stays";
    EXPECT_EQ(s.target->GetNDSGlobalContext(), 0u) << "no context pushed";
    // The data pass takes the mark away and must not pull the index back to the 1 the list
    // remembers.
    EXPECT_TRUE(s.selector->UpdateData());
    EXPECT_EQ(s.selector->GetDirty() & cIP2_2DP::kDirty_Data, 0u) << "only a redraw";
    EXPECT_EQ(s.selector->GetNDSDataIndex(), 2);
}

TEST(cIP2_PCSelectorTest, ForcedCapitalsShowABoundMixedCaseTextInCapitalsMeasuredWhole)
{
    World w;
    Selector selector;
    selector.SetForceUppercase(true);
    selector.SetText("Hard Mode 2", 0);
    EXPECT_STREQ(selector.GetDataText(), "HARD MODE 2");
    EXPECT_EQ(selector.GetFontID(), w.font.GetFull()) << "no font of its own: the default one";
    EXPECT_GT(selector.GetTextWidth(), 0.0f);
    // The width is a whole number, which comparing it with its own rounding proves without tying
    // the test to the font's measures.
    EXPECT_EQ(selector.GetTextWidth(), std::round(selector.GetTextWidth()));
    selector.SetText("", 0);
    EXPECT_STREQ(selector.GetDataText(), "");
}

// In play mode 2 nothing is drawn, but a step still moves the index, and the focus depends on the
// focusable flag alone. In mode 0 the same item draws its box and its text.
TEST(cIP2_PCSelectorTest, RunningItDrawsNothingButStillTakesTheFocusAndInputWhileEditingItDraws)
{
    SelectorScene s(3, 0);
    s.selector->SetRectXYWH(0, 0, 120, 30);
    s.selector->SetText("Easy", 0);
    World::Place(*s.selector);
    ASSERT_EQ(s.w.ui.GetClock().m_PlayMode, 2);
    // Setting up may have left primitives behind; cleared, an empty list speaks for this draw
    // only.
    s.w.ClearDrawn();
    s.selector->Render();
    EXPECT_TRUE(s.w.Drawn().empty());
    EXPECT_FALSE(s.selector->CanTakeFocus()) << "not marked focusable";
    s.selector->SetFlagBits(cIP2_2DP::kFlag_Focusable, true);
    EXPECT_TRUE(s.selector->CanTakeFocus());
    EXPECT_TRUE(s.selector->IsBusy());
    EXPECT_TRUE(s.selector->OnInputRight(true, 0.0f));
    EXPECT_EQ(s.selector->GetNDSDataIndex(), 1);

    s.w.ui.GetClock().SetPlayMode(0);
    s.selector->Render();
    const auto drawn = s.w.Drawn();
    ASSERT_GE(drawn.size(), 2u) << "the box, then the text";
    // The text's key is one above the item's layer, which puts it over the box.
    EXPECT_EQ(drawn.back()->key, s.selector->GetLayer() + 1) << "the text above the box";
    EXPECT_EQ(drawn.back()->colours[0].r, 0.0f) << "in black";
}

namespace
{
// Fields no shipped field uses: a table of IDs, the name of one of its elements, and a custom
// field of four elements.
constexpr uint32_t kRowsField = 9990, kNameField = 9991, kCountField = 9992;
constexpr uint32_t Field(uint32_t index)
{
    return Id(12002, index);
}

// The number of rows the table field gives out. It is shared by the tests here, so one that
// changes it puts it back; 0 makes the field report that it has no data.
int32_t g_rowCount = 3;
// The inputs of one call, copied as the call came in, because the callback then writes its results
// into the same record.
struct Fetched
{
    int32_t row, lastStep;
    uint32_t dataId;
    bool run;
};
// Calls add to this list in order. BoundSelector empties it once it is set up, so a test starts
// with no calls.
std::vector<Fetched> g_fetched;

uint32_t RowsField(cNDS_CallbackData* record)
{
    // The field fills a store that the caller supplies, and gives 0 without touching anything when
    // there is none or there are no rows.
    if (record->m_pStore == nullptr || g_rowCount == 0)
        return 0;
    Fill(*record->m_pStore, g_rowCount);
    return 1;
}

// The element's name, value and context, each telling which element was asked for.
uint32_t Element(cNDS_CallbackData* record, const char* name)
{
    g_fetched.push_back(Fetched{record->m_Index, record->m_ItemNumber, record->m_InID,
                                record->m_bSet});
    record->m_Text.Set((std::string(name) + " " + std::to_string(record->m_Index)).c_str());
    record->m_Value = 100 + record->m_Index;
    // The type differs from the 13003 of the table's IDs, so a test can tell the context given by
    // this field from the ID of the element itself.
    record->m_OutID = Id(13004, uint32_t(record->m_Index + 1));
    // For the custom field this is also the number of elements. For the naming field it is not:
    // there the table's three rows set the count.
    return 4;
}
uint32_t NameField(cNDS_CallbackData* record)
{
    return Element(record, "Name");
}
uint32_t CountField(cNDS_CallbackData* record)
{
    return Element(record, "Item");
}

// The functions take a record pointer, so they are cast to the system's general callback type. The
// chain stops at the first registration that fails and returns false.
bool RegisterFields(cIP2_CallbackInterface* callbacks)
{
    return callbacks->RegisterCallback(Field(kRowsField), reinterpret_cast<cIP2_CallbackFunc>(&RowsField)) &&
           callbacks->RegisterCallback(Field(kNameField), reinterpret_cast<cIP2_CallbackFunc>(&NameField)) &&
           callbacks->RegisterCallback(Field(kCountField), reinterpret_cast<cIP2_CallbackFunc>(&CountField));
}

// A selector whose data the scene's data pass has not yet pulled, bound to a table of IDs whose
// elements a second field names, or to a custom field.
struct BoundSelector
{
    explicit BoundSelector(bool custom)
    {
        cNDS_System& nds = w.ui.GetNDS();
        // The callbacks are registered here, ahead of the fields added below that use the same
        // numbers.
        nds.Initialise({&RegisterFields});
        nds.AddField(kRowsField)->m_bTable = true;
        nds.AddField(kNameField);
        nds.AddField(kCountField)->m_bCustom = true;
        scene.Initialise(0);
        selector = static_cast<Selector*>(scene.CreateItem(Selector::kType, 10, 0));
        accepted = scene.CreateItem(cIP2_2DP::kType_Menu, 11, 0);
        selector->GetBinding().m_FieldID = Field(custom ? kCountField : kRowsField);
        // A table gives only IDs, so it needs a second field to name them. The custom field names
        // its own elements.
        if (!custom)
            selector->SetLocalFieldID(Field(kNameField));
        selector->GetBinding().m_SendToOnAcceptID = accepted->GetFullID();
        g_fetched.clear();
    }
    World w;
    cIP2_2DScene scene;
    Selector* selector = nullptr;
    cIP2_2DP* accepted = nullptr;
};
} // namespace

TEST(cIP2_PCSelectorTest, UpdateDataFetchesTheElementAtTheIndexWithTheLastStepAndShowsIt)
{
    for (const bool custom : {false, true})
    {
        SCOPED_TRACE(custom ? "custom field" : "table of IDs");
        g_rowCount = 3;
        BoundSelector s(custom);
        Selector& selector = *s.selector;
        selector.SetFlag(cIP2_2DP::kDirty_Data);
        EXPECT_TRUE(selector.UpdateData());
        // The table's own callback records nothing, so one entry is the naming call alone. The
        // custom field is called once for its count and once for element 0.
        ASSERT_EQ(g_fetched.size(), custom ? 2u : 1u) << "the custom field counts, then names";
        EXPECT_EQ(selector.GetElementCount(), custom ? 4 : 3);
        EXPECT_STREQ(selector.GetDataText(), custom ? "Item 0" : "Name 0");

        // A step right, then the next data pass fetches the element it led to.
        g_fetched.clear();
        ASSERT_TRUE(selector.OnInputRight(true, 0.0f));
        ASSERT_EQ(selector.GetNDSDataIndex(), 1);
        // The redraw mark is cleared after the step, so the one found below was set by the data
        // pass.
        selector.ClearDirty(cIP2_2DP::kDirty_Redraw);
        EXPECT_TRUE(selector.UpdateData());
        // A custom field may be counted again first (its count asks for no element).
        ASSERT_FALSE(g_fetched.empty());
        // The last call is the one that fetched the element, whether or not a counting call came
        // before it.
        const Fetched& fetched = g_fetched.back();
        EXPECT_EQ(fetched.row, 1);
        EXPECT_EQ(fetched.lastStep, Selector::kStep_Right);
        EXPECT_FALSE(fetched.run) << "a fetch takes no choice";
        if (!custom)
        {
            EXPECT_EQ(g_fetched.size(), 1u);
            EXPECT_EQ(fetched.dataId, Id(13003, 2)) << "asked for by the element's ID";
        }
        EXPECT_STREQ(selector.GetDataText(), custom ? "Item 1" : "Name 1");
        EXPECT_EQ(*selector.GetDataValuePtr(), 101);
        // The selector's own context is the ID the field gave out, while the accept target below
        // gets the table's ID, 13003 with index 2, for the same element.
        EXPECT_EQ(selector.GetNDSGlobalContext(), Id(13004, 2));
        // The step is used up by the fetch: it was handed to the field once, and a later fetch
        // would not report it again.
        EXPECT_EQ(selector.GetLastStep(), Selector::kStep_None);
        EXPECT_EQ(selector.GetNDSDataIndex(), 1);
        EXPECT_EQ(selector.GetDirty() & cIP2_2DP::kDirty_Data, 0u);
        EXPECT_NE(selector.GetDirty() & cIP2_2DP::kDirty_Redraw, 0u);
        EXPECT_TRUE(s.accepted->IsDataSent()) << "the element handed to the accept target";
        if (!custom)
        {
            EXPECT_EQ(selector.GetDataList()->GetRemembered(0), 1);
            EXPECT_EQ(s.accepted->GetNDSGlobalContext(), Id(13003, 2));
        }
    }
}

TEST(cIP2_PCSelectorTest, UpdateDataOverAnEmptyTableFetchesNothingAndSaysSo)
{
    g_rowCount = 0;
    BoundSelector s(false);
    s.selector->SetFlag(cIP2_2DP::kDirty_Data);
    EXPECT_FALSE(s.selector->UpdateData());
    EXPECT_TRUE(g_fetched.empty());
    // The count is global, so the three rows are put back for whichever test runs next.
    g_rowCount = 3;
}

namespace
{
// A selector that notes whether each move of its data index was to be passed on.
template <class Base> class Noted : public Base
{
public:
    using Base::SetNDSDataIndex;
    // Declaring this override would hide the base's other forms of the name; the using line above
    // keeps them callable. The flag is noted first, and the base then does its usual work.
    void SetNDSDataIndex(int32_t index, bool notify) override
    {
        noted.push_back(notify);
        Base::SetNDSDataIndex(index, notify);
    }
    std::vector<bool> noted;
};
} // namespace

TEST(cIP2_PCSelectorTest, AStepPassesItsNotifyFlagOnWithTheNewIndex)
{
    World w;
    Noted<Selector> selector;
    // There is no list behind this selector, so the number of elements is given directly.
    selector.SetNDSDataMaxElements(3);
    EXPECT_TRUE(selector.OnInputRight(true, 0.0f));
    EXPECT_TRUE(selector.NavigateRight(true, false));
    EXPECT_TRUE(selector.NavigateLeft(false, true)) << "a release moves nothing";
    // Two entries for three calls: the release never reached SetNDSDataIndex. The input handler
    // passes true, and NavigateRight passes what it was given.
    EXPECT_EQ(selector.noted, (std::vector<bool>{true, false}));
    EXPECT_EQ(selector.GetNDSDataIndex(), 2) << "the base keeps the index";

    Noted<cIP2_2DLeftRightSelector> lr;
    lr.SetNDSDataMaxElements(3);
    EXPECT_TRUE(lr.StepLeft());
    EXPECT_TRUE(lr.NavigateRight(true, false));
    EXPECT_EQ(lr.noted, (std::vector<bool>{true, false}));
    // Ending at 0 shows that this selector wraps: left from 0 goes to 2, and right from 2 goes
    // back to 0. Had the first step stopped at 0, the second would have ended at 1.
    EXPECT_EQ(lr.GetNDSDataIndex(), 0);
}
