// The logical inputs the focused item gets from the dispatcher: directions told to the parent
// on their release, pages answered by the parent, the tab inputs taken by the scene.
#include <gtest/gtest.h>

#include <vector>

#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
// A parent that notes which child told it of which input, and answers as it is told to.
class Listener : public cIP2_2DP
{
public:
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
    bool Note(char what, cIP2_2DP* child)
    {
        heard.push_back(Heard{what, child});
        return answer;
    }
};

struct Tree
{
    Tree()
    {
        top.AddChild(&middle);
        middle.AddChild(&item);
    }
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
        cIP2_2DP alone;
        EXPECT_FALSE((alone.*c.input)(false, 0.0f));
    }
}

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
    EXPECT_FALSE(alone.OnChildPageDown(nullptr)) << "not handled at the top";
}

TEST(cIP2_2DPLogicalInputTest, TheTabInputsMoveTheScenesTabsOnTheirRelease)
{
    cIP2_2DScene scene;
    cIP2_2DP item;
    cIP2_FocusSystem& focus = scene.GetFocusSystem();
    EXPECT_FALSE(item.OnInputTabNext(false)) << "an item of no scene";
    scene.AddItem(&item);
    EXPECT_TRUE(item.OnInputTabNext(true));
    EXPECT_TRUE(item.OnInputTabPrevious(true));
    EXPECT_EQ(focus.GetNextTabCount() + focus.GetPreviousTabCount(), 0u) << "the press is only taken";
    EXPECT_TRUE(item.OnInputTabNext(false));
    EXPECT_EQ(focus.GetNextTabCount(), 1u);
    EXPECT_EQ(focus.GetPreviousTabCount(), 0u);
    EXPECT_TRUE(item.OnInputTabPrevious(false));
    EXPECT_EQ(focus.GetPreviousTabCount(), 1u);
    scene.RemoveItem(&item);
}
