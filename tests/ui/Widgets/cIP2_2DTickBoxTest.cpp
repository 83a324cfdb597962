// The tick box: what a new one is, its keys, the click that toggles unless the lock refuses
// (and ends when the lock's callback deletes the box), the mark and title it draws and where
// the title goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Flow/cIP2_CallbackInterface.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_Style.h"
#include "ui/Widgets/ButtonTestKit.h"
#include "ui/Widgets/WidgetCallbackKit.h"
#include "ui/Widgets/cIP2_2DTickBox.h"

namespace
{
using Box = cIP2_2DTickBox;
using ButtonTestKit::World;

// A failed ASSERT returns from this helper only: the test is marked as failed but carries on with
// a box that may be half read.
void Read(Box& box, const char* json)
{
    rapidjson::Document document;
    document.Parse(json);
    ASSERT_FALSE(document.HasParseError());
    ASSERT_TRUE(box.SerialiseIn(document));
}

// What Lock answers next. The box compares it with the value given to SetLockedState: with a state
// of 1, an answer of 1 leaves it unlocked and 0 locks it.
uint32_t g_lockAnswer = 0;
uint32_t Lock(uint32_t, cIP2_2DP*)
{
    return g_lockAnswer;
}

// The three states, the title shown in those named.
cIP2_Style* AddBoxStyle(World& w, bool tickedTitle, bool untickedTitle)
{
    // The flag after each 1.0 is that state's show title. The style is called "Normal" because
    // Styled asks for that name, so this has to run before Styled.
    return w.AddStyle(Box::kType, "Normal",
                      {{"Unticked", 1.0f, untickedTitle}, {"Ticked", 1.0f, tickedTitle}, {"Focused", 1.0f}}, 32, 32);
}

void Styled(Box& box)
{
    box.SetStyle("Normal");
    // The name alone does not fetch the style. The dirty flag makes the update in Place look it
    // up, so Place comes last.
    box.SetFlag(cIP2_2DP::kDirty_Style);
    box.SetRectXYWH(0, 0, 32, 32);
    World::Place(box);
}

std::vector<std::string> Sounds(const std::vector<cIP2_Drawn>& drawn)
{
    // Keeps the names in the order they were played, so a test can compare both which sounds came
    // and how many.
    std::vector<std::string> out;
    for (const cIP2_Drawn& d : drawn)
        if (d.kind == cIP2_Drawn::kSound)
            out.push_back(d.text);
    return out;
}
} // namespace

TEST(cIP2_2DTickBoxTest, ANewBoxIsTickedTitledAndAlwaysFocusableAndTheSceneMakesIt)
{
    World w;
    cIP2_2DScene scene;
    scene.Initialise(0);
    auto* box = dynamic_cast<Box*>(scene.CreateItem(Box::kType, 5, 0));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTicked());
    EXPECT_EQ(*box->GetDataValuePtr(), 1);
    EXPECT_EQ(box->GetTitle(), "Tick Box");
    EXPECT_EQ(box->GetTitlePos(), Box::kTitle_Right);
    EXPECT_TRUE(box->IsAlwaysFocusable());
    EXPECT_GT(box->GetTitleWidth(), 0.0f) << "measured in the default font";
    // Unticked first, because a new box is already ticked and a Reset that did nothing would
    // otherwise pass.
    box->SetDataValue(0);
    box->Reset();
    EXPECT_TRUE(box->IsTicked()) << "a reset box is ticked again";
}

TEST(cIP2_2DTickBoxTest, KeysMissingFromTheFileReadAsZeroAndAnEmptyStyleIsNormal)
{
    World w;
    Box box;
    // The title position and the alpha are left out on purpose. A new box has its title on the
    // right, so reading 0 shows that a missing key overwrites the default instead of keeping it.
    Read(box, R"({"general": {"m_Style": 3}, "tickbox": {"m_FontID": 5, "m_Title": "Sound", "m_TextColourR": 0.5,
                 "m_TextColourG": 1, "m_TextColourB": 0.25}})");
    EXPECT_EQ(box.GetTitle(), "Sound");
    EXPECT_EQ(box.GetTextColour()[0], 0.5f);
    EXPECT_EQ(box.GetTextColour()[1], 1.0f);
    EXPECT_EQ(box.GetTextColour()[3], 0.0f) << "no alpha key: an invisible title";
    EXPECT_EQ(box.GetTitlePos(), 0) << "left of the box";
    EXPECT_EQ(box.GetFontID(), w.font.GetFull()) << "an index below 1000 takes the default font";
    EXPECT_STREQ(box.GetStyle().GetString(), "Normal");
    EXPECT_NE(box.GetDirty() & cIP2_2DP::kDirty_Style, 0u);

    Json::Value out;
    ASSERT_TRUE(box.SerialiseOut(out));
    // A second box starts with the title "Tick Box", so finding "Sound" in it proves that the
    // value went out through SerialiseOut and came back.
    Box again;
    rapidjson::Document document;
    const std::string text = out.toStyledString();
    document.Parse(text.c_str());
    ASSERT_TRUE(again.SerialiseIn(document));
    EXPECT_EQ(again.GetTitle(), "Sound");
    EXPECT_EQ(again.GetTextColour()[2], 0.25f);
    EXPECT_EQ(again.GetTitlePos(), 0);
}

TEST(cIP2_2DTickBoxTest, AClickTogglesUnlessTheLockRefusesYetTheSoundAlwaysPlays)
{
    struct Case
    {
        uint32_t answer; // the lock callback's, with an unlocked answer of 1
        bool toggles;
    };
    // The box starts ticked. With an answer of 1 the release unticks it and marks its data dirty;
    // with 0 it stays ticked and clean, yet the click is still accepted and heard.
    for (const Case c : {Case{1, true}, Case{0, false}})
    {
        SCOPED_TRACE(c.answer);
        World w;
        AddBoxStyle(w, true, true);
        Box box;
        Styled(box);
        box.Render();
        box.SetLockedState(1);
        box.SetLockedCallbackID(WidgetCallbackKit::Add(w.ui, WidgetCallbackKit::kActivator, 7, &Lock));
        g_lockAnswer = c.answer;
        std::vector<cIP2_Drawn> drawn;
        cIP2_2DP::SetRecorder(&drawn);
        EXPECT_TRUE(box.OnClick(cIP2_2DP::kClick_Press));
        EXPECT_TRUE(box.IsTicked()) << "a press toggles nothing";
        EXPECT_TRUE(box.OnClick(0));
        cIP2_2DP::SetRecorder(nullptr);
        // The list covers both the press and the release, so the single entry shows that the two
        // phases together play the sound once.
        EXPECT_EQ(Sounds(drawn), std::vector<std::string>{"Click"}) << "the style's select sound";
        EXPECT_EQ(box.IsTicked(), !c.toggles);
        EXPECT_EQ(box.IsDataDirty(), c.toggles);
        EXPECT_EQ(box.IsLockedNow(), !c.toggles);
    }
}

TEST(cIP2_2DTickBoxTest, TheTitleFollowsTheShowTitleOfTheCurrentValuesState)
{
    struct Case
    {
        bool tickedTitle, untickedTitle;
        int32_t value;
        bool shown;
    };
    // The value selects the state: 1 reads Ticked and 0 reads Unticked. In the first row only
    // Unticked shows a title while the value is 1, so just the box and its mark are drawn.
    for (const Case c : {Case{false, true, 1, false}, Case{false, true, 0, true}, Case{true, false, 1, true},
                         Case{true, false, 0, false}})
    {
        SCOPED_TRACE(testing::Message() << c.tickedTitle << c.untickedTitle << c.value);
        World w;
        AddBoxStyle(w, c.tickedTitle, c.untickedTitle);
        Box box;
        box.SetDataValue(c.value);
        Styled(box);
        // Drops whatever was drawn during the setup, because the checks count the primitives of
        // this one Render.
        w.ClearDrawn();
        box.Render();
        const size_t quads = c.value == 1 ? 2u : 1u; // the box, and the mark while ticked
        if (c.shown)
            EXPECT_GT(w.Drawn().size(), quads) << "the title's glyphs follow";
        else
            EXPECT_EQ(w.Drawn().size(), quads);
    }
}

TEST(cIP2_2DTickBoxTest, TheTitleGoesRightAboveBelowOrLeftOfTheBox)
{
    struct Case
    {
        int32_t pos;
        float x, y;
        int32_t alignment;
    };
    // A 40 x 20 box centred at (100, 50) in a font 16 high.
    for (const Case c : {Case{1, 130.0f, 45.0f, 0}, Case{2, 100.0f, 70.0f, 1}, Case{3, 100.0f, 14.0f, 1},
                         Case{0, 70.0f, 45.0f, 2}, Case{7, 70.0f, 45.0f, 2}})
    {
        SCOPED_TRACE(c.pos);
        const Box::TitlePlace place = Box::PlaceTitle(c.pos, 100.0f, 50.0f, 40.0f, 20.0f, 16.0f);
        EXPECT_EQ(place.x, c.x);
        EXPECT_EQ(place.y, c.y);
        EXPECT_EQ(place.alignment, c.alignment);
    }
}

TEST(cIP2_2DTickBoxTest, ALockedTickedBoxKeepsItsMarkAndAsksForItsStyleOnce)
{
    World w;
    // No title in either state, so a ticked box draws exactly two primitives, and AddBoxStyle
    // names no separate state for a locked box.
    AddBoxStyle(w, false, false);
    Box box;
    box.SetLockedState(1);
    box.SetLockedCallbackID(WidgetCallbackKit::Add(w.ui, WidgetCallbackKit::kActivator, 7, &Lock));
    g_lockAnswer = 0;
    Styled(box);
    ASSERT_TRUE(box.IsLockedNow());
    // The second frame shows that the mark stays and that drawing a locked box does not flag the
    // style for another lookup. The one lookup counted at the end was made by the update in
    // Styled.
    for (int frame = 0; frame < 2; ++frame)
    {
        SCOPED_TRACE(frame);
        w.ClearDrawn();
        box.Render();
        const std::vector<const XPrimitive*> drawn = w.Drawn();
        ASSERT_EQ(drawn.size(), 2u) << "the box and its mark";
        EXPECT_EQ(drawn[1]->key, box.GetLayer() + 1) << "the mark above the box";
        EXPECT_EQ(box.GetDirty() & cIP2_2DP::kDirty_Style, 0u);
    }
    EXPECT_EQ(box.GetStyleLookups(), 1u);
}

namespace
{
// Null switches the deletion off. Tests clear it right after the call under test, as the scene it
// points at is a local of theirs.
cIP2_2DScene* g_deletingScene = nullptr;
uint32_t g_deletedBox = 0;
uint32_t DeletingLock(uint32_t, cIP2_2DP*)
{
    if (g_deletingScene != nullptr)
        g_deletingScene->DeleteItem(g_deletedBox);
    // The answer reaches a caller whose item may already be gone, so the box must not compare it
    // with its own lock state before checking that it still exists.
    return 1;
}
} // namespace

// A lock callback that ends the box's page deletes the box while its click asks it: the click
// ends there (ASan: nothing of the box is read or written after the call).
TEST(cIP2_2DTickBoxTest, AClickWhoseLockCallbackDeletesTheBoxEndsWithTheCallback)
{
    World w;
    cIP2_2DScene scene;
    scene.Initialise(0);
    auto* box = dynamic_cast<Box*>(scene.CreateItem(Box::kType, 5, 0));
    ASSERT_NE(box, nullptr);
    box->SetLockedCallbackID(WidgetCallbackKit::Add(w.ui, WidgetCallbackKit::kActivator, 8, &DeletingLock));
    g_deletingScene = &scene;
    g_deletedBox = box->GetFullID();
    // The click counts as handled even though the box was deleted on the way. From here on the
    // pointer is dead, and the lookup uses the ID saved before.
    EXPECT_TRUE(box->OnClick(0));
    g_deletingScene = nullptr;
    EXPECT_EQ(cIP2_2DScene::FindItem(&scene, g_deletedBox), nullptr);
}

namespace {
// The box's value field: the value a click wrote back, and a screen rebuilt on it that deletes
// the box.
constexpr uint32_t kValueField = 9994;
cIP2_2DScene* g_rebuilt = nullptr;
uint32_t g_doomed = 0;
std::vector<int32_t> g_written;

uint32_t ValueField(cNDS_CallbackData* record)
{
    // A pull is answered without recording or deleting anything, so g_written holds sets only.
    if (!record->m_bSet)
        return 1;
    const int32_t* value = record->m_pItem != nullptr ? record->m_pItem->GetDataValuePtr() : nullptr;
    // The value is copied out before DeleteItem below, which may free the item that the pointer
    // leads into. A set that brings no value is recorded as -1, which neither tick state uses.
    g_written.push_back(value != nullptr ? *value : -1);
    record->m_Value = value != nullptr ? *value : 0;
    if (g_rebuilt != nullptr)
        g_rebuilt->DeleteItem(g_doomed);
    return 1;
}

bool RegisterValue(cIP2_CallbackInterface* callbacks)
{
    // The shift binds tighter than the or, so this is (12002 << 16) | 9994 = 786573066, the same
    // ID the test writes into the box's binding.
    return callbacks->RegisterCallback(12002u << 16 | kValueField, reinterpret_cast<cIP2_CallbackFunc>(&ValueField));
}
} // namespace

TEST(cIP2_2DTickBoxTest, AFieldThatDeletesTheBoxOnTheValueItWasGivenIsTheLastToTouchIt)
{
    World w;
    w.ui.GetNDS().Initialise({&RegisterValue});
    w.ui.GetNDS().AddField(kValueField);
    cIP2_2DScene scene;
    scene.Initialise(0);
    auto* box = static_cast<Box*>(scene.CreateItem(Box::kType, 5, 0));
    box->GetBinding().m_FieldID = 12002u << 16 | kValueField;
    g_written.clear();
    g_rebuilt = &scene;
    g_doomed = box->GetFullID();
    // A new box holds 1, so the click turns it to 0 and hands that to the field, which then
    // deletes the box. The list must be exactly {0}: one set, made with the new value.
    EXPECT_TRUE(box->OnClick(0));
    g_rebuilt = nullptr;
    EXPECT_EQ(scene.GetItemByXID(g_doomed), nullptr);
    EXPECT_EQ(g_written, std::vector<int32_t>{0}) << "the field was given the unticked value";
}

// The frame's update asks the lock too: a lock callback there that ends the box's page deletes
// the box, or the frame holding it, while the scene walks the frame's children (ASan: the walk
// goes on without reading either, and a sibling after the box is still updated).
TEST(cIP2_2DTickBoxTest, AFrameUpdateWhoseLockCallbackDeletesTheBoxOrItsFrameGoesOn)
{
    for (const bool frame : {false, true})
    {
        SCOPED_TRACE(frame ? "the frame" : "the box");
        World w;
        cIP2_2DScene scene;
        scene.Initialise(0);
        // The holder is a tick box as well; it serves as the frame only because the next two items
        // name it as their parent.
        cIP2_2DP* holder = scene.CreateItem(Box::kType, 4, 0);
        auto* box = dynamic_cast<Box*>(scene.CreateItem(Box::kType, 5, holder->GetFullID()));
        cIP2_2DP* after = scene.CreateItem(Box::kType, 6, holder->GetFullID());
        cIP2_2DP* next = scene.CreateItem(Box::kType, 7, 0);
        ASSERT_NE(box, nullptr);
        // Saved up front because in the second round this item is deleted along with its holder,
        // and its pointer can no longer be asked.
        const uint32_t afterId = after->GetFullID();
        box->SetLockedCallbackID(WidgetCallbackKit::Add(w.ui, WidgetCallbackKit::kActivator, 8, &DeletingLock));
        g_deletingScene = &scene;
        g_deletedBox = frame ? holder->GetFullID() : box->GetFullID();
        // The position flag serves as a trace: an item's update clears it, so a cleared flag
        // afterwards shows that the walk reached that item.
        after->SetFlag(cIP2_2DP::kDirty_Position);
        next->SetFlag(cIP2_2DP::kDirty_Position);
        scene.Update(1.0f, 0.0);
        g_deletingScene = nullptr;
        EXPECT_EQ(cIP2_2DScene::FindItem(&scene, g_deletedBox), nullptr);
        if (!frame)
            EXPECT_EQ(after->GetDirty() & cIP2_2DP::kDirty_Position, 0u) << "the sibling after it";
        else
            EXPECT_EQ(cIP2_2DScene::FindItem(&scene, afterId), nullptr) << "gone with its frame";
        // Checked in both rounds: this item hangs at the root, so it outlives even the holder's
        // deletion, and the walk over the root items has to go on to it.
        EXPECT_EQ(next->GetDirty() & cIP2_2DP::kDirty_Position, 0u) << "the next root item";
    }
}
