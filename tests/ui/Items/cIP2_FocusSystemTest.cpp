// A scene's focus system: the candidates it collects, the focus it chooses first, the four
// moves (links, blocked directions, the ray with and without focus casting), the history and
// the tab bars.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "XMath/XMatrix4.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Widgets/cIP2_2DTabButton.h"

namespace
{
// A scene on screen whose items are lent to it under its root, placed where a test says.
class cIP2_FocusSystemTest : public ::testing::Test
{
protected:
    // The scene counts as the one on screen because its flow scene and the flow's current scene
    // are the same object. Both calls are needed: with another flow scene current, the focus
    // system refuses moves, FocusItem and Update, as a later test checks.
    void SetUp() override
    {
        flow.SetCurrentScene(&shown);
        scene.SetFlowScene(&shown);
        ASSERT_TRUE(scene.Initialise(0));
    }
    // Some tests also call this between their cases to start again with an empty scene, so it has
    // to leave the fixture usable. GoogleTest then runs it once more at the end.
    void TearDown() override
    {
        // The scene gets plain pointers while the vector owns the items, so the items leave the
        // scene before they are freed. The global focus is static and outlives the fixture, hence
        // the reset afterwards.
        for (auto& item : items)
            scene.RemoveItem(item.get());
        items.clear();
        cIP2_FocusSystem::SetGlobalFocus(nullptr);
    }

    template <class Item = cIP2_2DP> Item* Add(float x, float y, float w = 100.0f, float h = 50.0f)
    {
        auto owned = std::make_unique<Item>();
        Item* item = owned.get();
        // An ID holds the type in its upper 16 bits and an index in the lower 16. The size is read
        // before the item is stored, so the first item gets index 10, the second 11 and so on.
        // That makes 999 usable as an index no item has.
        item->SetID((7001u << 16) | uint32_t(items.size() + 10));
        item->SetFlagBits(cIP2_2DP::kFlag_Focusable, true);
        scene.AddItem(item);
        item->SetParent(scene.GetRoot());
        item->SetRectXYWH(x, y, w, h);
        // The update follows the rectangle so that the item's placement is worked out before a
        // refresh sorts by it. A test that moves an item later repeats both calls. Y grows upwards
        // here: an item at 300 stands above one at 200.
        item->Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, false, 0.0, 1.0f / 60.0f);
        items.push_back(std::move(owned));
        return item;
    }
    cIP2_FocusSystem& Focus() { return scene.GetFocusSystem(); }
    cIP2_2DP* Focused() const { return cIP2_FocusSystem::GetGlobalFocus(); }

    cIP2_2DSystem ui;
    cIP2_RFlowSystem flow;
    cIP2_RFlowBase shown;
    cIP2_2DScene scene;
    // Tests reach items by creation order through this vector, and popping an entry deletes the
    // item while it is still in the scene, which one test does on purpose.
    std::vector<std::unique_ptr<cIP2_2DP>> items;
};
} // namespace

TEST_F(cIP2_FocusSystemTest, ASceneWithOneCandidateNeverMovesAndFirstAndLastAreThatItem)
{
    cIP2_2DP* only = Add(0.0f, 0.0f);
    // This item lies straight to the right and would be the target of MoveFocusRight, but without
    // the focusable flag it is not collected. That leaves one candidate.
    Add(300.0f, 0.0f)->SetFlagBits(cIP2_2DP::kFlag_Focusable, false);
    ASSERT_TRUE(Focus().Update());
    ASSERT_EQ(Focus().GetCandidateCount(), 1);
    EXPECT_EQ(Focused(), only);
    EXPECT_FALSE(Focus().MoveFocusLeft());
    EXPECT_FALSE(Focus().MoveFocusRight());
    EXPECT_FALSE(Focus().MoveFocusUp());
    EXPECT_FALSE(Focus().MoveFocusDown());
    EXPECT_TRUE(Focus().FocusLast());
    EXPECT_EQ(Focused(), only);
    EXPECT_TRUE(Focus().FocusFirst());
    EXPECT_EQ(Focused(), only);
    EXPECT_FALSE(Focus().IsRefreshPending());
}

TEST_F(cIP2_FocusSystemTest, TheMovesNeverWrapAroundAndMoveToTheNearestBeyond)
{
    cIP2_2DP* top = Add(0.0f, 200.0f);
    cIP2_2DP* middle = Add(0.0f, 0.0f);
    cIP2_2DP* bottom = Add(0.0f, -200.0f);
    ASSERT_TRUE(Focus().Refresh(nullptr, false));
    ASSERT_EQ(Focus().GetCandidate(0), top) << "sorted top first";
    ASSERT_EQ(Focused(), top);
    EXPECT_FALSE(Focus().MoveFocusUp()) << "nothing above the top";
    EXPECT_TRUE(Focus().MoveFocusDown());
    EXPECT_EQ(Focused(), middle);
    EXPECT_TRUE(Focus().MoveFocusDown());
    EXPECT_EQ(Focused(), bottom);
    EXPECT_FALSE(Focus().MoveFocusDown()) << "no candidate below: the focus stays";
    EXPECT_EQ(Focused(), bottom);
    EXPECT_TRUE(Focus().MoveFocusUp());
    EXPECT_EQ(Focused(), middle);
    // The focus reached the middle item by a move, which is recorded as 1. The initial focus
    // records 4 instead, as the test of the default order shows.
    EXPECT_EQ(middle->GetFocusDirection(), 1u) << "a navigation move";
}

TEST_F(cIP2_FocusSystemTest, ABlockedDirectionStaysAndALinkIsFollowedBeforeTheRay)
{
    cIP2_2DP* from = Add(0.0f, 0.0f);
    cIP2_2DP* near = Add(200.0f, 0.0f);
    cIP2_2DP* linked = Add(800.0f, 300.0f);
    // This one lies on the same level as the start but behind the item at 200, so the ray reaches
    // the nearer one first. Its purpose is the last case, where it stays in the scene without
    // being a candidate.
    cIP2_2DP* hidden = Add(600.0f, 0.0f);
    ASSERT_TRUE(Focus().Refresh(nullptr, false));
    struct Case
    {
        const char* what;
        uint32_t link;
        bool blocked;
        bool moves;
        cIP2_2DP* focusedAfter;
    };
    const Case cases[] = {
        {"blocked with a link set", linked->GetFullID(), true, false, from},
        {"a link to a shown candidate", linked->GetFullID(), false, true, linked},
        {"no link: the ray", 0, false, true, near},
        {"a link naming no item: the ray", (7001u << 16) | 999u, false, true, near},
        {"a link to a shown item that is no candidate: honoured, no move", hidden->GetFullID(), false, true, from},
    };
    // Clearing the flag takes effect on the candidate list at the refresh below. The item itself
    // remains active in the scene, so a link can still find it by its ID.
    hidden->SetFlagBits(cIP2_2DP::kFlag_Focusable, false);
    ASSERT_TRUE(Focus().Refresh(nullptr, false));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A case may have moved the focus to another item, so the next one starts by putting it
        // back.
        ASSERT_TRUE(Focus().FocusItem(from, 4));
        // The second link is the one MoveFocusRight follows, and index 1 of the blocked directions
        // is the same direction. Both are set anew in each case, so nothing of the previous case
        // is left over.
        from->SetFocusLinks(0, c.link, 0, 0);
        from->SetFocusLinkBlocked(1, c.blocked);
        // The return value does not say that the focus changed. In the last case the link is
        // honoured and the move answers true, yet the target is no candidate and the focus stays
        // where it was.
        EXPECT_EQ(Focus().MoveFocusRight(), c.moves);
        EXPECT_EQ(Focused(), c.focusedAfter);
    }
}

TEST_F(cIP2_FocusSystemTest, WithoutCastingTheNearestPointWinsAndWithCastingOnlyWhatTheRayCrosses)
{
    // A candidate level with the item but far away, and a nearer one well above the ray.
    cIP2_2DP* from = Add(0.0f, 0.0f);
    cIP2_2DP* far = Add(2000.0f, 0.0f);
    // Seen from the start, this item is 500 away (400 across, 300 up) while the level one is 2000
    // away, so it wins by distance. With casting it loses to the item at 3000, whose sideways
    // offset is 100 against 300 here.
    cIP2_2DP* high = Add(400.0f, 300.0f);
    // Slightly above the ray (which misses it) and much further away.
    cIP2_2DP* slightlyAbove = Add(3000.0f, 100.0f);
    ASSERT_TRUE(Focus().Refresh(nullptr, false));
    struct Case
    {
        const char* what;
        bool casting;
        bool farShown;
        cIP2_2DP* expected;
    };
    const Case cases[] = {
        {"no casting: the nearer anchor above wins", false, true, high},
        {"casting: only the candidate the ray crosses", true, true, far},
        {"casting with nothing crossed: the smallest sideways offset, however far", true, false, slightlyAbove},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Making the level item inactive removes the one candidate the ray crosses, which forces
        // the fallback to the sideways offset. The refresh has to come after the flag, because the
        // candidates are collected there.
        far->SetFlagBits(cIP2_2DP::kFlag_Active, c.farShown);
        ASSERT_TRUE(Focus().Refresh(nullptr, false));
        ASSERT_TRUE(Focus().FocusItem(from, 4));
        from->SetFocusCasting(c.casting);
        EXPECT_TRUE(Focus().MoveFocusRight());
        EXPECT_EQ(Focused(), c.expected);
    }
}

TEST_F(cIP2_FocusSystemTest, TheInitialFocusPrefersOrder999AndTheDefaultTakesWhicheverComesFirst)
{
    // By height the sorted order is plain, second, first. The item with order 999 therefore comes
    // last, and getting the initial focus shows that 999 is looked for ahead of position and ahead
    // of 998.
    cIP2_2DP* plain = Add(0.0f, 300.0f);
    cIP2_2DP* second = Add(0.0f, 200.0f);
    cIP2_2DP* first = Add(0.0f, 100.0f);
    second->SetFocusOrder(998);
    first->SetFocusOrder(999);
    ASSERT_TRUE(Focus().Refresh(nullptr, false));
    EXPECT_EQ(Focused(), first) << "999 over an earlier 998";
    EXPECT_EQ(first->GetFocusDirection(), 4u) << "a default focus";
    // The focus is moved off to an item that is neither 998 nor 999, so that the next call has a
    // visible effect. FocusDefault without an item then accepts either number and stops at the
    // higher item, 998. Given an item, it focuses that one.
    ASSERT_TRUE(Focus().FocusItem(plain, 2));
    EXPECT_TRUE(Focus().FocusDefault(nullptr));
    EXPECT_EQ(Focused(), second) << "the first of 999 and 998 in sorted order";
    EXPECT_TRUE(Focus().FocusDefault(plain));
    EXPECT_EQ(Focused(), plain);
}

TEST_F(cIP2_FocusSystemTest, AClickOffOnlyDefaultHandsTheInitialFocusToTheFirstOtherCandidate)
{
    cIP2_2DP* clickOff = Add(0.0f, 300.0f);
    cIP2_2DP* other = Add(0.0f, 200.0f);
    // This item would win twice over, being the topmost and having order 999. The click-off-only
    // setting alone keeps the initial focus away from it.
    clickOff->SetFocusOrder(999);
    clickOff->SetClickOffOnly(true);
    ASSERT_TRUE(Focus().Refresh(nullptr, false));
    EXPECT_EQ(Focused(), other);
    EXPECT_FALSE(clickOff->IsFocused());
}

TEST_F(cIP2_FocusSystemTest, TheHistoryKeepsAHundredAndTheOldestLeavesWithItsByte)
{
    std::vector<cIP2_2DP*> added;
    // One item more than the history holds. They stand 10 apart going down, so item 0 is sorted
    // first and takes the initial focus.
    for (int i = 0; i < 101; ++i)
        added.push_back(Add(0.0f, float(-i) * 10.0f));
    ASSERT_TRUE(Focus().Refresh(nullptr, false));
    ASSERT_EQ(Focus().GetStackCount(), 1u) << "the initial focus";
    // Item 0 is already in the history from the initial focus, so focusing it again adds no entry.
    // Items 1 to 99 fill the hundred, and item 100 pushes out item 0. Entries 0 to 99 are then
    // items 1 to 100, oldest first.
    for (cIP2_2DP* item : added)
        ASSERT_TRUE(Focus().FocusItem(item, 2));
    EXPECT_EQ(Focus().GetStackCount(), 100u);
    // The item carries its own mark of being in the history, and it must be cleared when the entry
    // drops out, or the mark and the stack would disagree.
    EXPECT_FALSE(added[0]->IsInFocusHistory());
    EXPECT_TRUE(added[1]->IsInFocusHistory());
    EXPECT_EQ(Focus().GetStackEntry(0), added[1]);
    EXPECT_EQ(Focus().GetStackEntry(99), added[100]);
    // Focusing an entry again moves it to the top without a second entry.
    ASSERT_TRUE(Focus().FocusItem(added[50], 2));
    EXPECT_EQ(Focus().GetStackCount(), 100u);
    EXPECT_EQ(Focus().GetStackEntry(99), added[50]);
}

TEST_F(cIP2_FocusSystemTest, CandidatesStopAt199InTreeOrderAndAddCandidateAnswersMinusOneWhenFull)
{
    for (int i = 0; i < 210; ++i)
        Add(0.0f, 0.0f);
    ASSERT_TRUE(Focus().Refresh(nullptr, false));
    EXPECT_EQ(Focus().GetCandidateCount(), 199);
    // Index 198 is the 199th item added and the last to fit; index 199 is the first left out. With
    // all items at one height, sorting cannot decide who gets in, so the order of the tree does.
    EXPECT_GE(Focus().FindCandidate(items[198].get()), 0);
    EXPECT_EQ(Focus().FindCandidate(items[199].get()), -1);
    EXPECT_EQ(Focus().AddCandidate(items[205].get()), -1);
    // One height throughout: the same order every time.
    std::vector<cIP2_2DP*> once;
    for (int i = 0; i < Focus().GetCandidateCount(); ++i)
        once.push_back(Focus().GetCandidate(i));
    ASSERT_TRUE(Focus().Refresh(nullptr, false));
    for (int i = 0; i < Focus().GetCandidateCount(); ++i)
        EXPECT_EQ(Focus().GetCandidate(i), once[size_t(i)]);
}

TEST_F(cIP2_FocusSystemTest, AShoulderTabWithoutARightLinkMovesAlongItsDownLink)
{
    cIP2_2DTabButton* first = Add<cIP2_2DTabButton>(0.0f, 0.0f);
    cIP2_2DTabButton* next = Add<cIP2_2DTabButton>(0.0f, -100.0f);
    // Add gives every item the type half 7001. The tabs need 7015 there, because a link between
    // tabs is followed only if its type half is that of a tab button.
    first->SetID((7015u << 16) | 40u);
    next->SetID((7015u << 16) | 41u);
    for (cIP2_2DTabButton* tab : {first, next})
    {
        tab->SetTabButtonGroup(2);
        tab->SetUsesShoulderButtons(true);
    }
    // The fourth link is down and the right link stays 0, so the next tab can be reached through
    // the down link alone.
    first->SetFocusLinks(0, 0, 0, next->GetFullID());
    first->Select();
    ASSERT_TRUE(Focus().Refresh(nullptr, false));
    ASSERT_EQ(Focus().GetShoulderGroup(), 2u);
    ASSERT_EQ(Focus().GetTabGroups().at(2).size(), 2u);
    Focus().SelectNextTab();
    EXPECT_TRUE(next->IsSelected());
    EXPECT_EQ(Focused(), next);
    // A link whose type half is no tab button's is not followed.
    next->Deselect();
    // The index half still equals that of the other tab, so the type half is the only thing that
    // differs from the link followed above.
    first->SetFocusLinks(0, 0, 0, (7001u << 16) | 41u);
    Focus().SelectNextTab();
    EXPECT_FALSE(next->IsSelected());
}

TEST_F(cIP2_FocusSystemTest, NothingMovesWhileTheSceneIsNotTheOneOnScreen)
{
    cIP2_2DP* a = Add(0.0f, 0.0f);
    cIP2_2DP* b = Add(0.0f, -100.0f);
    ASSERT_TRUE(Focus().Refresh(nullptr, false));
    ASSERT_EQ(Focused(), a);
    cIP2_RFlowBase other;
    flow.SetCurrentScene(&other);
    EXPECT_FALSE(Focus().MoveFocusDown());
    EXPECT_FALSE(Focus().FocusItem(b, 2));
    EXPECT_FALSE(Focus().Update());
    // The system keeps its own focused item through all the refusals: being off screen stops
    // changes but does not clear what was focused.
    EXPECT_EQ(Focus().GetFocusedItem(), a);
}

TEST_F(cIP2_FocusSystemTest, AnItemThatGoesLeavesNoAddressInAnyFocusSystem)
{
    cIP2_2DP* a = Add(0.0f, 0.0f);
    cIP2_2DP* b = Add(0.0f, -100.0f);
    ASSERT_TRUE(Focus().Refresh(nullptr, false));
    ASSERT_TRUE(Focus().FocusItem(b, 2));
    // Another scene's system holding the item too, as a scene holds the one shown behind it.
    cIP2_2DScene front;
    ASSERT_EQ(front.GetFocusSystem().AddCandidate(b), 0);
    // From here on the pointer to b is just an address to look for and must not be followed. Its
    // destruction has to clear the candidate lists of both systems, the history entry and the
    // global focus.
    items.pop_back(); // deletes b, which its scene lets go
    EXPECT_EQ(Focus().FindCandidate(b), -1);
    EXPECT_EQ(Focus().GetStackCount(), 1u);
    EXPECT_EQ(Focus().GetStackEntry(0), a);
    EXPECT_EQ(front.GetFocusSystem().GetCandidateCount(), 0);
    EXPECT_EQ(Focused(), nullptr);
    // With b gone from the history, the newest entry left is a, and that is what the restore
    // picks.
    EXPECT_EQ(Focus().RestoreFocus(), a);
    EXPECT_EQ(Focused(), a);
}

TEST_F(cIP2_FocusSystemTest, AShownMenuOfAHigherOrderBecomesTheRootTheFocusStaysIn)
{
    cIP2_2DP* outside = Add(0.0f, 300.0f);
    cIP2_2DP* menu = Add(0.0f, 0.0f);
    menu->SetFlagBits(cIP2_2DP::kFlag_Focusable, false);
    // The item lives on the stack and hangs under the menu rather than the root, so Add is not
    // used. It has to be taken out of the scene by hand before the test ends.
    cIP2_2DP inner;
    inner.SetID((7001u << 16) | 99u);
    inner.SetFlagBits(cIP2_2DP::kFlag_Focusable, true);
    scene.AddItem(&inner);
    inner.SetParent(menu);
    menu->SetFocusOrder(-1);
    EXPECT_FALSE(Focus().UpdateFocusRoot(menu)) << "order -1 is none";
    menu->SetFocusOrder(5);
    // The pending mark is cleared first, so that finding it set afterwards proves the change of
    // root asked for the rebuild.
    Focus().SetRefreshPending(false);
    EXPECT_TRUE(Focus().UpdateFocusRoot(menu));
    EXPECT_TRUE(Focus().IsRefreshPending());
    EXPECT_FALSE(Focus().UpdateFocusRoot(menu)) << "the root itself";
    ASSERT_TRUE(Focus().Update());
    EXPECT_EQ(Focus().GetCandidateCount(), 1);
    EXPECT_EQ(Focused(), &inner);
    EXPECT_EQ(Focus().FindCandidate(outside), -1);
    // A menu that is the root and goes inactive gives up the root. The call answers false although
    // it changed something, since no new root was taken.
    menu->SetFlagBits(cIP2_2DP::kFlag_Active, false);
    EXPECT_FALSE(Focus().UpdateFocusRoot(menu));
    EXPECT_EQ(Focus().GetFocusRoot(), nullptr);
    scene.RemoveItem(&inner);
}

TEST_F(cIP2_FocusSystemTest, ClosingATabBarDeselectsItsTabsAndGivesTheFocusBackToTheTabThatHadIt)
{
    cIP2_2DTabButton* first = Add<cIP2_2DTabButton>(0.0f, 0.0f);
    cIP2_2DTabButton* second = Add<cIP2_2DTabButton>(200.0f, 0.0f);
    cIP2_2DP* menu = Add(0.0f, -300.0f);
    cIP2_2DP* other = Add(0.0f, -600.0f);
    first->SetID((7015u << 16) | 40u);
    second->SetID((7015u << 16) | 41u);
    for (cIP2_2DTabButton* tab : {first, second})
        tab->SetTabButtonGroup(1);
    first->SetTabMenuID(menu->GetFullID());
    // This menu ID names no item, so the bar counts as open because of the first tab's menu alone.
    second->SetTabMenuID((7001u << 16) | 999u);
    first->Select();
    second->Select();
    ASSERT_TRUE(Focus().Refresh(nullptr, false));
    EXPECT_TRUE(Focus().IsTabGroupOpen(1));
    EXPECT_FALSE(Focus().IsTabGroupOpen(2));
    // Closing the bar deselects both tabs, so the focus on the second one must be put back and not
    // merely left alone.
    ASSERT_TRUE(Focus().FocusItem(second, 2));

    EXPECT_TRUE(Focus().CloseTabGroup(1)) << "the first tab's menu was shown";
    EXPECT_FALSE(first->IsSelected());
    EXPECT_FALSE(second->IsSelected());
    EXPECT_EQ(Focused(), second) << "the tab that had the focus has it again";

    // A focus outside the bar stays where it is; a bar whose menus are hidden was not open.
    menu->SetFlagBits(cIP2_2DP::kFlag_Active, false);
    ASSERT_TRUE(Focus().FocusItem(other, 2));
    EXPECT_FALSE(Focus().IsTabGroupOpen(1));
    EXPECT_FALSE(Focus().CloseTabGroup(1));
    EXPECT_EQ(Focused(), other);
}

TEST_F(cIP2_FocusSystemTest, ARebuildSortsAgainWhateverMovedOrChangedSinceTheLastOne)
{
    struct Case
    {
        const char* what;
        bool bottomFirst;   // the tree lists the items bottom first (a walk out of order)
        int moved;          // the item placed on top before the second rebuild (-1: none)
        int madeDefault;    // the item given order 999 before the second rebuild (-1: none)
        int hidden;         // the item made inactive before the second rebuild (-1: none)
    };
    const Case cases[] = {
        {"nothing changed", false, -1, -1, -1},
        {"nothing changed, walked out of order", true, -1, -1, -1},
        {"the lowest moved to the top", false, 3, -1, -1},
        {"the lowest moved to the top, walked out of order", true, 3, -1, -1},
        {"one became the default", false, -1, 2, -1},
        {"one became the default, walked out of order", true, -1, 2, -1},
        {"one went inactive", false, -1, -1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the items, the history and the global focus of the
        // previous case are dropped here. Without that, the first rebuild would not choose a fresh
        // initial focus.
        TearDown();
        // Item i stands at height 300 - 100 i.
        cIP2_2DP* column[4] = {};
        for (int n = 0; n < 4; ++n)
        {
            const int i = c.bottomFirst ? 3 - n : n;
            column[i] = Add(0.0f, 300.0f - 100.0f * float(i));
        }
        ASSERT_TRUE(Focus().Refresh(nullptr, false));
        ASSERT_EQ(Focus().GetCandidateCount(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Focus().GetCandidate(i), column[i]) << "first rebuild, place " << i;
        EXPECT_EQ(Focused(), column[0]);

        // The expected order is the first one, edited like the scene. Moving item 3 to height 400
        // turns 0 1 2 3 into 3 0 1 2, and hiding item 1 leaves 0 2 3. A new default changes the
        // focus but not the order, so the list stays as it is.
        std::vector<cIP2_2DP*> expected(column, column + 4);
        if (c.moved >= 0)
        {
            cIP2_2DP* item = column[c.moved];
            item->SetRectXYWH(0.0f, 400.0f, 100.0f, 50.0f);
            item->Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, false, 0.0, 1.0f / 60.0f);
            expected.erase(expected.begin() + c.moved);
            expected.insert(expected.begin(), item);
        }
        if (c.madeDefault >= 0)
            column[c.madeDefault]->SetFocusOrder(999);
        if (c.hidden >= 0)
        {
            column[c.hidden]->SetFlagBits(cIP2_2DP::kFlag_Active, false);
            expected.erase(expected.begin() + c.hidden);
        }
        ASSERT_TRUE(Focus().Refresh(nullptr, false));
        ASSERT_EQ(Focus().GetCandidateCount(), int(expected.size()));
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(Focus().GetCandidate(int(i)), expected[i]) << "second rebuild, place " << i;
        EXPECT_EQ(Focused(), c.madeDefault >= 0 ? column[c.madeDefault] : column[0])
            << "a new default, else the item focused before";
    }
}

TEST_F(cIP2_FocusSystemTest, ResettingTheTabsDeselectsEveryBarWhateverItsNumberWithoutMakingBarsUpToIt)
{
    // A bar's number comes from the scene file: any 32-bit value.
    for (uint32_t group : {3u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(group);
        TearDown();
        cIP2_2DTabButton* selected = Add<cIP2_2DTabButton>(0.0f, 0.0f);
        cIP2_2DTabButton* first = Add<cIP2_2DTabButton>(200.0f, 0.0f);
        selected->SetID((7015u << 16) | 40u);
        first->SetID((7015u << 16) | 41u);
        for (cIP2_2DTabButton* tab : {selected, first})
            tab->SetTabButtonGroup(group);
        // The tab marked as first is not the selected one, so the reset must both deselect one and
        // select the other.
        first->SetFirstTab(true);
        selected->Select();
        Focus().ResetTabs(scene.GetRoot());
        EXPECT_FALSE(selected->IsSelected());
        EXPECT_TRUE(first->IsSelected());
        ASSERT_EQ(Focus().GetTabGroups().size(), 1u) << "only the bar the scene has";
        EXPECT_EQ(Focus().GetTabGroups().begin()->first, group);
    }
}
