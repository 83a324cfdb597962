// The weapon panel: its re-anchoring to wide screens, its layout, the slide and the fling,
// selection by pad and pointer, scrolling by drag, its cells and selection by ID, the hooks it
// calls as it opens, selects, confirms and closes, when the match lets it be used, its file
// keys and what it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>
#include <rapidjson/document.h>

#include "XMath/XMatrix4.h"
#include "XRender/primitives/XPrimitive.h"
#include "ui/FontTestKit.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_Style.h"
#include "ui/Items/cIP2_StyleGuide.h"
#include "ui/UiTextureKit.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"
#include "ui/WeaponPanelFakeLink.h"

namespace
{
using Panel = cIP2_2DWeaponPanel;

// The low half is equip + 1, so that equip 0 still gives an ID with two non-zero halves: Id(0)
// ends in 1 and Id(12) in 13. A zero half would make the cell empty.
uint32_t Id(uint32_t equip)
{
    return (7028u << 16) | (equip + 1);
}

// What the hooks were told, in order: "fill", "select", "confirm", "opened v", "closed v".
std::vector<std::string> g_heard;
// What the Fill hook returns: 0 is a failed fill, which leaves the panel's data dirty, and 1 a
// finished one.
int32_t g_fillAnswer = 1;
// What the Confirm hook returns: 0 refuses the choice and the panel stays open, 1 accepts it and
// the panel closes.
int32_t g_confirmAnswer = 1;

// The hooks are plain function pointers with no state of their own, so what they hear and answer
// goes through the globals above.
int32_t Fill(Panel&)
{
    g_heard.push_back("fill");
    return g_fillAnswer;
}
void Selected(Panel&)
{
    g_heard.push_back("select");
}
int32_t Confirm(Panel&)
{
    g_heard.push_back("confirm");
    return g_confirmAnswer;
}
void Opened(Panel&, int32_t value)
{
    g_heard.push_back("opened " + std::to_string(value));
}
void Closed(Panel&, int32_t value)
{
    g_heard.push_back("closed " + std::to_string(value));
}

// The hooks of the test installed while it runs; those there before come back after it.
struct TestHooks
{
    // The hooks in place are copied before new ones are set, so the destructor can put them back.
    // Log and answers are reset here, so no test sees those of another.
    explicit TestHooks(bool install = true) : before(Panel::GetHooks())
    {
        g_heard.clear();
        g_fillAnswer = g_confirmAnswer = 1;
        Panel::Hooks hooks;
        // Without install the empty Hooks value is still set below, so the panel runs with no
        // hooks at all rather than with those that were there before.
        if (install)
            hooks = Panel::Hooks{&Fill, &Selected, &Confirm, &Opened, &Closed};
        Panel::SetHooks(hooks);
    }
    ~TestHooks() { Panel::SetHooks(before); }
    Panel::Hooks before;
};

// A running UI on a 16:9 screen, the game's link saying the panel may be used, and a panel of
// 735 x 640 at (400, 0): its grid is 600 x 500, its pitch 100 and it scrolls by up to 400.
struct PanelWorld
{
    // The link is declared before the object that installs it and so outlives it; the panel is
    // declared last and is the first member to go.
    explicit PanelWorld(bool hooks = true) : hooked(hooks), installed(&link)
    {
        // Mode 2 is the running UI, in which the panel slides; mode 0 is the editor, in which it
        // stays put and draws outlines.
        ui.GetClock().SetPlayMode(2);
        ui.SetViewport(0.0f, 0.0f, 1920.0f, 1080.0f);
        cIP2_2DP::SetRecorder(&recorded);
        // Reset brings in the default sizes, the rectangle comes next, and only then does
        // ResetForMatch take the home position from it. A 1920 wide viewport adds nothing, so home
        // stays at x 400.
        panel.Reset();
        panel.SetRectXYWH(400.0f, 0.0f, 735.0f, 640.0f);
        panel.ResetForMatch();
        Frame(0.0f);
        // With the default margins the grid is 735 - 100 (button) - 25 - 10 = 600 wide and 640 -
        // 100 - 40 = 500 high. Five rows give the pitch of 100, and ten columns need 1000, so 400
        // is left to scroll.
        panel.DoLayout();
    }
    // The recorder points at a member of this object, so it is taken away before that member is
    // destroyed.
    ~PanelWorld() { cIP2_2DP::SetRecorder(nullptr); }

    void Frame(float step)
    {
        // One update of the panel with the given step; a step of 0 updates it without moving the
        // slide on.
        panel.Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, true, 0.0, step);
    }
    // Opened and slid all the way out.
    void OpenFully()
    {
        // Open empties the cells, so a test fills them after this call. On a panel already opening
        // or open the call is refused, and the loop only finishes the slide.
        panel.Open(0);
        for (int frame = 0; frame < 200 && panel.GetState() != Panel::kState_Open; ++frame)
            Frame(1.0f);
        // A failed assertion here ends this helper only; the calling test goes on. The limit of
        // 200 frames turns a slide that never ends into this failure.
        ASSERT_EQ(panel.GetState(), Panel::kState_Open);
    }
    std::vector<std::string> Sounds() const
    {
        // Keeps only the sounds from the recorded items, in the order they were played.
        std::vector<std::string> sounds;
        for (const cIP2_Drawn& d : recorded)
            if (d.kind == cIP2_Drawn::kSound)
                sounds.push_back(d.text);
        return sounds;
    }

    cIP2_2DSystem ui;
    TestHooks hooked;
    FakeGameLink link;
    InstalledLink installed;
    std::vector<cIP2_Drawn> recorded;
    Panel panel;
};
} // namespace

TEST(cIP2_2DWeaponPanelTest, AWideScreenMovesThePanelRightByHalfWhatItAddsBeyond1920)
{
    // Half of what lies beyond 1920 is added: (2338.56 - 1920) / 2 = 209.28 and (2436 - 1920) / 2
    // = 258. A narrower screen gives no negative move.
    const struct
    {
        const char* what;
        float width, height, moved;
    } screens[] = {
        {"a 2436 x 1125 display, as the UI measures it", 2338.56f, 1080.0f, 209.28f},
        {"a screen size 2436 wide", 2436.0f, 1125.0f, 258.0f},
        {"16:9", 1920.0f, 1080.0f, 0.0f},
        {"narrower than 16:9", 1440.0f, 1080.0f, 0.0f},
    };
    for (const auto& s : screens)
    {
        SCOPED_TRACE(s.what);
        PanelWorld world;
        // The world was built on a 1920 screen and its panel has not moved, so this second reset
        // measures the new width from x 400.
        world.ui.SetViewport(0.0f, 0.0f, s.width, s.height);
        world.panel.ResetForMatch();
        EXPECT_NEAR(world.panel.GetX(), 400.0f + s.moved, 1e-3f);
        // The moved place becomes the home to which the panel closes, not the place it had before.
        EXPECT_EQ(world.panel.GetHome()[0], world.panel.GetX());
        EXPECT_EQ(world.panel.GetState(), Panel::kState_Closed);
        EXPECT_NE(world.panel.GetDirty() & Panel::kDirty_Style, 0u) << "styled again";
    }
}

TEST(cIP2_2DWeaponPanelTest, TheLayoutSizesTheCellsFromTheGridsHeight)
{
    // The pitch is the grid's height over five rows, 500 / 5 = 100 and 250 / 5 = 50, but it stops
    // at 150 where 1000 / 5 would give 200. A cell takes 0.85 of the pitch.
    const struct
    {
        float height, pitch, size;
    } grids[] = {{500.0f, 100.0f, 85.0f}, {1000.0f, 150.0f, 127.5f}, {250.0f, 50.0f, 42.5f}};
    for (const auto& g : grids)
    {
        PanelWorld world;
        // The top and bottom margins take 100 + 40 from the panel's height, so 140 is added to
        // arrive at the wanted grid height.
        world.panel.SetHeight(g.height + 140.0f);
        world.panel.DoLayout();
        EXPECT_EQ(world.panel.GetGridRect().h, g.height);
        EXPECT_FLOAT_EQ(world.panel.GetPitch(), g.pitch) << g.height;
        EXPECT_FLOAT_EQ(world.panel.GetCellSize(), g.size) << g.height;
        // The last column's centre in grid coordinates; for the 500 high grid it is 42.5 + 9 * 100
        // = 942.5, well beyond the 600 in view.
        EXPECT_FLOAT_EQ(world.panel.GetCell(4, 9).GetX(), g.size / 2.0f + 9.0f * g.pitch);
    }
    PanelWorld world;
    const Panel& p = world.panel;
    // Rectangles hold a centre and a size, relative to the panel's centre. The panel's left edge
    // is at -367.5, so a button 100 wide is centred at -317.5.
    EXPECT_EQ(p.GetOpenButtonRect(), (cIP2_Rect{-317.5f, 0.0f, 100.0f, 200.0f}));
    // The back panel takes what the button leaves, 735 - 100 = 635, which moves its centre right
    // by half the button's width.
    EXPECT_EQ(p.GetBackPanelRect(), (cIP2_Rect{50.0f, 0.0f, 635.0f, 640.0f}));
    // It starts at the grid's left edge, -367.5 + 100 + 25 = -242.5, and its 585 reach to the
    // right edge of the sixth cell: 5 * 100 + 85.
    EXPECT_EQ(p.GetNamePanelRect(), (cIP2_Rect{-242.5f + 292.5f, 320.0f - 32.5f - 20.0f, 585.0f, 65.0f}));
    // The centre comes out at x 57.5 and y -30, so the grid's top is at y 220. Later tests build
    // their pointer positions on these numbers.
    EXPECT_EQ(p.GetGridRect(), (cIP2_Rect{-242.5f + 300.0f, 320.0f - 250.0f - 100.0f, 600.0f, 500.0f}));
    EXPECT_EQ(p.GetMaxScroll(), 400.0f);

    world.OpenFully();
    // Selection and scroll are moved away from the start first, so the second layout has something
    // to put back.
    world.panel.SetCellID(2, 3, Id(4));
    world.panel.SelectByID(Id(4), nullptr);
    world.panel.SetScroll(120.0f);
    world.panel.DoLayout();
    EXPECT_EQ(p.GetSelectedRow(), 0u) << "a selection goes back to the first cell";
    EXPECT_EQ(p.GetSelectedColumn(), 0u);
    EXPECT_EQ(p.GetScroll(), 0.0f);
}

TEST(cIP2_2DWeaponPanelTest, OpenAndCloseSlideCallTheHooksAndAreRefusedTwice)
{
    PanelWorld world;
    Panel& panel = world.panel;
    panel.SetCellID(0, 0, Id(1));
    panel.Open(7);
    EXPECT_EQ(panel.GetState(), Panel::kState_Opening);
    // The panel slides left by the width of its back panel, 635, to x -235, so that only the
    // button's width stays behind.
    EXPECT_EQ(panel.GetTarget()[0], 400.0f - 635.0f);
    EXPECT_EQ(panel.GetCell(0, 0).GetEquipmentID(), 0u) << "the cells are emptied";
    EXPECT_TRUE(panel.IsDataDirty());
    panel.Open(8);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"opened 7"})) << "open while opening";
    // The helper calls Open(0) itself; that call is refused as well, which is why no "opened 0"
    // appears in the log below.
    world.OpenFully();
    panel.Open(9);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"opened 7"})) << "open while open";
    EXPECT_EQ(panel.GetX(), 400.0f - 635.0f) << "on the target exactly";

    // A fling is set going first, to show that Close stops it instead of letting the grid run on
    // while the panel slides away.
    panel.SetVelocity(30.0f, 0.0f);
    panel.Close(3);
    EXPECT_EQ(panel.GetState(), Panel::kState_Closing);
    EXPECT_EQ(panel.GetVelocityX(), 0.0f);
    for (int frame = 0; frame < 200 && panel.GetState() != Panel::kState_Closed; ++frame)
        world.Frame(1.0f);
    EXPECT_EQ(panel.GetX(), 400.0f);
    panel.Close(4);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"opened 7", "closed 3"})) << "close while closed";
    // One sound for each slide that started; the refused calls to Open and Close add none.
    EXPECT_EQ(world.Sounds(), (std::vector<std::string>{"Skurls/HUD/HudIn", "Skurls/HUD/HudOut"}));
}

TEST(cIP2_2DWeaponPanelTest, ALongFrameSlidesNoFurtherThanTheTarget)
{
    // Longer steps move the panel further in a frame. The slide has to end on the target at x -235
    // without passing it, whatever the step.
    for (float step : {1.0f, 2.0f, 5.0f})
    {
        SCOPED_TRACE(step);
        PanelWorld world;
        Panel& panel = world.panel;
        panel.Open(0);
        const float target = panel.GetTarget()[0];
        for (int frame = 0; frame < 40 && panel.GetState() != Panel::kState_Open; ++frame)
        {
            world.Frame(step);
            EXPECT_GE(panel.GetX(), target);
            EXPECT_LE(panel.GetX(), 400.0f);
        }
        EXPECT_EQ(panel.GetState(), Panel::kState_Open);
    }
    PanelWorld stopped;
    // Mode 0 is set before opening: the panel enters its opening state but the frame does not move
    // it.
    stopped.ui.GetClock().SetPlayMode(0);
    stopped.panel.Open(0);
    stopped.Frame(1.0f);
    EXPECT_EQ(stopped.panel.GetX(), 400.0f) << "the editor: no slide";
}

TEST(cIP2_2DWeaponPanelTest, PadReleasesMoveTheSelectionWithinTheGrid)
{
    // 255 marks no selection. From there up enters at the last row and left at the last column,
    // each leaving the other half at 255, while down and right do nothing. At the grid's edges the
    // selection stays and does not wrap.
    const struct
    {
        const char* what;
        uint8_t row, column;
        bool (Panel::*input)(bool, float);
        uint8_t wantRow, wantColumn;
        bool moved;
    } moves[] = {
        {"right on column 9", 1, 9, &Panel::OnInputRight, 1, 9, false},
        {"left on column 0", 1, 0, &Panel::OnInputLeft, 1, 0, false},
        {"up on row 0", 0, 4, &Panel::OnInputUp, 0, 4, false},
        {"down on row 4", 4, 4, &Panel::OnInputDown, 4, 4, false},
        {"down", 2, 4, &Panel::OnInputDown, 3, 4, true},
        {"no selection, up", 255, 255, &Panel::OnInputUp, 4, 255, true},
        {"no selection, left", 255, 255, &Panel::OnInputLeft, 255, 9, true},
        {"no selection, down", 255, 255, &Panel::OnInputDown, 255, 255, false},
        {"no selection, right", 255, 255, &Panel::OnInputRight, 255, 255, false},
    };
    for (const auto& m : moves)
    {
        SCOPED_TRACE(m.what);
        PanelWorld world;
        world.OpenFully();
        Panel& panel = world.panel;
        // To the start: from the first cell by the pad, or none.
        if (m.row != 255)
        {
            // The start is reached by the panel's own inputs: cell (0, 0) is given an ID and
            // selected, then the pad steps down and right. These steps also call the select hook,
            // so the log is cleared before the input under test.
            panel.SetCellID(0, 0, Id(0));
            panel.SelectByID(Id(0), nullptr);
            for (uint8_t r = 0; r < m.row; ++r)
                panel.OnInputDown(false, 0.0f);
            for (uint8_t c = 0; c < m.column; ++c)
                panel.OnInputRight(false, 0.0f);
        }
        ASSERT_EQ(panel.GetSelectedRow(), m.row);
        ASSERT_EQ(panel.GetSelectedColumn(), m.column);
        g_heard.clear();
        // The first argument is true for a press and false for a release. Both are handled, but
        // only the release moves the selection.
        EXPECT_TRUE((panel.*m.input)(true, 0.0f)) << "a press is handled";
        EXPECT_EQ(panel.GetSelectedRow(), m.row) << "and moves nothing";
        EXPECT_TRUE((panel.*m.input)(false, 0.0f));
        EXPECT_EQ(panel.GetSelectedRow(), m.wantRow);
        EXPECT_EQ(panel.GetSelectedColumn(), m.wantColumn);
        // The select hook is called once when a row or column changed, even if the selection is
        // still only half made, and not at all when the move was stopped.
        EXPECT_EQ(g_heard, m.moved ? std::vector<std::string>{"select"} : std::vector<std::string>{});
    }
}

// Up with nothing selected leaves a row without a column: no cell is selected, so nothing reads
// a cell past the grid's end.
TEST(cIP2_2DWeaponPanelTest, AHalfSelectionReadsNoCell)
{
    PanelWorld world;
    world.OpenFully();
    Panel& panel = world.panel;
    // Every cell gets an ID of its own, Id(0) to Id(49), so a read at a wrong place inside the
    // grid would give a non-zero ID and fail the checks for 0.
    for (uint8_t row = 0; row < Panel::kRows; ++row)
        for (uint8_t column = 0; column < Panel::kColumns; ++column)
            panel.SetCellID(row, column, Id(row * 10u + column));
    // Leaves row 4 with column 255. Taken as a flat index this would be 4 * 10 + 255 = 295 in a
    // grid of 50 cells, so both halves must be checked before a cell is read.
    panel.OnInputUp(false, 0.0f);
    ASSERT_EQ(panel.GetSelectedRow(), 4u);
    EXPECT_FALSE(panel.HasSelection());
    EXPECT_EQ(panel.GetSelectedID(), 0u);
    panel.SelectByID(0, nullptr);
    EXPECT_EQ(panel.GetSelectedRow(), 255u) << "the half selection cleared";
    // The other half selection: column 9 with row 255.
    panel.OnInputLeft(false, 0.0f);
    EXPECT_EQ(panel.GetSelectedID(), 0u);
    // Id(49) is in the last cell, row 4 and column 9; a selection by ID sets both halves at once.
    panel.SelectByID(Id(49), "Token");
    EXPECT_EQ(panel.GetSelectedID(), Id(49));
}

TEST(cIP2_2DWeaponPanelTest, AColumnMoveFlingsTheGridToShowTheColumn)
{
    PanelWorld world;
    world.OpenFully();
    Panel& panel = world.panel;
    panel.SetCellID(0, 0, Id(0));
    panel.SelectByID(Id(0), nullptr);
    // Five moves lead to column 5, whose slot ends at 6 * 100 = 600, exactly the width in view, so
    // nothing has to scroll.
    for (int c = 0; c < 5; ++c)
        panel.OnInputRight(false, 0.0f);
    EXPECT_EQ(panel.GetVelocityX(), 0.0f) << "column 5 is in view";
    panel.OnInputRight(false, 0.0f);
    // Column 6 ends at 700, 100 past the view; the fling starts at 0.2 of that distance, -20. A
    // negative velocity scrolls towards higher columns.
    EXPECT_FLOAT_EQ(panel.GetVelocityX(), -0.2f * (100.0f + 600.0f - 600.0f))
        << "column 6 past the right edge";
    // Enough frames for the fling to die out: 20 falling by a tenth each frame scrolls about 197
    // units.
    for (int frame = 0; frame < 100; ++frame)
        world.Frame(1.0f);
    EXPECT_GT(panel.GetScroll(), 0.0f);
    const float scrolled = panel.GetScroll();
    // No frame runs between these moves, so the scroll stands still. Each move sets the velocity
    // afresh instead of adding to it, and the last one, to column 0, counts the whole scrolled
    // distance.
    for (int c = 0; c < 6; ++c)
        panel.OnInputLeft(false, 0.0f);
    EXPECT_FLOAT_EQ(panel.GetVelocityX(), 0.2f * scrolled) << "column 0 past the left edge";
}

TEST(cIP2_2DWeaponPanelTest, AFlingDecaysAndKeepsTheScrollInsideTheGrid)
{
    // A fling of 40 that loses a tenth a frame stops once its square is at most 0.1, near 0.3145,
    // so it covers (40 - 0.3145) / 0.1 = 396.9. The other two would go further and are held at the
    // ends, 400 and 0.
    const struct
    {
        float velocity, start, rest;
    } flings[] = {{-40.0f, 0.0f, 396.9f}, {-40.0f, 300.0f, 400.0f}, {40.0f, 100.0f, 0.0f}};
    for (const auto& f : flings)
    {
        PanelWorld world;
        world.OpenFully();
        Panel& panel = world.panel;
        panel.SetScroll(f.start);
        panel.SetVelocity(f.velocity, 0.0f);
        int frames = 0;
        for (; frames < 200 && panel.GetVelocityX() != 0.0f; ++frames)
        {
            const float before = panel.GetVelocityX();
            world.Frame(1.0f);
            EXPECT_GE(panel.GetScroll(), 0.0f);
            EXPECT_LE(panel.GetScroll(), 400.0f);
            // A velocity this small is the last one: the frame just run may have stopped the
            // fling, so the factor of 0.9 is not checked for it.
            if (before * before <= 0.1f)
                break;
            EXPECT_FLOAT_EQ(panel.GetVelocityX(), before * 0.9f);
        }
        EXPECT_LE(panel.GetVelocityX() * panel.GetVelocityX(), 0.1f);
        EXPECT_NEAR(panel.GetScroll(), f.rest, 1.0f) << f.velocity << " from " << f.start;
    }
}

TEST(cIP2_2DWeaponPanelTest, ADragScrollsOnlyPastFiveUnits)
{
    // Exactly 5 units either way is still a click; 6 is a drag. Once it is one, the whole distance
    // counts, not just the part past 5: 50 - (-6) = 56.
    const struct
    {
        float moved;
        bool drags;
    } drags[] = {{-5.0f, false}, {-6.0f, true}, {5.0f, false}};
    for (const auto& d : drags)
    {
        SCOPED_TRACE(d.moved);
        PanelWorld world;
        world.OpenFully();
        Panel& panel = world.panel;
        panel.SetScroll(50.0f);
        // Over the grid, in the UI's centred frame as the scene routes the pointer.
        panel.PressAt(100.0f, 0.0f);
        ASSERT_TRUE(panel.IsDragArmed());
        panel.OnDrag(100.0f + d.moved, 0.0f);
        EXPECT_EQ(panel.IsDragging(), d.drags);
        EXPECT_EQ(panel.GetScroll(), d.drags ? 50.0f - d.moved : 50.0f);
        // The release comes 4 units further left than the last drag position, which tells whether
        // the fling is measured from the press or from that position.
        panel.ReleaseAt(100.0f + d.moved - 4.0f, 0.0f);
        EXPECT_FALSE(panel.IsDragArmed());
        EXPECT_FALSE(panel.IsDragging());
        // For the drag of -6 this is (-6 - 4) * 0.5 = -5. A press that never became a drag starts
        // no fling.
        EXPECT_EQ(panel.GetVelocityX(), d.drags ? (d.moved - 4.0f) * 0.5f : 0.0f)
            << "from the press, where the drag's last position stays";
    }
}

TEST(cIP2_2DWeaponPanelTest, ClicksOnTheOpenButtonAndOnACell)
{
    PanelWorld world;
    Panel& panel = world.panel;
    // The button's centre on the closed panel: the panel's x of 400 plus the button's own -317.5,
    // so 82.5.
    const float button[2] = {400.0f - 317.5f, 0.0f};
    EXPECT_FALSE(panel.ClickAt(true, button)) << "a press only sounds";
    // Availability is asked for at the click, so the same click is ignored now and accepted once
    // the turn is under way again.
    world.link.turnUnderway = false;
    panel.ClickAt(false, button);
    EXPECT_FALSE(panel.TakeOpenRequest()) << "not available";
    world.link.turnUnderway = true;
    panel.ClickAt(false, button);
    // The click only leaves a request; the panel does not open itself. Taking the request clears
    // it, so it can be acted on once.
    EXPECT_TRUE(panel.TakeOpenRequest());
    EXPECT_FALSE(panel.TakeOpenRequest()) << "taken";

    world.OpenFully();
    // Set after the panel is open, because opening empties the cells.
    panel.SetCellID(1, 2, Id(12));
    g_confirmAnswer = 0;
    g_heard.clear();
    // Row 1, column 2: 250 right of the grid's left edge, 150 below its top (y 220).
    const float open[2] = {panel.GetX() + panel.GetGridRect().x - 300.0f + 250.0f, 220.0f - 150.0f};
    panel.ClickAt(false, open);
    EXPECT_EQ(panel.GetSelectedID(), Id(12));
    // A single click on a filled cell both selects and confirms it, in that order.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"select", "confirm"}));
    EXPECT_EQ(panel.GetState(), Panel::kState_Open) << "a refused choice keeps it open";
    // The grid reaches down to y -30 - 250 = -280, so -400 is below it; the click neither selects
    // nor confirms.
    const float outside[2] = {open[0], -400.0f};
    g_heard.clear();
    panel.ClickAt(false, outside);
    EXPECT_TRUE(g_heard.empty()) << "outside the grid";

    g_confirmAnswer = 1;
    // With no position the click confirms the cell already selected, so no "select" is heard. The
    // accepted choice closes the panel with the value -1.
    panel.ClickAt(false, nullptr);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"confirm", "closed -1"}));
    EXPECT_EQ(panel.GetState(), Panel::kState_Closing);

    // The panel is still closing here; Open turns it round and it is slid out again.
    world.OpenFully();
    g_heard.clear();
    // The button moves with the panel, so its place is worked out from the x of the open panel.
    const float buttonOpen[2] = {panel.GetX() - 317.5f, 0.0f};
    panel.ClickAt(false, buttonOpen);
    EXPECT_EQ(g_heard, (std::vector<std::string>{"closed -1"})) << "the open button closes an open panel";
}

TEST(cIP2_2DWeaponPanelTest, WithoutHooksItSlidesAndSelectsButFillsNothing)
{
    PanelWorld world(false);
    Panel& panel = world.panel;
    world.OpenFully();
    // With no fill hook there is nothing that could fail, and the update counts as done.
    EXPECT_TRUE(panel.UpdateData());
    // Up and left from no selection set the row and the column one after the other, which together
    // make a full selection of the last cell.
    panel.OnInputUp(false, 0.0f);
    panel.OnInputLeft(false, 0.0f);
    EXPECT_EQ(panel.GetSelectedRow(), 4u);
    EXPECT_EQ(panel.GetSelectedColumn(), 9u);
    // Closing follows from a confirm hook that accepts; with none set, the same click leaves the
    // panel open.
    panel.ClickAt(false, nullptr);
    EXPECT_EQ(panel.GetState(), Panel::kState_Open) << "nothing confirms";
}

TEST(cIP2_2DWeaponPanelTest, UpdateDataFillsWhileShownAndDirty)
{
    PanelWorld world;
    Panel& panel = world.panel;
    panel.SetDataDirty();
    // On a closed panel the update returns true without calling the hook, although the data is
    // dirty.
    EXPECT_TRUE(panel.UpdateData());
    EXPECT_TRUE(g_heard.empty()) << "closed";
    world.OpenFully();
    g_heard.clear();
    // The dirty mark is cleared only by a fill that succeeds, so the next update calls the hook
    // again.
    g_fillAnswer = 0;
    EXPECT_FALSE(panel.UpdateData());
    EXPECT_TRUE(panel.IsDataDirty()) << "a failed fill tries again";
    g_fillAnswer = 1;
    EXPECT_TRUE(panel.UpdateData());
    EXPECT_FALSE(panel.IsDataDirty());
    // Clean data: true again without a call, so the log holds two fills for three updates.
    EXPECT_TRUE(panel.UpdateData());
    EXPECT_EQ(g_heard, (std::vector<std::string>{"fill", "fill"}));
}

TEST(cIP2_2DWeaponPanelTest, SelectionByIDAndTheFilledCellFound)
{
    PanelWorld world;
    Panel& panel = world.panel;
    EXPECT_EQ(panel.FindFilledCellID(), 0u);
    // The rows are filled so that the answer tells the search order: row 3 wins over row 0, and in
    // it column 2 over column 5. The entry at (2, 0) has a zero high half and is passed over.
    panel.SetCellID(0, 4, Id(3));
    panel.SetCellID(3, 2, Id(7));
    panel.SetCellID(3, 5, Id(8));
    panel.SetCellID(2, 0, 9u) /* an empty half */;
    EXPECT_EQ(panel.FindFilledCellID(), Id(7)) << "the first of the last row holding one";

    panel.SelectByID(Id(8), "Gun");
    EXPECT_EQ(panel.GetSelectedRow(), 3u);
    EXPECT_EQ(panel.GetSelectedColumn(), 5u);
    EXPECT_EQ(panel.GetEquipName(), "Gun");
    // An ID that is already selected returns early, so a new name given with it is not taken;
    // SetEquipName is the way to change the name alone.
    panel.SelectByID(Id(8), "Other");
    EXPECT_EQ(panel.GetEquipName(), "Gun") << "already selected: nothing happens";
    // An ID no cell holds is not ignored: it clears both the selection and the name.
    panel.SelectByID(Id(40), "Absent");
    EXPECT_EQ(panel.GetEquipName(), "");
    EXPECT_FALSE(panel.HasSelection());
    EXPECT_EQ(panel.GetSelectedRow(), 255u);
    panel.SetEquipName("Name");
    EXPECT_EQ(panel.GetEquipName(), "Name");
    panel.SetEquipName(nullptr);
    EXPECT_EQ(panel.GetEquipName(), "");
    // Rows run from 0 to 4 and columns from 0 to 9; the first place past either end is refused by
    // both setters.
    EXPECT_FALSE(panel.SetCellID(5, 0, Id(1))) << "outside the grid";
    EXPECT_FALSE(panel.SetCell(0, 10, Id(1), 0, 0, false, 0, 0.0f, 1.0f, nullptr));
}

TEST(cIP2_2DWeaponPanelTest, TheMatchDecidesWhenThePanelMayBeUsed)
{
    // The fake link starts out as a local turn under way, and each row changes only what it names.
    // The lambdas capture nothing, so they fit a plain function pointer.
    const struct
    {
        const char* what;
        void (*set)(FakeGameLink&);
        bool available;
    } cases[] = {
        {"a local turn under way", [](FakeGameLink&) {}, true},
        {"no turn statistics", [](FakeGameLink& l) { l.turnStatistics = false; }, false},
        {"a network game, another machine's turn",
         [](FakeGameLink& l) { l.networkGame = true, l.localTurn = false; }, false},
        {"a network game, this machine's turn", [](FakeGameLink& l) { l.networkGame = true; }, true},
        {"a computer team", [](FakeGameLink& l) { l.computerTeam = true; }, false},
        {"a computer team in a network game's local turn",
         [](FakeGameLink& l) { l.networkGame = true, l.computerTeam = true; }, true},
        {"no turn under way", [](FakeGameLink& l) { l.turnUnderway = false; }, false},
        {"no turn, match type 1", [](FakeGameLink& l) { l.turnUnderway = false, l.matchType = 1; }, true},
        {"retreat over, nothing running", [](FakeGameLink& l) { l.retreatUp = true; }, false},
        {"retreat over, an activity running", [](FakeGameLink& l) { l.retreatUp = true, l.activity = true; },
         true},
        {"the HUD's overlay", [](FakeGameLink& l) { l.hudState = 7; }, false},
    };
    for (const auto& c : cases)
    {
        // A new world for each row, so no setting of the link carries over to the next.
        PanelWorld world;
        c.set(world.link);
        EXPECT_EQ(world.panel.IsAvailable(), c.available) << c.what;
    }
    PanelWorld world;
    // Without a link the match cannot be asked, and the panel then counts as not available.
    cIP2_WP_GameLink::Install(nullptr);
    EXPECT_FALSE(world.panel.IsAvailable()) << "no link";
}

TEST(cIP2_2DWeaponPanelTest, TheFileKeysInTheirOrderAndBack)
{
    Panel panel;
    // Reset gives the layout its default values, which are then compared with what is written out.
    panel.Reset();
    Json::Value record;
    ASSERT_TRUE(panel.SerialiseOut(record));
    const Json::Value& keys = record["WeaponPanel"];
    const std::vector<std::string> want = {"FontID",
                                           "EquipFontID",
                                           "m_OpenSpeed",
                                           "m_OpenButtonSizeX",
                                           "m_OpenButtonSizeY",
                                           "m_NamePanelHeight",
                                           "m_NamePanelTextLMargin",
                                           "m_CellGridMarginL",
                                           "m_CellGridMarginR",
                                           "m_CellGridMarginT",
                                           "m_CellGridMarginB",
                                           "m_CellInnerPadding",
                                           "m_CellAmmoPosX",
                                           "m_CellAmmoPosY",
                                           "m_CellDelayPosX",
                                           "m_CellDelayPosY"};
    std::vector<std::string> names = keys.getMemberNames();
    // Both lists are sorted before they are compared, so the check is about which keys are
    // written, no more and no fewer, and not about their order.
    std::sort(names.begin(), names.end());
    std::vector<std::string> sorted = want;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    // In the order of the wanted keys from the third on: the two font IDs come first there and
    // have no value here, hence the i + 2 below.
    const float defaults[] = {0.45f, 100, 200, 65, 10, 25, 10, 100, 40, 0, 5, 5, 10, 50};
    for (size_t i = 0; i < 14; ++i)
        EXPECT_FLOAT_EQ(keys[want[i + 2]].asFloat(), defaults[i]) << want[i + 2];

    rapidjson::Document in;
    // Only three keys are given, one of them an integer where a float is kept, so the test also
    // shows what reading does with the keys left out.
    in.Parse(R"({"WeaponPanel":{"m_OpenSpeed":1,"m_CellDelayPosY":7.5,"FontID":123456}})");
    ASSERT_TRUE(panel.SerialiseIn(in));
    EXPECT_EQ(panel.GetLayout().openSpeed, 1.0f) << "an integer";
    EXPECT_EQ(panel.GetLayout().cellDelayPosY, 7.5f);
    // The button's width was 100 after Reset: reading a record does not keep the earlier value of
    // a missing key but sets it to 0.
    EXPECT_EQ(panel.GetLayout().openButtonSizeX, 0.0f) << "missing: 0";
    EXPECT_NE(panel.GetDirty() & Panel::kDirty_Style, 0u);
}

namespace
{
// The panel's style with a texture for each entry and the colours of "Cell" and "EquipName".
struct StyledWorld : PanelWorld
{
    // The base is built first, so the UI system, the link and the laid out panel exist before the
    // resource system and the style are made.
    StyledWorld() : resources(UiTextureKit::OwnUi())
    {
        auto style = std::make_unique<cIP2_Style>();
        style->name = "Test";
        const char* entries[] = {"PanelBack", "OpenButton", "Cell", "CellHighlight", "EquipName"};
        // Each entry gets a texture of its own name, which the panel finds by that name through
        // the resource system.
        for (const char* entry : entries)
        {
            const std::string name = std::string("wp_test_") + entry;
            cRM_Texture* texture = UiTextureKit::AddTexture(name.c_str(), 8, 8);
            if (texture != nullptr && texture->GetPageTexture() == nullptr)
                texture->SetPageTexture(reinterpret_cast<HMetalTexture*>(&standIn));
            style->GetOrAddState(entry).texture = name;
        }
        // Pure red for the cells and pure blue for the name, so a mix-up of the two entries shows
        // in a single colour channel.
        style->GetOrAddState("Cell").fontColour = cIP2_PackColour(255, 0, 0, 255);
        style->GetOrAddState("EquipName").fontColour = cIP2_PackColour(0, 0, 255, 255);
        style->highlightSound = "Test/Focus";
        ui.GetStyleGuide().AddStyle(Panel::kType, "Test", style);
        panel.SetStyle("Test");
        icon = UiTextureKit::AddTexture("wp_test_icon", 8, 8);
        icon->SetPageTexture(reinterpret_cast<HMetalTexture*>(&standIn));
        // From here on the panel's draw calls end up in this collector. The destructor takes it
        // away again before the member is destroyed.
        cIP2_2DP::SetPrimitiveSystem(&primitives);
    }
    ~StyledWorld() { cIP2_2DP::SetPrimitiveSystem(nullptr); }

    std::unique_ptr<cRM_System> resources;
    FontTest::CollectingPrimitives primitives;
    uint64_t standIn = 0;
    cRM_Texture* icon = nullptr;
};
} // namespace

TEST(cIP2_2DWeaponPanelTest, AnOpenPanelDrawsItsPartsCellsAndHighlight)
{
    StyledWorld world;
    Panel& panel = world.panel;
    // Fetches the style's textures and colours. It marks the layout dirty, so DoLayout has to
    // follow before places are read.
    ASSERT_TRUE(panel.ApplyStyle());
    EXPECT_EQ(panel.GetCellColour()[0], 1.0f);
    EXPECT_EQ(panel.GetNameColour()[2], 1.0f);
    EXPECT_TRUE(panel.IsLayoutDirty()) << "a new style lays the panel out again";
    panel.DoLayout();
    world.OpenFully();
    world.Frame(0.0f);
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const uint32_t iconId = world.icon->GetID()->GetFull();
    // Filled after opening, which empties the cells. Count and delay are 0, so a cell adds a
    // background and an icon but no digits.
    for (uint8_t column = 0; column < 3; ++column)
        panel.SetCell(0, column, Id(column), iconId, 0, false, 0, 0.0f, 1.0f, white);
    panel.SelectByID(Id(1), nullptr);
    panel.SetLayer(5);

    world.primitives.ClearLayers();
    panel.Render();
    const std::vector<const XPrimitive*> drawn = world.primitives.Drawn(panel.GetDrawLayer());
    // The keys in drawing order show both what is drawn and how it is stacked on the panel's layer
    // of 5.
    std::vector<int32_t> keys;
    for (const XPrimitive* p : drawn)
        keys.push_back(p->key);
    // The open button and the back panel, 50 cell backgrounds with three icons, the name panel,
    // the highlight.
    std::vector<int32_t> want = {5, 5, 6, 7, 6, 7, 6, 7};
    // The remaining 50 - 3 = 47 cells are empty and draw only a background. With the name panel on
    // 6 and the highlight on 8 there are 57 records in all.
    want.insert(want.end(), 47, 6);
    want.push_back(6);
    want.push_back(8);
    EXPECT_EQ(keys, want);
    ASSERT_EQ(drawn.size(), want.size());
    const XPrimitive& highlight = *drawn.back();
    EXPECT_EQ(highlight.width, 85.0f);
    // Row 0, column 1 from the grid's top-left corner, through the open panel's place.
    EXPECT_FLOAT_EQ(highlight.matrix.m[3][0], panel.GetX() + 57.5f - 300.0f + 42.5f + 100.0f);
    EXPECT_FLOAT_EQ(highlight.matrix.m[3][1], -30.0f + 250.0f - 42.5f);
    EXPECT_EQ(drawn[2]->colours[0].r, 1.0f) << "the cells in the style's cell colour";
    EXPECT_EQ(drawn[2]->colours[0].g, 0.0f);
    EXPECT_NE(drawn[2]->flags & kPrimitiveFlag_Scissor, 0u) << "cut to the grid";

    // The fake link's state for the HUD's overlay, which makes the panel unavailable; drawing asks
    // for this as well as input.
    world.link.hudState = 7;
    world.primitives.ClearLayers();
    panel.Render();
    EXPECT_TRUE(world.primitives.Drawn(panel.GetDrawLayer()).empty()) << "not available: nothing";
}

// The focus sounds the style the panel draws with: fetched with its textures, before the first
// draw when the panel is focused first, and again once another style is asked for.
TEST(cIP2_2DWeaponPanelTest, TheFocusSoundsTheStyleInUse)
{
    StyledWorld world;
    Panel& panel = world.panel;
    auto other = std::make_unique<cIP2_Style>();
    other->name = "Other";
    other->highlightSound = "Other/Focus";
    world.ui.GetStyleGuide().AddStyle(Panel::kType, "Other", other);
    // Each call starts with an empty record and ends with the focus dropped, so the next call is a
    // new focus and returns only its own sounds.
    auto focus = [&] {
        world.recorded.clear();
        panel.SetFocus(0);
        panel.KillFocus();
        return world.Sounds();
    };
    ASSERT_NE(panel.GetDirty() & Panel::kDirty_Style, 0u) << "not drawn yet";
    // Nothing has been drawn yet, so the style has to be fetched by SetFocus itself; the dirty
    // flag checked below is gone as a result.
    EXPECT_EQ(focus(), std::vector<std::string>{"Test/Focus"});
    EXPECT_EQ(panel.GetDirty() & Panel::kDirty_Style, 0u) << "the style was fetched for it";
    panel.Render();
    EXPECT_EQ(focus(), std::vector<std::string>{"Test/Focus"});
    panel.SetStyle("Other");
    // The flag makes the next focus fetch the style under the new name instead of using the one
    // already held.
    panel.SetFlag(Panel::kDirty_Style);
    EXPECT_EQ(focus(), std::vector<std::string>{"Other/Focus"});
    // A style that cannot be found must not leave the sound of the one before it in use.
    panel.SetStyle("Missing");
    panel.SetFlag(Panel::kDirty_Style);
    EXPECT_EQ(focus(), std::vector<std::string>{}) << "no such style: no look and no sound";
}

TEST(cIP2_2DWeaponPanelTest, AScenesRecordOfItsTypeMakesAPanelWithItsKeys)
{
    // Declared before the scene, so the UI system is there while the scene makes its items and is
    // destroyed after them.
    cIP2_2DSystem ui;
    cIP2_2DScene scene;
    // The record is put together from raw strings with the two IDs in between; the shift binds
    // tighter than the or, so the parent is type 7009 with index 1.
    const std::string record = R"({"general": {"m_id": )" + std::to_string(Id(1)) +
                               R"(, "m_ParentID": )" + std::to_string(7009u << 16 | 1u) +
                               R"(, "m_Name": "Panel", "m_Layer": 10, "m_Style": "WeaponPanel",
                                  "m_Rect": {"x": 900, "y": 0, "w": 735, "h": 640}},
                                  "WeaponPanel": {"m_OpenSpeed": 0.3, "m_CellGridMarginT": 80}})";
    rapidjson::Document document;
    // The key "2" in the list is the index at which the item is looked up afterwards; indexes 0
    // and 1 have no record.
    document.Parse((R"({"loopMax": 3, "list": {"2": )" + record + "}}").c_str());
    ASSERT_FALSE(document.HasParseError());
    ASSERT_TRUE(scene.SerialiseIn(document));
    // The cast gives null if the record made an item of another type, so the check that follows
    // covers the type as well as the presence.
    auto* panel = dynamic_cast<Panel*>(scene.GetItemByIndex(2));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetType(), Panel::kType);
    EXPECT_FLOAT_EQ(panel->GetLayout().openSpeed, 0.3f);
    EXPECT_EQ(panel->GetLayout().cellGridMarginT, 80.0f);
    EXPECT_STREQ(panel->GetStyle().GetString(), "WeaponPanel");
    EXPECT_EQ(panel->GetWidth(), 735.0f);
}

TEST(cIP2_2DWeaponPanelTest, TheEditorOutlinesThePanelItsButtonAndItsBackAboveIt)
{
    StyledWorld world;
    Panel& panel = world.panel;
    // The editor's mode; in it the outlines come on top of the normal drawing.
    world.ui.GetClock().SetPlayMode(0);
    world.primitives.ClearLayers();
    panel.Render();
    std::vector<const XPrimitive*> lines;
    for (const XPrimitive* p : world.primitives.Drawn(panel.GetDrawLayer()))
        if (p->type == kPrimitive_Line)
            lines.push_back(p);
    // Each outline is 4 + 2 = 6 lines, and the three of them make 18.
    ASSERT_EQ(lines.size(), 18u) << "three outlines of four edges and two diagonals";
    // One colour for each outline in drawing order: panel, button, back panel. As each has six
    // lines in a row, i / 6 picks the colour.
    const float want[3][3] = {{0.0f, 200.0f, 200.0f}, {200.0f, 200.0f, 0.0f}, {200.0f, 0.0f, 200.0f}};
    for (size_t i = 0; i < lines.size(); ++i)
    {
        EXPECT_EQ(lines[i]->key, panel.GetLayer() + 1) << i;
        EXPECT_FLOAT_EQ(lines[i]->colours[0].r, want[i / 6][0] / 255.0f) << i;
        EXPECT_FLOAT_EQ(lines[i]->colours[0].g, want[i / 6][1] / 255.0f) << i;
    }
    EXPECT_GT(world.primitives.Drawn(panel.GetDrawLayer()).size(), lines.size()) << "the panel draws on";

    world.ui.GetClock().SetPlayMode(2);
    world.primitives.ClearLayers();
    panel.Render();
    for (const XPrimitive* p : world.primitives.Drawn(panel.GetDrawLayer()))
        EXPECT_NE(p->type, kPrimitive_Line) << "no outlines while the UI runs";
}

TEST(cIP2_2DWeaponPanelTest, LosingTheFocusEndsADrag)
{
    PanelWorld world;
    world.OpenFully();
    Panel& panel = world.panel;
    panel.PressAt(100.0f, 0.0f);
    // The pointer goes 20 to the left, past the 5 needed for a drag, and the scroll goes from 0 to
    // 20.
    panel.OnDrag(80.0f, 0.0f);
    ASSERT_TRUE(panel.IsDragging());
    ASSERT_EQ(panel.GetScroll(), 20.0f);
    EXPECT_TRUE(panel.KillFocus());
    EXPECT_FALSE(panel.IsDragging());
    EXPECT_FALSE(panel.IsDragArmed());
    const float scrolled = panel.GetScroll();
    // Losing the focus also disarms the press, so a further move of 80 units counts for nothing
    // until there is a new press.
    panel.OnDrag(0.0f, 0.0f);
    EXPECT_EQ(panel.GetScroll(), scrolled) << "no drag goes on";
}

// Inputs nobody meant to give: a fling or a drag that is not a number or has no end, a frame
// step that is not a number. The grid stays somewhere in 0..max and a fling stops.
TEST(cIP2_2DWeaponPanelTest, AFlingOrDragThatIsNotANumberLeavesTheScrollInsideTheGrid)
{
    // Comparisons with NaN are false, so a clamp or a stop test written as a plain comparison can
    // let it through; infinity never decays when multiplied by 0.9.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* what;
        float velocity, dragTo;
    } cases[] = {
        {"a fling that is not a number", nan, 0.0f},
        {"an endless fling right", inf, 0.0f},
        {"an endless fling left", -inf, 0.0f},
        {"a drag to a pointer that is not a number", 0.0f, nan},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        PanelWorld world;
        world.OpenFully();
        Panel& panel = world.panel;
        panel.SetScroll(50.0f);
        // A value differs from itself only if it is NaN, so this picks the drag for the last row
        // and the fling for the others.
        if (c.dragTo == c.dragTo)
            panel.SetVelocity(c.velocity, 0.0f);
        else
        {
            panel.PressAt(100.0f, 0.0f);
            // A real drag of 10 units comes first, so that the bad position reaches a drag under
            // way and then the release, which would make a fling of it.
            panel.OnDrag(90.0f, 0.0f);
            ASSERT_TRUE(panel.IsDragging());
            panel.OnDrag(c.dragTo, 0.0f);
            panel.ReleaseAt(c.dragTo, 0.0f);
        }
        for (int frame = 0; frame < 3; ++frame)
            world.Frame(1.0f);
        EXPECT_GE(panel.GetScroll(), 0.0f);
        EXPECT_LE(panel.GetScroll(), 400.0f);
        // The bounds above could hold while the velocity was still NaN or endless, so it is
        // checked on its own to have become 0.
        EXPECT_EQ(panel.GetVelocityX(), 0.0f) << "a fling with no measure has stopped";
    }
}

TEST(cIP2_2DWeaponPanelTest, AFrameStepThatIsNotANumberDoesNotMoveThePanel)
{
    PanelWorld world;
    Panel& panel = world.panel;
    panel.Open(0);
    // One normal frame brings the panel part of the way, so a wrong move in either direction would
    // show in x.
    world.Frame(1.0f);
    const float x = panel.GetX();
    world.Frame(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(panel.GetX(), x);
    EXPECT_EQ(panel.GetState(), Panel::kState_Opening);
    // A step of zero or below moves nothing either: the slide neither advances nor runs backwards.
    for (const float step : {0.0f, -1.0f})
    {
        world.Frame(step);
        EXPECT_EQ(panel.GetX(), x) << step;
    }
}

// A select hook that closes the panel: the closed panel's grid does not go on scrolling.
void SelectedThenClosed(Panel& panel)
{
    // Called from inside the panel's own move, so the state changes before the input method that
    // called the hook has finished.
    panel.Close(5);
}

TEST(cIP2_2DWeaponPanelTest, ASelectHookThatClosesThePanelStopsItsGrid)
{
    // Each move would fling the grid to bring its new column in: left from no selection comes
    // in at column 9, right goes from column 5 to 6, both past the grid's right edge.
    for (const bool right : {false, true})
    {
        SCOPED_TRACE(right ? "right" : "left");
        PanelWorld world;
        world.OpenFully();
        Panel& panel = world.panel;
        // Column 5 is the last one in view, so a step right from it needs a scroll. For the left
        // case the cell is filled but not selected.
        panel.SetCellID(0, 5, Id(1));
        if (right)
            panel.SelectByID(Id(1), nullptr);
        // Only the select hook is replaced and the others stay. The world's TestHooks puts back
        // the earlier set when this pass ends.
        Panel::Hooks hooks = Panel::GetHooks();
        hooks.select = &SelectedThenClosed;
        Panel::SetHooks(hooks);
        if (right)
            panel.OnInputRight(false, 0.0f);
        else
            panel.OnInputLeft(false, 0.0f);
        EXPECT_EQ(panel.GetState(), Panel::kState_Closing);
        // Without the close, left would start a fling of -0.2 * (1000 - 600) = -80 and right one
        // of -0.2 * (700 - 600) = -20. Either one set after the hook would undo the stop made by
        // Close.
        EXPECT_EQ(panel.GetVelocityX(), 0.0f) << "closing stops the scroll";
    }
}

// Places no cell holds (a negative row or column as the game's signed loops would pass it, and
// the first row and column past the grid, and the no-selection mark) and the ends of the ID range.
TEST(cIP2_2DWeaponPanelTest, PlacesOutsideTheGridAndTheEndsOfTheIDRange)
{
    PanelWorld world;
    Panel& panel = world.panel;
    // Becomes 0xFFFFFFFF, the largest row or column there is, so a check against the upper bound
    // alone is enough to refuse it.
    const uint32_t negative = uint32_t(-1);
    const struct
    {
        uint32_t row, column;
    } outside[] = {{negative, 0}, {0, negative}, {5, 0}, {0, 10}, {5, 10}, {255, 0}, {0, 255}, {255, 255}};
    for (const auto& at : outside)
    {
        EXPECT_FALSE(panel.SetCellID(at.row, at.column, Id(1))) << at.row << ", " << at.column;
        EXPECT_FALSE(panel.SetCell(at.row, at.column, Id(1), 0, 1, false, 0, 0.0f, 1.0f, nullptr))
            << at.row << ", " << at.column;
    }
    // A search of the whole grid shows that none of the refused calls wrote into some other cell.
    EXPECT_EQ(panel.FindFilledCellID(), 0u) << "no cell took any of them";

    // Both halves are 0xFFFF, so the largest ID counts as filled and is no special mark.
    EXPECT_TRUE(panel.SetCellID(4, 9, 0xFFFFFFFFu));
    EXPECT_EQ(panel.FindFilledCellID(), 0xFFFFFFFFu);
    panel.SelectByID(0xFFFFFFFFu, "Last");
    EXPECT_EQ(panel.GetSelectedID(), 0xFFFFFFFFu);
    // The other 49 cells hold 0, so a plain search for this ID would find one of them; an empty ID
    // clears the selection instead.
    panel.SelectByID(0u, "Nothing");
    EXPECT_FALSE(panel.HasSelection()) << "an empty ID selects no empty cell";
    EXPECT_EQ(panel.GetEquipName(), "");
    EXPECT_TRUE(panel.SetCellID(4, 9, 0u));
    EXPECT_EQ(panel.FindFilledCellID(), 0u);
}
