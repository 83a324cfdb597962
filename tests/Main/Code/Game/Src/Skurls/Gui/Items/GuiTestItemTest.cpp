// The developer menu's entries: opened and closed by the five menu inputs, rows selected by
// index (never past the row table), a leaf's callback closing the menu, the texts and
// background drawn in order, and a list's rows swinging into place.
#include <cmath>

#include "ItemTestKit.h"
#include "Skurls/Gui/GuiEvents.h"
#include "Skurls/Gui/Items/GuiTestItem.h"

namespace
{
using namespace ItemTestKit;
using Gui::TestItemImpl;

// The values run from 40 to 44. They mean something to the menu only because SetUp passes them to
// SetMenuInputs in this same order.
enum Input : int32_t
{
    kUp = 40,
    kDown,
    kLeft,
    kRight,
    kSelect,
};

struct GuiTestItemTest : Items
{
    void SetUp() override
    {
        Items::SetUp();
        // A static setting shared by all entries, so rows added later answer to the same inputs as
        // the menu.
        TestItemImpl::SetMenuInputs(kUp, kDown, kLeft, kRight, kSelect);
        menu = Gui::TypedHandle<TestItemImpl>(new TestItemImpl());
        menu->SetFlags(0x1, 0);
    }
    // The parent keeps the entry, and the pointer returned is only for looking at it. The row
    // index is the entry's place in the layout and is not its child index, which changes when a
    // selected row is brought to the front.
    TestItemImpl* AddRow(TestItemImpl* parent, int32_t row, const char* label = "row")
    {
        auto* entry = new TestItemImpl();
        entry->SetRowIndex(row);
        entry->SetLabel(label);
        parent->AddItem(entry);
        return entry;
    }
    // Sends one completed input of a user to the entry "at", with "item" as the item the event is
    // about. The two differ when a test hands a row's event straight to its parent. The result
    // says whether the event was taken.
    bool Press(TestItemImpl* at, Gui::BaseItemImpl* item, int32_t input, int32_t user = 0)
    {
        Gui::InputEventImpl event(Gui::kEvent_CompletedPositive, item, user, input, 1, 1.0f);
        return at->HandleEvent(&event);
    }
    Gui::TypedHandle<TestItemImpl> menu;
};

TEST_F(GuiTestItemTest, ItIsEnabledFocusableAndItsOwnUserData)
{
    // SetUp sets only 0x1, so these two bits come from the entry's own constructor.
    EXPECT_TRUE(menu->HasAllFlags(0x2 | 0x4));
    EXPECT_EQ(menu->GetUserData(), menu.Get());
    EXPECT_TRUE(menu->IsKindOf(Gui::TypeHash(Gui::kType_ListItemImpl)));
}

TEST_F(GuiTestItemTest, SelectOnAParentOpensItAndSelectsRowOne)
{
    TestItemImpl* a = AddRow(menu.Get(), 0);
    TestItemImpl* b = AddRow(menu.Get(), 1);
    AddRow(menu.Get(), 2);
    // Puts one row in the opposite state, hidden and with 0x40 set, so that the loop below shows
    // opening to set 0x1 and clear 0x40 on each child.
    a->SetFlags(0x40, 0x1);
    EXPECT_TRUE(Press(menu.Get(), menu.Get(), kSelect, 3));
    EXPECT_TRUE(menu->IsOpen());
    // The remembered index is turned into an item before comparing, because selecting moves b from
    // index 1 to the last index, 2.
    EXPECT_EQ(menu->GetItem(menu->GetUserChild(3)), b);
    EXPECT_EQ(menu->GetItem(2), b) << "brought to the front";
    for (Gui::BaseItemImpl* child : *menu.Get())
        EXPECT_TRUE(child->HasAnyFlag(0x1) && !child->HasAnyFlag(0x40));
    EXPECT_FLOAT_EQ(menu->GetSwingAmplitude(), 1.0f);
    // The same input on an open entry closes it again.
    EXPECT_TRUE(Press(menu.Get(), menu.Get(), kSelect, 3));
    EXPECT_FALSE(menu->IsOpen());
    for (Gui::BaseItemImpl* child : *menu.Get())
        EXPECT_FALSE(child->HasAnyFlag(0x1)) << "closed children are hidden";
}

TEST_F(GuiTestItemTest, ClosingAClosedEntryHidesIt)
{
    // This entry has no children and was never opened, so the call does not change its open state,
    // yet it must still hide it.
    TestItemImpl* a = AddRow(menu.Get(), 0);
    a->SetFlags(0x1, 0);
    a->SetOpen(0, false);
    EXPECT_FALSE(a->HasAnyFlag(0x1));
}

bool s_called = false;
bool Note(Gui::BaseItemImpl*, Gui::BaseEventImpl* event)
{
    // True only if the callback was given no event, so the test checks the argument together with
    // the call.
    s_called = event == nullptr;
    return true;
}

TEST_F(GuiTestItemTest, ALeafsCallbackRunsAndClosesEveryTestAncestor)
{
    TestItemImpl* sub = AddRow(menu.Get(), 1);
    TestItemImpl* leaf = AddRow(sub, 1);
    menu->SetOpen(0, true);
    sub->SetOpen(0, true);
    ASSERT_TRUE(sub->IsOpen());
    s_called = false;
    // The press counts as handled even without a callback, but it leaves the menu as it was.
    EXPECT_TRUE(Press(leaf, leaf, kSelect));
    EXPECT_FALSE(s_called);
    EXPECT_TRUE(sub->IsOpen()) << "a leaf without a callback does nothing";
    EXPECT_TRUE(leaf->HasAnyFlag(0x1));
    leaf->SetCallback(Note);
    // With a callback set, the same press runs it and then closes both levels above. The leaf is
    // hidden because its parent closed.
    EXPECT_TRUE(Press(leaf, leaf, kSelect));
    EXPECT_TRUE(s_called);
    EXPECT_FALSE(sub->IsOpen());
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(leaf->HasAnyFlag(0x1));
}

TEST_F(GuiTestItemTest, TheArrowsMoveInAListAndInABar)
{
    TestItemImpl* rows[3];
    for (int32_t i = 0; i < 3; ++i)
        rows[i] = AddRow(menu.Get(), i);
    // Gives the last row a child, so that it is an entry that can be opened.
    AddRow(rows[2], 1);
    menu->SetOpen(0, true);
    // Each arrow reaches the row's parent from the row, as the tree passes it up.
    EXPECT_TRUE(Press(rows[1], rows[1], kDown));
    EXPECT_EQ(menu->GetItem(menu->GetUserChild(0)), rows[2]);
    // Opening selects row 1 and down moved that to row 2; up now takes it back to row 1.
    EXPECT_TRUE(Press(rows[2], rows[2], kUp));
    EXPECT_EQ(menu->GetItem(menu->GetUserChild(0)), rows[1]);
    EXPECT_TRUE(Press(rows[2], rows[2], kRight));
    EXPECT_TRUE(rows[2]->IsOpen());
    // In a list, left closes the menu that holds the row, while right opened the row itself.
    EXPECT_TRUE(Press(rows[2], rows[2], kLeft));
    EXPECT_FALSE(menu->IsOpen());
    // As a bar the axes swap: left and right move between the rows and down opens one. Opening
    // again selects row 1, the starting point for the presses below.
    menu->SetFlags(TestItemImpl::kFlag_OpensBar, 0);
    menu->SetOpen(0, true);
    // The press is taken, so it goes no further, but the selection stays where it was.
    EXPECT_TRUE(Press(menu.Get(), rows[1], kUp));
    EXPECT_EQ(menu->GetItem(menu->GetUserChild(0)), rows[1]) << "up is ignored in a bar";
    EXPECT_TRUE(Press(menu.Get(), rows[1], kRight));
    EXPECT_EQ(menu->GetItem(menu->GetUserChild(0)), rows[2]);
    EXPECT_TRUE(Press(menu.Get(), rows[2], kLeft));
    EXPECT_EQ(menu->GetItem(menu->GetUserChild(0)), rows[1]);
    EXPECT_TRUE(Press(menu.Get(), rows[2], kDown));
    EXPECT_TRUE(rows[2]->IsOpen());
}

TEST_F(GuiTestItemTest, RowsOutsideTheTableAreNotLaidOutAndSelectingAMissingRowDoesNothing)
{
    TestItemImpl* in = AddRow(menu.Get(), 1);
    // One row just below the table, one just past its end and one far away. Their index must be
    // checked before it is used to look anything up.
    TestItemImpl* below = AddRow(menu.Get(), -1);
    TestItemImpl* past = AddRow(menu.Get(), 64);
    TestItemImpl* far = AddRow(menu.Get(), 1000000);
    menu->SetOpen(0, true);
    menu->Render(0, Gui::Affine2D::Identity());
    Gui::Vector2 size;
    // Asking for the size also lays out the rows. Those outside the table must keep the zero
    // offset they were added with.
    menu->GetSize(&size);
    EXPECT_FLOAT_EQ(in->GetHeight(), 19.0f) << "the row in the table is laid out";
    for (TestItemImpl* outside : {below, past, far})
    {
        const int32_t index = menu->IndexOf(outside);
        EXPECT_FLOAT_EQ(menu->GetItemTransform(index).tx, 0.0f);
        EXPECT_FLOAT_EQ(menu->GetItemTransform(index).ty, 0.0f);
    }
    // Rows 7 and 63 have no entry here and -1000 is no row at all, so user 5 must keep the same
    // child through all three calls.
    const int32_t before = menu->GetUserChild(5);
    menu->SelectRow(5, 7);
    menu->SelectRow(5, 63);
    menu->SelectRow(5, -1000);
    EXPECT_EQ(menu->GetUserChild(5), before);
}

TEST_F(GuiTestItemTest, RenderDrawsTheBackgroundAndBothTextsInOrderThenTheRows)
{
    menu->SetLabel("Sound");
    menu->SetValue("On");
    menu->SetSize({120.0f, 19.0f});
    AddRow(menu.Get(), 1);
    menu->SetOpen(0, true);
    // The background takes 10, the label 11 and the value 12, so the rows start at 13, and the one
    // row must raise the result above that.
    EXPECT_GT(menu->Render(10, Gui::Affine2D::Identity()), 13);
    const auto sprites = rec.Of("sprite");
    const auto texts = rec.Of("text");
    ASSERT_GE(sprites.size(), 1u);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(sprites[0]->name, "WhiteSquare");
    EXPECT_EQ(sprites[0]->draws.at(0).order, 10);
    EXPECT_TRUE(Same(sprites[0]->colour, Rgba(64, 64, 128, 255))) << "open";
    EXPECT_EQ(texts[0]->name, "Font");
    EXPECT_EQ(texts[0]->text, "Sound");
    EXPECT_EQ(texts[0]->alignment, 4u);
    EXPECT_EQ(texts[1]->text, "On");
    EXPECT_EQ(texts[1]->alignment, 8u);
    EXPECT_EQ(texts[0]->draws.at(0).order, 11);
    EXPECT_EQ(texts[1]->draws.at(0).order, 12);
    // The entry is 120 wide, so its edges are at -60 and 60. Both texts are placed 2 inside them,
    // the label on the left and the value on the right.
    EXPECT_FLOAT_EQ(DrawableRecorder::DrawnCentre(texts[0]->draws[0].transform).x, -58.0f);
    EXPECT_FLOAT_EQ(DrawableRecorder::DrawnCentre(texts[1]->draws[0].transform).x, 58.0f);
    EXPECT_FLOAT_EQ(texts[0]->glyphDepth, 15.0f);
    EXPECT_FLOAT_EQ(texts[0]->glyphAcross, 15.0f * Gui::GetCurrentLayer()->transform.FirstRowLength());
    EXPECT_TRUE(Same(texts[0]->colour, Rgba(160, 160, 196, 255)));
    Gui::UserEventImpl focus(Gui::kEvent_FocusGained, menu.Get(), 0);
    // The colour changes on the shown text at once, with no render in between.
    EXPECT_TRUE(menu->HandleEvent(&focus));
    EXPECT_TRUE(Same(texts[0]->colour, Rgba(255, 255, 255, 255)));
    // The name alone picks the root's colour, even though the entry is still open and had the open
    // colour before.
    menu->SetName(Gui::Hash("GuiTest"));
    menu->Render(10, Gui::Affine2D::Identity());
    EXPECT_TRUE(Same(sprites[0]->colour, Rgba(0, 128, 128, 255))) << "the root entry keeps its colour";
    // Hiding and drawing once more gives up the background and both texts. The recorder's entries
    // remain, so they can still be asked.
    menu->SetFlags(0, 0x1);
    menu->Render(10, Gui::Affine2D::Identity());
    EXPECT_FALSE(sprites[0]->alive);
    EXPECT_FALSE(texts[0]->alive);
    EXPECT_FALSE(menu->HasTexts());
}

// A leaf's callback shows a switched value on its drawn entry: the new texts reach the shown
// instances, and the entry's size follows their widths.
TEST_F(GuiTestItemTest, ALabelOrValueSetOnADrawnEntryIsShown)
{
    menu->SetLabel("Sound");
    menu->SetValue("On");
    menu->Render(0, Gui::Affine2D::Identity());
    const auto texts = rec.Of("text");
    ASSERT_EQ(texts.size(), 2u);
    menu->SetValue("Off");
    menu->SetLabel("Music");
    menu->Render(0, Gui::Affine2D::Identity());
    EXPECT_EQ(rec.Of("text").size(), 2u) << "the same instances";
    EXPECT_EQ(texts[0]->text, "Music");
    EXPECT_EQ(texts[1]->text, "Off");
    Gui::Vector2 size;
    menu->GetSize(&size);
    // "Music" and "Off" have 5 + 3 = 8 characters at half of 15 each, which makes 60, and 20 more
    // gives 80.
    EXPECT_FLOAT_EQ(size.x, (5 + 3) * 0.5f * 15.0f + 20.0f);
}

TEST_F(GuiTestItemTest, ThreeRowsSwingTheFirstTurnedByOneAndAHalfSinesAndAThirdLeftAfterFortyFour)
{
    for (int32_t i = 0; i < 3; ++i)
        AddRow(menu.Get(), i, "entry");
    menu->SetOpen(0, true);
    menu->Render(0, Gui::Affine2D::Identity());
    // The first layout has phase 0: no turn; the second turns the first row by 1.5 sin(10 deg).
    Gui::Vector2 size;
    menu->GetSize(&size);
    // Read between the two layouts: a layout uses the current phase and amplitude and then
    // advances them. The second layout therefore turns the row by just these values, a phase of 10
    // degrees and an amplitude of 0.975, or about 0.254 degrees.
    const float phase = menu->GetSwingPhase();
    const float amplitude = menu->GetSwingAmplitude();
    menu->GetSize(&size);
    // Looks the row up by its row index, since opening brought row 1 to the front and child
    // indices no longer follow the rows.
    const int32_t first = [&] {
        for (int32_t i = 0; i < menu->GetItemCount(); ++i)
            if (static_cast<TestItemImpl*>(menu->GetItem(i))->GetRowIndex() == 0)
                return i;
        return -1;
    }();
    ASSERT_NE(first, -1);
    EXPECT_NEAR(menu->GetItemTransform(first).GetAngle(), 1.5f * std::sin(phase) * amplitude, 1e-4f);
    EXPECT_NEAR(menu->GetItemTransform(first).GetAngle(), 1.5f * std::sin(0.17453294f) * 0.975f, 1e-4f);
    EXPECT_FLOAT_EQ(static_cast<TestItemImpl*>(menu->GetItem(first))->GetHeight(), 19.0f);
    // Each layout adds 10 degrees to the phase, so this stops after 44 of them. The small slack
    // keeps rounding in the sum from causing a 45th, which would bring the amplitude from about
    // 0.328 to 0.320 and fail the first check below.
    while (menu->GetSwingPhase() < 44 * 0.17453294f - 1e-3f)
        menu->GetSize(&size);
    EXPECT_NEAR(menu->GetSwingAmplitude(), std::pow(0.975f, 44.0f), 1e-4f);
    EXPECT_NEAR(menu->GetSwingAmplitude(), 1.0f / 3.0f, 0.01f);
}
} // namespace
