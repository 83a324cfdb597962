// The logical inputs the focused item gets from the dispatcher: directions told to the parent
// on their release, pages answered by the parent, the tab inputs taken by the scene; and the
// pointer over an item through the display's pointer device.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "XRender/display/XDisplayManager.h"
#include "ui/BareDisplayKit.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DTabButton.h"

namespace
{
// A parent that notes which child told it of which input, and answers as it is told to.
class Listener : public cIP2_2DP
{
public:
    // The child is noted along with the input because each level passes on itself, not the item
    // where the input began.
    struct Heard
    {
        char what;
        cIP2_2DP* child;
    };
    bool OnChildInputLeft(cIP2_2DP* child) override { return Note('L', child); }
    bool OnChildInputRight(cIP2_2DP* child) override { return Note('R', child); }
    bool OnChildInputUp(cIP2_2DP* child) override { return Note('U', child); }
    bool OnChildInputDown(cIP2_2DP* child) override { return Note('D', child); }
    bool OnChildPageUp(cIP2_2DP* child) override { return Note('u', child); }
    bool OnChildPageDown(cIP2_2DP* child) override { return Note('d', child); }

    std::vector<Heard> heard;
    bool answer = true;

private:
    // Directions are noted in capitals and pages in small letters, so 'U' and 'u' keep an up and a
    // page up apart. The answer goes back to the caller unchanged.
    bool Note(char what, cIP2_2DP* child)
    {
        heard.push_back(Heard{what, child});
        return answer;
    }
};

// The item sits two levels below the listener. The plain item between them has to pass the call on
// by itself, otherwise nothing is heard at the top.
struct Tree
{
    Tree()
    {
        top.AddChild(&middle);
        middle.AddChild(&item);
    }
    // Members are destroyed in reverse order, the item first. The links are taken apart from the
    // bottom up beforehand, so no parent is left holding a destroyed child.
    ~Tree()
    {
        middle.RemoveChild(&item);
        top.RemoveChild(&middle);
    }
    Listener top;
    cIP2_2DP middle;
    cIP2_2DP item;
};
} // namespace

// A direction returns false on press and release alike, even when a parent has taken it. A caller
// cannot learn from the result whether anyone above reacted.
TEST(cIP2_2DPLogicalInputTest, ADirectionIsToldUpOnItsReleaseAndNeverHandled)
{
    struct Case
    {
        char what;
        bool (cIP2_2DP::*input)(bool, float);
    };
    const Case cases[] = {
        {'L', &cIP2_2DP::OnInputLeft},
        {'R', &cIP2_2DP::OnInputRight},
        {'U', &cIP2_2DP::OnInputUp},
        {'D', &cIP2_2DP::OnInputDown},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Tree tree;
        EXPECT_FALSE((tree.item.*c.input)(true, 1.0f));
        EXPECT_TRUE(tree.top.heard.empty()) << "nothing on the press";
        EXPECT_FALSE((tree.item.*c.input)(false, 0.0f)) << "taken above, still not handled here";
        ASSERT_EQ(tree.top.heard.size(), 1u);
        EXPECT_EQ(tree.top.heard[0].what, c.what);
        EXPECT_EQ(tree.top.heard[0].child, &tree.middle) << "each level names its own child";
        // Without a parent the release has nobody to be told to, and must still come back as
        // false.
        cIP2_2DP alone;
        EXPECT_FALSE((alone.*c.input)(false, 0.0f));
    }
}

// Unlike a direction, a page returns what the parents answered, and it goes up on a press as well
// as on a release: page up is sent here as pressed, page down as released.
TEST(cIP2_2DPLogicalInputTest, APageIsAnsweredByTheParentsAbove)
{
    for (bool answer : {true, false})
    {
        Tree tree;
        tree.top.answer = answer;
        EXPECT_EQ(tree.item.OnInputPageUp(true), answer);
        EXPECT_EQ(tree.item.OnInputPageDown(false), answer);
        ASSERT_EQ(tree.top.heard.size(), 2u);
        EXPECT_EQ(tree.top.heard[0].what, 'u');
        EXPECT_EQ(tree.top.heard[1].what, 'd');
        EXPECT_EQ(tree.top.heard[1].child, &tree.middle);
    }
    cIP2_2DP alone;
    EXPECT_FALSE(alone.OnInputPageUp(true));
    // The item has no parent to ask, so the answer is false whatever child is named.
    EXPECT_FALSE(alone.OnChildPageDown(nullptr)) << "not handled at the top";
}

TEST(cIP2_2DPLogicalInputTest, TheTabInputsMoveTheScenesTabsOnTheirRelease)
{
    cIP2_RFlowSystem flow;
    cIP2_RFlowBase shown;
    // The flow system's current scene and the item scene's flow scene are set to the same object
    // before the scene is initialised.
    flow.SetCurrentScene(&shown);
    cIP2_2DScene scene;
    scene.SetFlowScene(&shown);
    ASSERT_TRUE(scene.Initialise(0));
    cIP2_2DP item;
    cIP2_2DTabButton first, second;
    EXPECT_FALSE(item.OnInputTabNext(false)) << "an item of no scene";
    // A shoulder tab bar of two: first's right and second's left link to each other.
    first.SetID((7015u << 16) | 10u);
    second.SetID((7015u << 16) | 11u);
    for (cIP2_2DTabButton* tab : {&first, &second})
    {
        tab->SetTabButtonGroup(3);
        tab->SetUsesShoulderButtons(true);
        scene.AddItem(tab);
        tab->SetParent(scene.GetRoot());
    }
    // The links are given in the order left, right, up, down: first points right to second, and
    // second points left to first.
    first.SetFocusLinks(0, second.GetFullID(), 0, 0);
    second.SetFocusLinks(first.GetFullID(), 0, 0, 0);
    first.Select();
    scene.AddItem(&item);
    // The refresh comes after the tabs are grouped, linked and one of them is selected. It makes
    // group 3 the shoulder group, which the tab inputs below rely on.
    ASSERT_TRUE(scene.GetFocusSystem().Refresh(nullptr, false));
    ASSERT_EQ(scene.GetFocusSystem().GetShoulderGroup(), 3u);

    // The item is no tab itself; it hands the input to its scene. A press returns true without
    // moving the selection, so the release is not the first the scene hears of it.
    EXPECT_TRUE(item.OnInputTabNext(true));
    EXPECT_TRUE(item.OnInputTabPrevious(true));
    EXPECT_FALSE(second.IsSelected()) << "the press is only taken";
    EXPECT_TRUE(item.OnInputTabNext(false));
    EXPECT_TRUE(second.IsSelected());
    // Cleared by hand, so that finding first selected afterwards can only come from the
    // previous-tab input.
    first.Deselect();
    EXPECT_TRUE(item.OnInputTabPrevious(false));
    EXPECT_TRUE(first.IsSelected());
    scene.RemoveItem(&item);
}

// The point is first centred, then the display's offset is taken away, and the rest is divided by
// the zoom. The result is compared with the area the item covers.
TEST(cIP2_2DPPointerTest, ThePointerLandsThroughTheCurrentDisplaysOffsetAndZoom)
{
    cIP2_2DSystem ui;
    ui.SetViewport(0.0f, 0.0f, 1920.0f, 1080.0f);
    XDisplayManager* displays = XDisplayManager::GetInstance();
    displays->Reset();
    auto* display = new BareDisplay;
    display->Reset();
    const uint32_t id = displays->Create(display, "PointerDisplay", nullptr);
    ASSERT_NE(id, 0u);
    ASSERT_EQ(displays->Get(id), XDisplayManager::kGet_Current);
    // The item covers x 80..120, y 40..60 of the centred frame.
    cIP2_2DP item;
    // The first two values are the centre of the rectangle: 100 - 20 to 100 + 20 across and 50 -
    // 10 to 50 + 10 up.
    item.SetRectXYWH(100.0f, 50.0f, 40.0f, 20.0f);
    item.SetFlagBits(cIP2_2DP::kFlag_Clickable, true);
    XMatrix4f world{};
    for (int i = 0; i < 4; ++i)
        world.m[i][i] = 1.0f;
    // The item is updated once with an identity matrix, so its place in the world equals its
    // rectangle before any pointer is tested.
    item.Update(0u, true, world, cIP2_ColourQuad{}, true, 0.0, 1.0f);
    struct Case
    {
        const char* what;
        float offsetX, offsetY, zoom;
        float x, y; // display pixels, y down: centred (x - 960, 540 - y)
        bool over;
    };
    // "Offset, then zoom" fixes the order: 1260, 440 is centred to 300, 100; less the offset that
    // is 200, 100, and halved it is 100, 50, inside. Dividing first would give 150 - 100 = 50
    // across, outside. Dividing by an infinite zoom would pull every point to 0, 0, so that row
    // too is only over the item if the zoom is ignored.
    const Case cases[] = {
        {"no offset, no zoom", 0.0f, 0.0f, 1.0f, 1060.0f, 490.0f, true},
        {"shifted off it", 100.0f, 0.0f, 1.0f, 1060.0f, 490.0f, false},
        {"shifted onto it", 100.0f, -20.0f, 1.0f, 1160.0f, 510.0f, true},
        {"zoomed onto it", 0.0f, 0.0f, 2.0f, 1160.0f, 440.0f, true},
        {"zoomed off it", 0.0f, 0.0f, 2.0f, 1060.0f, 490.0f, false},
        {"offset, then zoom", 100.0f, 0.0f, 2.0f, 1260.0f, 440.0f, true},
        // A device that gives no usable zoom is taken as unzoomed, not divided by.
        {"a zoom of 0", 0.0f, 0.0f, 0.0f, 1060.0f, 490.0f, true},
        {"a zoom of 0 at the offset itself", 100.0f, 50.0f, 0.0f, 1060.0f, 490.0f, false},
        {"a zoom that is not a number", 0.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), 1060.0f, 490.0f, true},
        {"an infinite zoom", 0.0f, 0.0f, std::numeric_limits<float>::infinity(), 1060.0f, 490.0f, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Only the device changes between rows and the item is not updated again, so offset and
        // zoom must be read at the moment of the question.
        display->GetPointerDevice().offset[0] = c.offsetX;
        display->GetPointerDevice().offset[1] = c.offsetY;
        display->GetPointerDevice().zoom = c.zoom;
        EXPECT_EQ(item.IsPointerOver(c.x, c.y), c.over);
    }
    displays->Reset();
    // The last row left an infinite zoom on the device. With the display gone neither it nor an
    // offset applies, and 1060, 490 is simply 100, 50.
    EXPECT_TRUE(item.IsPointerOver(1060.0f, 490.0f)) << "with no current display the point stays";
}
