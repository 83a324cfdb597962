// The left-right selector: stepping always wraps, the arrow lit by the side the focus came
// from, a tap on an arrow, and the touch rectangles its arrow pictures size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Flow/cIP2_CallbackInterface.h"

#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Widgets/ButtonTestKit.h"
#include "ui/Widgets/cIP2_2DLeftRightSelector.h"

namespace
{
using LR = cIP2_2DLeftRightSelector;
using ButtonTestKit::World;

constexpr uint32_t kValuesField = 4;

// One call of a field's callback: the element index it was asked about, and whether m_bSet was on,
// which marks a user's choice as opposed to a plain read.
struct Heard
{
    int32_t index;
    bool run;
};
// Filled by plain callback functions, which can carry no state of their own. It outlives each
// test, so a test that counts calls has to clear it first.
std::vector<Heard> g_heard;

// A custom field of four values: the element's text and the user's choices heard.
uint32_t ValuesField(cNDS_CallbackData* record)
{
    g_heard.push_back(Heard{record->m_Index, record->m_bSet});
    record->m_Text.Set(("Value " + std::to_string(record->m_Index)).c_str());
    // Text and value both come from the index but differ, so a test can tell which one reached the
    // selector: index 2 gives "Value 2" and 20.
    record->m_Value = record->m_Index * 10;
    return 1;
}

bool RegisterValues(cIP2_CallbackInterface* callbacks)
{
    // The key packs 12002 into the upper 16 bits and the field number into the lower ones, the
    // same sum the tests put in a selector's m_FieldID. If the two differ, the binding doesn't
    // reach this callback.
    return callbacks->RegisterCallback(12002u << 16 | kValuesField, reinterpret_cast<cIP2_CallbackFunc>(&ValuesField));
}

// A world, a flow showing one scene, and selectors added to that scene. Members are built in
// declaration order and destroyed in reverse, so the scene and its items go while the flow and the
// world still stand.
struct LRScene
{
    LRScene()
    {
        w.AddStyle(LR::kType, "Normal", {{"Unfocused", 1.0f}, {"Focused", 1.0f}}, 32, 40);
        scene.Initialise(0);
        scene.SetFlowScene(&shown);
        flow.SetCurrentScene(&shown);
    }
    // The global focus is static and outlasts the fixture. It is cleared here, before the members
    // are destroyed, so that it can't point at an item of a scene that is gone.
    ~LRScene() { cIP2_FocusSystem::SetGlobalFocus(nullptr); }
    // Makes a prepared selector 300 x 40 with arrows 32 wide. The scene keeps the item, so the
    // pointer returned is good only until the scene deletes it or ends.
    LR* Add(uint32_t index, float x, float y, int32_t elements)
    {
        auto* lr = static_cast<LR*>(scene.CreateItem(LR::kType, index, 0));
        lr->SetStyle("Normal");
        lr->SetRectXYWH(0, 0, 300, 40);
        lr->SetPosition(x, y);
        lr->SetOriginalTexWidth(32.0f);
        lr->SetNDSDataMaxElements(elements);
        World::Place(*lr);
        EXPECT_TRUE(lr->Prepare());
        return lr;
    }
    // Gathers the scene's items for the focus system. Tests call it after adding their selectors
    // and before FocusItem.
    void Collect() { scene.GetFocusSystem().Refresh(scene.GetRoot(), false); }

    World w;
    cIP2_RFlowSystem flow;
    cIP2_RFlowBase shown;
    cIP2_2DScene scene;
};
} // namespace

TEST(cIP2_2DLeftRightSelectorTest, StepsAlwaysWrapRound)
{
    LRScene s;
    LR* lr = s.Add(10, 0, 0, 4);
    // Index 3 is the last of four elements, so one step right has to wrap to 0 and one step left
    // has to wrap back to 3.
    lr->SetNDSDataIndex(3);
    EXPECT_TRUE(lr->StepRight());
    EXPECT_EQ(lr->GetNDSDataIndex(), 0);
    EXPECT_TRUE(lr->StepLeft());
    EXPECT_EQ(lr->GetNDSDataIndex(), 3);
    // No field is bound here, so stepping changes the index but leaves the default text.
    EXPECT_STREQ(lr->GetDataText(), "SelectorText");
}

TEST(cIP2_2DLeftRightSelectorTest, ArrivingByARightInputLightsTheLeftArrowThenTheRightThenLetsTheFocusGo)
{
    LRScene s;
    LR* lr = s.Add(10, 0, 0, 4);
    ASSERT_TRUE(lr->SetFocus(0));
    EXPECT_TRUE(lr->HasFocusJustArrived());
    // The first argument is true for a press and false for a release. A result of true means the
    // selector used the input; false leaves it to move the focus.
    EXPECT_TRUE(lr->OnInputRight(false, 0.0f)) << "the release that brought the focus";
    EXPECT_EQ(lr->GetLitArrow(), LR::kArrow_Left) << "the side it came from";
    EXPECT_FALSE(lr->HasFocusJustArrived());
    EXPECT_TRUE(lr->OnInputRight(true, 0.0f));
    EXPECT_EQ(lr->GetLitArrow(), LR::kArrow_Right);
    EXPECT_FALSE(lr->OnInputRight(true, 0.0f)) << "the focus moves on";
    EXPECT_EQ(lr->GetNDSDataIndex(), 0) << "lighting an arrow steps nothing";
}

TEST(cIP2_2DLeftRightSelectorTest, ArrivingFromASelectorAboveKeepsItsLitArrow)
{
    struct Case
    {
        float aboveX;
        // At the same x the lit arrow carries over. At x 400 the selector above lies to the right,
        // so the right arrow is expected although the left one is lit up there.
        int32_t aboveLit, expected;
    };
    // The one above at the same x with its right arrow lit, with its left lit, and to the right.
    for (const Case c : {Case{0.0f, LR::kArrow_Right, LR::kArrow_Right}, Case{0.0f, LR::kArrow_Left, LR::kArrow_Left},
                         Case{400.0f, LR::kArrow_Left, LR::kArrow_Right}})
    {
        SCOPED_TRACE(testing::Message() << c.aboveX << " " << c.aboveLit);
        LRScene s;
        LR* above = s.Add(10, c.aboveX, 100, 4);
        LR* below = s.Add(11, 0, 0, 4);
        s.Collect();
        cIP2_FocusSystem& focus = s.scene.GetFocusSystem();
        ASSERT_TRUE(focus.FocusItem(above, 0));
        // The release of the arrival lights the left arrow; only a further press right moves the
        // light to the right one, hence the second call for that case.
        above->OnInputRight(false, 0.0f);
        if (c.aboveLit == LR::kArrow_Right)
            above->OnInputRight(true, 0.0f);
        ASSERT_EQ(above->GetLitArrow(), c.aboveLit);
        ASSERT_TRUE(focus.FocusItem(below, 0));
        EXPECT_FALSE(below->OnInputDown(true, 0.0f)) << "the press is not the arrival";
        EXPECT_TRUE(below->OnInputDown(false, 0.0f));
        EXPECT_EQ(below->GetLitArrow(), c.expected);
        EXPECT_FALSE(below->OnInputDown(false, 0.0f)) << "only the first release after the arrival";
    }
}

TEST(cIP2_2DLeftRightSelectorTest, ATapReleasedOnTheRightArrowStepsRightAndLetsTheFocusGo)
{
    LRScene s;
    LR* lr = s.Add(10, 0, 0, 4);
    s.Collect();
    ASSERT_TRUE(s.scene.GetFocusSystem().FocusItem(lr, 0));
    lr->PressAt(10.0f, 0.0f);
    EXPECT_EQ(lr->GetLitArrow(), LR::kArrow_Left) << "the middle of the bar is no arrow";
    lr->PressAt(140.0f, 0.0f);
    EXPECT_EQ(lr->GetLitArrow(), LR::kArrow_Right);
    // The release steps by whichever arrow is lit, here from 0 to 1, and then gives up the focus.
    lr->OnRelease();
    EXPECT_EQ(lr->GetNDSDataIndex(), 1);
    EXPECT_FALSE(lr->IsFocused());
    lr->PressAt(-140.0f, 0.0f);
    EXPECT_EQ(lr->GetLitArrow(), LR::kArrow_Left);
}

TEST(cIP2_2DLeftRightSelectorTest, TheArrowPictureSizesTheTouchRectanglesWhateverTheFileHeld)
{
    LRScene s;
    // Built directly and not by the scene, so its settings come from the document alone. Declared
    // after the fixture, it is destroyed before the world it draws in.
    LR lr;
    rapidjson::Document document;
    document.Parse(R"({"general": {"m_Style": "Normal"},
                      "selbox": {"m_TouchDimensionsWidth": 10, "m_OriginalTexWidth": 64}})");
    ASSERT_TRUE(lr.SerialiseIn(document));
    lr.SetRectXYWH(0, 0, 300, 40);
    World::Place(lr);
    ASSERT_TRUE(lr.Prepare());
    // Twice the picture width of 64; the 10 in the document is overridden.
    EXPECT_EQ(lr.GetTouchWidth(), 128.0f);
    const float* left = lr.GetTouchRect(LR::kArrow_Left);
    const float* right = lr.GetTouchRect(LR::kArrow_Right);
    // Rectangles hold their centre, not their edge: the bar's left end at -150 plus half of 128
    // gives -86, and the right one mirrors it at 86.
    EXPECT_EQ(left[0], -86.0f);
    EXPECT_EQ(left[2], 128.0f);
    EXPECT_EQ(left[3], 40.0f);
    EXPECT_EQ(right[0], 86.0f);
    EXPECT_EQ(right[2], 128.0f);

    lr.SetActive(true);
    World::Place(lr);
    s.w.ClearDrawn();
    lr.Render();
    EXPECT_GE(s.w.Drawn().size(), 3u) << "two arrows, the bar and the text";
}

TEST(cIP2_2DLeftRightSelectorTest, AStepHandsTheFieldTheUsersChoiceAndShowsTheNewElement)
{
    LRScene s;
    g_heard.clear();
    s.w.ui.GetNDS().Initialise({&RegisterValues});
    s.w.ui.GetNDS().AddField(kValuesField)->m_bCustom = true;
    LR* lr = s.Add(10, 0, 0, 4);
    lr->GetBinding().m_FieldID = 12002u << 16 | kValuesField;
    EXPECT_TRUE(lr->StepRight());
    EXPECT_TRUE(lr->StepRight());
    ASSERT_EQ(g_heard.size(), 2u);
    EXPECT_EQ(g_heard[0].index, 1);
    EXPECT_TRUE(g_heard[0].run) << "the field takes the choice";
    EXPECT_EQ(g_heard[1].index, 2);
    EXPECT_TRUE(g_heard[1].run);
    EXPECT_STREQ(lr->GetDataText(), "Value 2");
    EXPECT_EQ(*lr->GetDataValuePtr(), 20);
    // The step has already fetched the new text and value, so no data pass is left owing.
    EXPECT_FALSE(lr->IsDataDirty());
    EXPECT_EQ(lr->GetLastStep(), LR::kStep_None);
}

namespace
{
// The scene whose selector the choice field deletes when the user's choice reaches it, as a
// screen's field may rebuild the screen the choice came from.
cIP2_2DScene* g_rebuilt = nullptr;
uint32_t g_doomed = 0;

uint32_t RebuildingField(cNDS_CallbackData* record)
{
    g_heard.push_back(Heard{record->m_Index, record->m_bSet});
    // Only a choice deletes, and only while a test has set g_rebuilt; plain reads leave the scene
    // alone.
    if (record->m_bSet && g_rebuilt != nullptr)
        g_rebuilt->DeleteItem(g_doomed);
    return 1;
}

bool RegisterRebuilding(cIP2_CallbackInterface* callbacks)
{
    return callbacks->RegisterCallback(12002u << 16 | kValuesField,
                                       reinterpret_cast<cIP2_CallbackFunc>(&RebuildingField));
}
} // namespace

TEST(cIP2_2DLeftRightSelectorTest, AFieldThatDeletesTheSelectorOnTheChoiceIsTheLastToTouchIt)
{
    // A tap released on the arrow, the accept on the lit arrow and a plain step.
    for (int way = 0; way < 3; ++way)
    {
        SCOPED_TRACE(way);
        LRScene s;
        g_heard.clear();
        s.w.ui.GetNDS().Initialise({&RegisterRebuilding});
        s.w.ui.GetNDS().AddField(kValuesField)->m_bCustom = true;
        LR* lr = s.Add(10, 0, 0, 4);
        lr->GetBinding().m_FieldID = 12002u << 16 | kValuesField;
        s.Collect();
        ASSERT_TRUE(s.scene.GetFocusSystem().FocusItem(lr, 0));
        g_rebuilt = &s.scene;
        // The ID is copied now because lr dangles once the callback has run; the checks below go
        // through the scene by ID.
        g_doomed = lr->GetFullID();
        if (way == 0)
            lr->OnRelease();
        else if (way == 1)
            EXPECT_TRUE(lr->OnClick(cIP2_2DP::kClick_Press));
        else
            EXPECT_TRUE(lr->StepRight());
        // Cleared before the scene it points at ends with this pass of the loop.
        g_rebuilt = nullptr;
        EXPECT_EQ(s.scene.GetItemByXID(g_doomed), nullptr);
        ASSERT_EQ(g_heard.size(), 1u);
        EXPECT_TRUE(g_heard[0].run);
        // Deleting the focused item must also drop it from the global focus.
        EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), nullptr);
    }
}

TEST(cIP2_2DLeftRightSelectorTest, TheFirstDataPassShowsTheElementAtTheIndexWithoutTakingAChoice)
{
    LRScene s;
    g_heard.clear();
    s.w.ui.GetNDS().Initialise({&RegisterValues});
    s.w.ui.GetNDS().AddField(kValuesField)->m_bCustom = true;
    // Zero elements: the count is left for the field to supply during the data pass.
    LR* lr = s.Add(10, 0, 0, 0);
    lr->GetBinding().m_FieldID = 12002u << 16 | kValuesField;
    ASSERT_STREQ(lr->GetDataText(), "SelectorText");
    lr->SetFlag(cIP2_2DP::kDirty_Data);
    EXPECT_TRUE(lr->UpdateData());
    ASSERT_EQ(g_heard.size(), 2u) << "the field counts its elements, then names the one shown";
    EXPECT_EQ(g_heard.back().index, 0);
    EXPECT_FALSE(g_heard.back().run) << "nobody chose it";
    EXPECT_STREQ(lr->GetDataText(), "Value 0");
    EXPECT_EQ(lr->GetDirty() & cIP2_2DP::kDirty_Data, 0u);
}

TEST(cIP2_2DLeftRightSelectorTest, TheArrowsStandAtTheBarsEndsAndTheTextInsideTheBar)
{
    LRScene s;
    LR* lr = s.Add(10, 0, 0, 4);
    lr->SetText("Medium", 0);
    s.w.ClearDrawn();
    lr->Render();
    const std::vector<const XPrimitive*> drawn = s.w.Drawn();
    ASSERT_GT(drawn.size(), 3u) << "two arrows, the bar, then the text's glyphs";
    // Where a record's quad stands on the screen (the item neither turned nor scaled).
    const auto left = [](const XPrimitive* p) { return p->matrix.m[3][0] + p->x; };
    const auto top = [](const XPrimitive* p) { return p->matrix.m[3][1] + p->y; };
    // A 300 x 40 bar at the origin with arrows 32 wide: their middles 134 either side.
    EXPECT_EQ(left(drawn[0]), -150.0f) << "the left arrow at the left end";
    // Each arrow's middle is 16 in from its end, so the left one covers -150 to -118 and the right
    // one 118 to 150. That leaves 300 - 2 x 32 = 236 for the bar.
    EXPECT_EQ(drawn[0]->width, 32.0f);
    EXPECT_EQ(left(drawn[1]), 118.0f) << "the right arrow at the right end";
    // Mirroring is done by swapping the texture's u coordinates, so both arrows can share one
    // picture.
    EXPECT_GT(drawn[0]->uLeft, drawn[0]->uRight) << "the left one mirrored";
    EXPECT_LT(drawn[1]->uLeft, drawn[1]->uRight);
    EXPECT_EQ(left(drawn[2]), -118.0f) << "the bar between them";
    EXPECT_EQ(drawn[2]->width, 236.0f);
    // Records from the fourth on are glyphs. Y grows upwards and a quad hangs down from its top,
    // so its bottom is top minus height; sideways each glyph keeps 15 units clear of the ends.
    for (size_t i = 3; i < drawn.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_LE(top(drawn[i]), 20.0f) << "a glyph below the bar's top";
        EXPECT_GE(top(drawn[i]) - drawn[i]->height, -20.0f) << "and above its bottom";
        EXPECT_GE(left(drawn[i]), -150.0f + 15.0f);
        EXPECT_LE(left(drawn[i]) + drawn[i]->width, 150.0f - 15.0f);
    }
}
