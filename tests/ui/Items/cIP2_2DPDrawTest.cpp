// What items draw into the primitive system: one quad each in their final colours, clipped
// when they clip, in the overlay layer when they need it, sorted by their layer; and the
// outline of a selected item while editing.
#include <gtest/gtest.h>

#include <vector>

#include "ui/FontTestKit.h"
#include "XRender/primitives/XPrimitive.h"
#include "XMath/XMatrix4.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{

// Registers its own collector as the primitive system that items draw into, which is set through a
// static call and so shared by every item. The destructor body clears it while the collector still
// exists, so no item is left drawing into a dead one.
struct DrawWorld
{
    explicit DrawWorld(uint32_t capacity = 64) : primitives(capacity) { cIP2_2DP::SetPrimitiveSystem(&primitives); }
    ~DrawWorld() { cIP2_2DP::SetPrimitiveSystem(nullptr); }
    cIP2_2DSystem ui;
    FontTest::CollectingPrimitives primitives;
};

// One update as a root item: identity parent matrix, default parent colours, parent active. It has
// to run before Render, since the world matrix and the final colours are worked out in the update.
void Place(cIP2_2DP& item)
{
    item.Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, true, 0.0, 1.0f);
}
} // namespace

TEST(cIP2_2DPDrawTest, ItemsDrawOneQuadEachWithTheirFlagsLayerAndKey)
{
    DrawWorld world;
    // Mode 2 is playing. A new system starts out editing, as the outline test shows, and there the
    // items behave differently.
    world.ui.GetClock().SetPlayMode(2);
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};

    cIP2_2DP plain, clipped, hidden;
    plain.SetRectXYWH(10.0f, 20.0f, 100.0f, 50.0f);
    plain.SetColour(red);
    plain.SetLayer(3);
    clipped.SetRectXYWH(-5.0f, 0.0f, 8.0f, 6.0f);
    clipped.SetFlagBits(cIP2_2DP::kFlag_Clipping, true);
    // Four different values, so that a swapped pair would show in the scissor fields checked
    // below.
    clipped.SetClipRect(cIP2_Rect{1.0f, 2.0f, 3.0f, 4.0f});
    clipped.SetNeedsOverlayTree(true);
    clipped.SetLayer(17);
    hidden.SetActive(false);
    for (cIP2_2DP* item : {&plain, &clipped, &hidden})
    {
        Place(*item);
        item->Render();
    }

    const std::vector<const XPrimitive*> base = world.primitives.Drawn(0);
    // An assert rather than an expect, because the next line indexes the first record.
    ASSERT_EQ(base.size(), 1u) << "the inactive item draws nothing";
    const XPrimitive& a = *base[0];
    EXPECT_EQ(a.type, kPrimitive_Quad);
    EXPECT_EQ(a.flags, 4u);
    EXPECT_EQ(a.key, 3);
    EXPECT_EQ(a.width, 100.0f);
    EXPECT_EQ(a.height, 50.0f);
    // The quad is stored around its own centre: x is -100 / 2 and y is 50 / 2, the top-left corner
    // with y pointing up. The item's position stays out of these fields and is found in the last
    // row of the matrix.
    EXPECT_EQ(a.x, -50.0f);
    EXPECT_EQ(a.y, 25.0f);
    EXPECT_EQ(a.matrix.m[3][0], 10.0f);
    EXPECT_EQ(a.matrix.m[3][1], 20.0f);
    for (const XPrimitiveColour& c : a.colours)
    {
        EXPECT_EQ(c.r, 1.0f);
        EXPECT_EQ(c.g, 0.0f);
        EXPECT_EQ(c.a, 1.0f);
    }

    const std::vector<const XPrimitive*> overlay = world.primitives.Drawn(1);
    ASSERT_EQ(overlay.size(), 1u) << "an item that needs the overlay draws in the layer after";
    const XPrimitive& b = *overlay[0];
    // The 4 that the plain item has as well, with 0x200 added for this one.
    EXPECT_EQ(b.flags, 0x204u);
    EXPECT_EQ(b.key, 17);
    EXPECT_EQ(b.scissorX, 1.0f);
    EXPECT_EQ(b.scissorY, 2.0f);
    EXPECT_EQ(b.scissorWidth, 3.0f);
    EXPECT_EQ(b.scissorHeight, 4.0f);
    EXPECT_EQ(b.matrix.m[3][0], -5.0f);
    EXPECT_EQ(b.colours[2].b, 1.0f) << "white";
}

TEST(cIP2_2DPDrawTest, AFullLayerDrawsNothing)
{
    // Room for two records and no more, so the third item is the one that finds the system full.
    DrawWorld world(2);
    world.ui.GetClock().SetPlayMode(2);
    cIP2_2DP items[3];
    for (cIP2_2DP& item : items)
    {
        item.SetLayer(5);
        Place(item);
    }
    items[0].Render();
    items[1].Render();
    // Proves that two records were pending, so the empty layer after the third Render means they
    // were dropped and not that they were never there.
    ASSERT_EQ(world.primitives.Drawn(0).size(), 2u);
    // No record left: the layer's pending records are dropped and the item adds none.
    items[2].Render();
    EXPECT_TRUE(world.primitives.Drawn(0).empty());
    // The refused item does not spill over into the overlay layer either.
    EXPECT_TRUE(world.primitives.Drawn(1).empty());
}

TEST(cIP2_2DPDrawTest, TheEditingOutlineIsSixRedLinesAroundTheTurnedRectangle)
{
    DrawWorld world;
    cIP2_2DP item;
    // Half extents of 10 and 5 around (100, 0) give the corners used below. A quarter turn takes
    // (x, y) to (-y, x), after which 100 is added to x.
    item.SetRectXYWH(100.0f, 0.0f, 20.0f, 10.0f);
    item.SetAngle(90.0f);
    Place(item);
    item.RenderDebug();
    const std::vector<const XPrimitive*> lines = world.primitives.Drawn(0);
    ASSERT_EQ(lines.size(), 6u);
    for (const XPrimitive* line : lines)
    {
        EXPECT_EQ(line->type, kPrimitive_Line);
        EXPECT_EQ(line->width, 1.0f);
        // 200 / 255 as a float, compared exactly.
        EXPECT_EQ(line->colours[0].r, 0.78431374f);
        EXPECT_EQ(line->colours[0].g, 0.0f);
        EXPECT_EQ(line->colours[0].a, 1.0f);
    }
    // The first edge runs from the top-left corner (-10, 5), turned a quarter: (-5, -10) + (100, 0).
    EXPECT_NEAR(lines[0]->param0, 95.0f, 1e-4f);
    EXPECT_NEAR(lines[0]->param1, -10.0f, 1e-4f);
    // The last is a diagonal from the top-right corner (10, 5) to the bottom-left (-10, -5).
    EXPECT_NEAR(lines[5]->param0, 95.0f, 1e-4f);
    // Corner (10, 5) turns to (-5, 10) and lands at (95, 10); corner (-10, -5) turns to (5, -10)
    // and ends the line at (105, -10).
    EXPECT_NEAR(lines[5]->param1, 10.0f, 1e-4f);
    EXPECT_NEAR(lines[5]->lineEnd[0], 105.0f, 1e-4f);
    EXPECT_NEAR(lines[5]->lineEnd[1], -10.0f, 1e-4f);

    world.ui.GetClock().SetPlayMode(2);
    // The six lines from before are still collected and would make the check below fail, so they
    // go first.
    world.primitives.ClearLayers();
    item.RenderDebug();
    EXPECT_TRUE(world.primitives.Drawn(0).empty()) << "only while editing";
}

TEST(cIP2_2DPDrawTest, WidgetsWithALookOfTheirOwnDrawNoPlainQuad)
{
    DrawWorld world;
    world.ui.GetClock().SetPlayMode(2);
    cIP2_2DTxt text;
    cIP2_2DButton button;
    cIP2_2DWeaponPanel panel;
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (cIP2_2DP* item : {static_cast<cIP2_2DP*>(&text), static_cast<cIP2_2DP*>(&button),
                           static_cast<cIP2_2DP*>(&panel)})
    {
        Place(*item);
        item->Render();
    }
    EXPECT_TRUE(world.primitives.Drawn(0).empty());
}
