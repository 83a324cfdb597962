// The selector: stepping through its elements with and without wrap, the context it hands on,
// the page controller that only moves its index, forced capitals, and a running UI in which
// it draws nothing but still takes the focus and input.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/ButtonTestKit.h"
#include "ui/Widgets/cIP2_PCSelector.h"

namespace
{
using Selector = cIP2_PCSelector;
using ButtonTestKit::World;

constexpr uint32_t Id(uint32_t type, uint32_t index)
{
    return type << 16 | index;
}

void Fill(cNDS_Store& store, int32_t n)
{
    store.Create(cNDS_Store::kType_ID);
    auto* ids = static_cast<cNDS_ID_Store*>(store.GetTyped());
    uint32_t* values = ids->Allocate(n > 0 ? n : 1);
    for (int32_t i = 0; i < n; ++i)
        values[i] = Id(13003, uint32_t(i + 1));
    ids->SetCount(n);
}

// A selector of n elements at an index, handing its choice to a plain item.
struct SelectorScene
{
    SelectorScene(int32_t n, int32_t index)
    {
        scene.Initialise(0);
        selector = static_cast<Selector*>(scene.CreateItem(Selector::kType, 10, 0));
        target = scene.CreateItem(cIP2_2DP::kType_Menu, 11, 0);
        Fill(*selector->GetDataList(), n);
        selector->SetNDSDataIndex(index);
        selector->GetDataList()->SetRemembered(0, index);
        selector->GetBinding().m_SendToID = target->GetFullID();
    }
    World w;
    cIP2_2DScene scene;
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
    for (const Case c : {Case{3, 2, false, false, 2}, Case{3, 2, true, false, 0}, Case{5, 0, true, true, 4},
                         Case{5, 0, false, true, 0}, Case{3, 1, false, true, 0}, Case{3, 1, false, false, 2},
                         Case{0, 0, true, true, 0}, Case{0, 0, true, false, 0}})
    {
        SCOPED_TRACE(testing::Message() << c.count << " at " << c.index << (c.wrap ? " wrap" : "")
                                        << (c.left ? " left" : " right"));
        SelectorScene s(c.count, c.index);
        s.selector->SetDataWrap(c.wrap);
        EXPECT_TRUE(s.selector->NavigateRight(false, true)) << "a release is taken";
        EXPECT_EQ(s.selector->GetNDSDataIndex(), c.index) << "and moves nothing";
        EXPECT_TRUE(c.left ? s.selector->OnInputLeft(true, 0.0f) : s.selector->OnInputRight(true, 0.0f));
        EXPECT_EQ(s.selector->GetNDSDataIndex(), c.expected);
        EXPECT_EQ(s.selector->GetLastStep(), c.left ? Selector::kStep_Left : Selector::kStep_Right);
        if (c.count > 0)
        {
            EXPECT_EQ(s.selector->GetDataList()->GetRemembered(0), c.expected);
            EXPECT_EQ(s.target->GetNDSGlobalContext(), Id(13003, uint32_t(c.expected + 1)));
            EXPECT_EQ(s.w.ui.GetNDS().m_SelectedValue, int32_t(Id(13003, uint32_t(c.expected + 1))));
        }
        EXPECT_TRUE(s.selector->IsDataSent());
    }
}

TEST(cIP2_PCSelectorTest, APageControllerMovesOnlyItsIndexAndMarksItsData)
{
    SelectorScene s(4, 1);
    s.selector->SetPageController(true);
    s.selector->ClearDirty(cIP2_2DP::kDirty_Data);
    s.target->SetNDSGlobalContext(0);
    EXPECT_TRUE(s.selector->NavigateRight(true, true));
    EXPECT_EQ(s.selector->GetNDSDataIndex(), 2);
    EXPECT_NE(s.selector->GetDirty() & cIP2_2DP::kDirty_Data, 0u);
    EXPECT_TRUE(s.selector->IsDataSent());
    EXPECT_EQ(s.selector->GetDataList()->GetRemembered(0), 1) << "the list's selection stays";
    EXPECT_EQ(s.target->GetNDSGlobalContext(), 0u) << "no context pushed";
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
    EXPECT_EQ(selector.GetTextWidth(), std::round(selector.GetTextWidth()));
    selector.SetText("", 0);
    EXPECT_STREQ(selector.GetDataText(), "");
}

TEST(cIP2_PCSelectorTest, RunningItDrawsNothingButStillTakesTheFocusAndInputWhileEditingItDraws)
{
    SelectorScene s(3, 0);
    s.selector->SetRectXYWH(0, 0, 120, 30);
    s.selector->SetText("Easy", 0);
    World::Place(*s.selector);
    ASSERT_EQ(s.w.ui.GetClock().m_PlayMode, 2);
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
    EXPECT_EQ(drawn.back()->key, s.selector->GetLayer() + 1) << "the text above the box";
    EXPECT_EQ(drawn.back()->colours[0].r, 0.0f) << "in black";
}
