// The item's per-frame transform and colour update under its parent.
#include <gtest/gtest.h>


#include "XMath/XMatrix4.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{

// One frame of a sixtieth of a second for an item without a parent. Children need no call of their
// own, since the update of the root goes down the tree.
void UpdateRoot(cIP2_2DP& root)
{
    root.Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, true, 0.0, 1.0f / 60.0f);
}
} // namespace

TEST(cIP2_2DPFrameTest, TheSideLockShiftIsTruncatedAndScaledAndAnAnchorFollowsTheScreen)
{
    cIP2_2DSystem ui;
    // Wider than the layout that x = 960 is the middle of. The anchored case lands on half this
    // width, 2338.56 / 2 = 1169.28, cut to 1169.
    ui.SetViewport(0.0f, 0.0f, 2338.56f, 1080.0f);
    struct Case
    {
        const char* what;
        int32_t sideLockX;
        bool anchorX;
        float x;
        float worldX;
    };
    // Half the width is 101 / 2 = 50.5. It is cut to 50 before the scale of 2 is applied, giving a
    // shift of 100; scaling first would give 101. Lock 1 adds the shift and lock 2 subtracts it.
    const Case cases[] = {
        {"a side lock of +w/2 (50.5 cut to 50), scaled by 2", 1, false, 10.0f, 10.0f + 100.0f},
        {"a side lock of -w/2", 2, false, 10.0f, 10.0f - 100.0f},
        {"an anchored x on a wider screen", 0, true, 960.0f, 1169.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        cIP2_2DP item;
        item.SetRectXYWH(c.x, 0.0f, 101.0f, 20.0f);
        item.SetScale(2.0f, 2.0f, 1.0f);
        item.SetSideLocks(c.sideLockX, 0);
        item.SetAnchors(c.anchorX, false);
        UpdateRoot(item);
        EXPECT_FLOAT_EQ(item.GetWorldMatrix().m[3][0], c.worldX);
        // Only the bits in 0x4F are checked, so other dirty bits may still be set after an update.
        EXPECT_EQ(item.GetDirty() & 0x4Fu, 0u) << "what the update used is clear";
    }
}

TEST(cIP2_2DPFrameTest, AChildTakesOnlyWhatItInherits)
{
    cIP2_2DSystem ui;
    // The position flag has an effect only while playing; the end of this test goes back to
    // editing to show that.
    ui.GetClock().SetPlayMode(2);
    cIP2_2DP parent, follows, staysPut, unturned;
    for (cIP2_2DP* child : {&follows, &staysPut, &unturned})
    {
        child->SetParent(&parent);
        // Every child stands at (10, 0), which the parent's quarter turn takes to (0, 10). Adding
        // the parent's (100, 50) gives (100, 60), and the child that does not inherit the position
        // stays at (0, 10).
        child->SetRectXYWH(10.0f, 0.0f, 4.0f, 4.0f);
    }
    staysPut.SetFlagBits(cIP2_2DP::kFlag_InheritPos, false);
    // These flags change how the child itself is drawn. Its place still comes from the turned
    // parent.
    unturned.SetFlagBits(cIP2_2DP::kFlag_InheritRotation | cIP2_2DP::kFlag_InheritScale, false);
    parent.SetRectXYWH(100.0f, 50.0f, 10.0f, 10.0f);
    parent.SetAngle(90.0f);
    const float half[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    parent.SetColour(half);
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    follows.SetColour(red);
    UpdateRoot(parent);

    // Turned a quarter about the parent's origin and moved with it.
    EXPECT_NEAR(follows.GetWorldMatrix().m[3][0], 100.0f, 1e-3f);
    EXPECT_NEAR(follows.GetWorldMatrix().m[3][1], 60.0f, 1e-3f);
    // Matrices hold the axes in rows: after a quarter turn the child's x axis points along y.
    EXPECT_NEAR(follows.GetWorldMatrix().m[0][1], 1.0f, 1e-6f);
    // Not moved with the parent, though turned with it.
    EXPECT_NEAR(staysPut.GetWorldMatrix().m[3][0], 0.0f, 1e-3f);
    EXPECT_NEAR(staysPut.GetWorldMatrix().m[3][1], 10.0f, 1e-3f);
    // Placed by the whole parent transform, drawn unturned.
    EXPECT_NEAR(unturned.GetWorldMatrix().m[3][0], 100.0f, 1e-3f);
    EXPECT_NEAR(unturned.GetWorldMatrix().m[3][1], 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(unturned.GetWorldMatrix().m[0][0], 1.0f);
    EXPECT_NEAR(unturned.GetWorldMatrix().m[0][1], 0.0f, 1e-6f);
    // Colours multiply down the tree.
    const float halfRed[4] = {0.5f, 0.0f, 0.0f, 0.5f};
    // Each channel is multiplied by the parent's 0.5, alpha included: (1, 0, 0, 1) becomes (0.5,
    // 0, 0, 0.5).
    EXPECT_TRUE(follows.GetFinalColours().Equals(halfRed));

    // The parent moves: only the children that inherit the position follow.
    parent.SetPosition(200.0f, 50.0f);
    UpdateRoot(parent);
    EXPECT_NEAR(follows.GetWorldMatrix().m[3][0], 200.0f, 1e-3f);
    EXPECT_NEAR(staysPut.GetWorldMatrix().m[3][0], 0.0f, 1e-3f);

    // While editing it follows the parent too.
    ui.GetClock().SetPlayMode(0);
    parent.SetPosition(300.0f, 50.0f);
    UpdateRoot(parent);
    EXPECT_NEAR(staysPut.GetWorldMatrix().m[3][0], 300.0f, 1e-3f);
    EXPECT_NEAR(staysPut.GetWorldMatrix().m[3][1], 60.0f, 1e-3f);
}

TEST(cIP2_2DPFrameTest, AnUnturnedChildOfATurnedParentIsScaledByTheParentsDiagonalOnlyWhenItInheritsScale)
{
    cIP2_2DSystem ui;
    ui.GetClock().SetPlayMode(2);
    // The parent's scale of 6 turned by 60 degrees leaves 6 * cos 60 = 3 on the matrix diagonal.
    // The child takes that 3 as its scale, not the full 6, or keeps 1 when it does not inherit the
    // scale.
    const struct
    {
        bool inheritScale;
        float scaleX; // the child's world x axis length
    } cases[] = {{true, 3.0f}, {false, 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.inheritScale);
        cIP2_2DP parent, child;
        child.SetParent(&parent);
        child.SetRectXYWH(10.0f, 0.0f, 4.0f, 4.0f);
        child.SetFlagBits(cIP2_2DP::kFlag_InheritRotation, false);
        // Decides the placement as well as the size: without it the child's offset of 10 is turned
        // but not multiplied by 6.
        child.SetFlagBits(cIP2_2DP::kFlag_InheritScale, c.inheritScale);
        parent.SetRectXYWH(0.0f, 0.0f, 10.0f, 10.0f);
        // A turn of 0 degrees keeps the diagonal the scale; 60 degrees halves it.
        parent.SetScale(6.0f, 6.0f, 1.0f);
        parent.SetAngle(60.0f);
        UpdateRoot(parent);
        EXPECT_NEAR(child.GetWorldMatrix().m[0][0], c.scaleX, 1e-4f);
        EXPECT_NEAR(child.GetWorldMatrix().m[0][1], 0.0f, 1e-6f) << "drawn unturned";
        // Placed where the full parent transform puts (10, 0): turned 60 degrees and scaled (only
        // when inherited).
        const float reach = c.inheritScale ? 60.0f : 10.0f;
        // (The translation is cut to whole units, so within one of the exact place.)
        EXPECT_NEAR(child.GetWorldMatrix().m[3][0], reach * 0.5f, 1.0f);
        // With the scale 60 * 0.866 = 51.96, which is cut to 51; without it 8.66, cut to 8. Both
        // are within the tolerance of 1.
        EXPECT_NEAR(child.GetWorldMatrix().m[3][1], reach * 0.8660254f, 1.0f);
    }
}

TEST(cIP2_2DPFrameTest, TheSidesAndTheFocusAnchorStandAroundTheFinalPositionScaled)
{
    cIP2_2DSystem ui;
    cIP2_2DP item;
    // The position is the centre. Half the width times the scale is 20 * 2 = 40, so x runs from
    // -30 to 50; half the height is 15, so y runs from 5 to 35.
    item.SetRectXYWH(10.0f, 20.0f, 40.0f, 30.0f);
    item.SetScale(2.0f, 1.0f, 1.0f);
    UpdateRoot(item);
    // The order of the end points is part of the check: upright sides run from top to bottom,
    // level ones from left to right.
    const struct
    {
        const char* side;
        cIP2_Segment segment;
        cIP2_Segment expected;
    } sides[] = {
        {"left", item.GetLeftSide(), {-30.0f, 35.0f, -30.0f, 5.0f}},
        {"right", item.GetRightSide(), {50.0f, 35.0f, 50.0f, 5.0f}},
        {"bottom", item.GetBottomSide(), {-30.0f, 5.0f, 50.0f, 5.0f}},
        {"top", item.GetTopSide(), {-30.0f, 35.0f, 50.0f, 35.0f}},
    };
    for (const auto& s : sides)
    {
        SCOPED_TRACE(s.side);
        EXPECT_EQ(s.segment.x0, s.expected.x0);
        EXPECT_EQ(s.segment.y0, s.expected.y0);
        EXPECT_EQ(s.segment.x1, s.expected.x1);
        EXPECT_EQ(s.segment.y1, s.expected.y1);
    }
    // Filled with ones so that the zero expected in the third place must have been written by the
    // call.
    float anchor[3] = {1.0f, 1.0f, 1.0f};
    item.GetFocusAnchor(anchor);
    EXPECT_EQ(anchor[0], 10.0f);
    EXPECT_EQ(anchor[1], 20.0f);
    EXPECT_EQ(anchor[2], 0.0f);
}
