// The item's focus: taking and giving it up with the direction of the move, the scene that must
// be on screen, the focus system moving it between items, and items that stop being shown.
#include <gtest/gtest.h>

#include <vector>

#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_FocusSystem.h"

namespace
{
// Counts what it is told, as widgets react to the focus.
class Watched : public cIP2_2DP
{
public:
    // Keeps the flags of every call in order, so a test can check both how often the focus came
    // and with which move.
    void OnFocusGained(uint32_t flags) override { gained.push_back(flags); }
    void OnFocusLost() override { ++lost; }
    std::vector<uint32_t> gained;
    int lost = 0;
};

// A flow scene that can pose as a system menu; the tests use its address to say which scene is
// current.
class Flow : public cIP2_RFlowBase
{
public:
    explicit Flow(bool systemMenu) : m_systemMenu(systemMenu) {}
    bool IsSystemMenu() const override { return m_systemMenu; }

private:
    bool m_systemMenu;
};

class cIP2_2DPFocusTest : public ::testing::Test
{
protected:
    // The holder is kept behind static calls and would carry over from one test to the next.
    void TearDown() override { cIP2_FocusSystem::HandGlobalFocus(nullptr); }
};
} // namespace

TEST_F(cIP2_2DPFocusTest, TakingTheFocusKeepsTheMoveDirectionAndGivingItUpClearsIt)
{
    struct Case
    {
        uint32_t flags;
        uint32_t direction; // bits 27, 28, 29 from flags 2, 1, 4
    };
    // Flags 1 and 2 change places on the way: flag 1 sets bit 28, which reads back as 2, and flag
    // 2 sets bit 27, which reads back as 1. Flag 4 stays 4, and 7 sets all three bits.
    const Case cases[] = {{0, 0}, {1, 2}, {2, 1}, {4, 4}, {7, 7}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        // This item belongs to no scene, and such an item may take the focus without any scene
        // being on screen.
        Watched item;
        ASSERT_TRUE(item.SetFocus(c.flags));
        EXPECT_TRUE(item.IsFocused());
        EXPECT_EQ(item.GetFocusDirection(), c.direction);
        EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), &item);
        EXPECT_EQ(item.gained, std::vector<uint32_t>{c.flags});
        // Taking it again while holding it tells nobody.
        ASSERT_TRUE(item.SetFocus(c.flags));
        EXPECT_EQ(item.gained.size(), 1u);

        ASSERT_TRUE(item.KillFocus());
        EXPECT_FALSE(item.IsFocused());
        // The direction goes with the focus, so a later focus without a direction does not find an
        // old one.
        EXPECT_EQ(item.GetFocusDirection(), 0u);
        EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), nullptr);
        EXPECT_EQ(item.lost, 1);
        // Giving up a focus it does not hold does nothing.
        ASSERT_TRUE(item.KillFocus());
        EXPECT_EQ(item.lost, 1);
    }
}

TEST_F(cIP2_2DPFocusTest, ARefocusKeepsTheLastMovesDirection)
{
    Watched item;
    ASSERT_TRUE(item.SetFocus(2));
    // Drops only the flag, not the direction bits as KillFocus would. Without this the next
    // SetFocus would find the item holding the focus and return early.
    item.SetFocusedFlag(false);
    // 8 has none of the direction flags 1, 2 and 4, so the direction set by flag 2 must survive
    // and still read as 1.
    ASSERT_TRUE(item.SetFocus(8));
    EXPECT_EQ(item.GetFocusDirection(), 1u);
    EXPECT_TRUE(item.IsFocused());
}

TEST_F(cIP2_2DPFocusTest, OnlyAnItemOfTheSceneOnScreenTakesTheFocus)
{
    cIP2_RFlowSystem flow;
    Flow shown(false), hidden(false), systemMenu(true);
    struct Case
    {
        const char* what;
        cIP2_RFlowBase* sceneFlow;
        bool exception;
        bool takes;
    };
    const Case cases[] = {
        {"the current flow scene", &shown, false, true},
        {"another flow scene", &hidden, false, false},
        {"a system menu that is not current", &systemMenu, false, false},
        {"a system menu during an exception", &systemMenu, true, true},
        {"the current scene during an exception", &shown, true, false},
        // Such a scene is never the one on screen (the weapon panel's items do not need it).
        {"a scene that no flow shows", nullptr, false, false},
    };
    // Current for all the cases. Only the scene's own flow and the exception state vary: an
    // exception shuts out the current scene and lets a system menu in.
    flow.SetCurrentScene(&shown);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        cIP2_2DScene scene;
        scene.SetFlowScene(c.sceneFlow);
        flow.SetExceptionRaised(c.exception);
        Watched holder, item;
        // The holder is in no scene, so it gets the focus whatever the flow shows, and a refusal
        // below has somebody to leave it with.
        cIP2_FocusSystem::HandGlobalFocus(&holder);
        scene.AddItem(&item);
        EXPECT_EQ(item.SetFocus(1), c.takes);
        EXPECT_EQ(item.IsFocused(), c.takes);
        EXPECT_EQ(item.GetFocusDirection(), c.takes ? 2u : 0u);
        // An item that refuses a direct SetFocus does so before the holder is touched. Handing the
        // focus over through the focus system goes differently, as a later test shows.
        EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), c.takes ? static_cast<cIP2_2DP*>(&item) : &holder);
        // Holder and item both end with this pass, so the static pointer is emptied first.
        cIP2_FocusSystem::HandGlobalFocus(nullptr);
        scene.RemoveItem(&item);
    }
}

TEST_F(cIP2_2DPFocusTest, TheMatchsOverlayCopyTakesTheFocusWhileItIsTheBackgroundScene)
{
    class Overlay : public cIP2_RFlowBase
    {
    public:
        bool IsInGameOverlay() const override { return true; }
    };
    cIP2_RFlowSystem flow;
    Flow shown(false);
    Overlay overlay, other;
    struct Case
    {
        const char* what;
        cIP2_RFlowBase* sceneFlow;
        cIP2_RFlowBase* background;
        bool takes;
    };
    // Two things must hold together: the scene is the background scene, and it says it is the
    // in-game overlay. The second and third cases fail the first condition, the last case fails
    // the second.
    const Case cases[] = {
        {"the overlay behind the current scene", &overlay, &overlay, true},
        {"an overlay that is not the one behind", &other, &overlay, false},
        {"an overlay while none is behind", &overlay, nullptr, false},
        {"an ordinary scene that is not current", &shown, &shown, false},
    };
    // With no current scene, being in the background is the only way left to get the focus.
    flow.SetCurrentScene(nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        flow.SetBackgroundScene(c.background);
        cIP2_2DScene scene;
        scene.SetFlowScene(c.sceneFlow);
        Watched item;
        scene.AddItem(&item);
        EXPECT_EQ(item.SetFocus(1), c.takes);
        EXPECT_EQ(item.IsFocused(), c.takes);
        cIP2_FocusSystem::HandGlobalFocus(nullptr);
        scene.RemoveItem(&item);
    }
}

TEST_F(cIP2_2DPFocusTest, TheFocusSystemTakesItFromTheHolderAndNobodyHoldsARefusedFocus)
{
    cIP2_RFlowSystem flow;
    Flow hidden(false);
    cIP2_2DScene offScreen;
    offScreen.SetFlowScene(&hidden);
    Watched first, second, refusing;
    // Its scene is shown by no current flow, so this item turns the focus down.
    offScreen.AddItem(&refusing);

    cIP2_FocusSystem::HandGlobalFocus(&first, 4);
    cIP2_FocusSystem::HandGlobalFocus(&second, 2);
    EXPECT_FALSE(first.IsFocused());
    EXPECT_EQ(first.lost, 1);
    EXPECT_TRUE(second.IsFocused());
    EXPECT_EQ(second.gained, std::vector<uint32_t>{2});

    // The second item has lost the focus before the new one is asked, so the refusal leaves it
    // with nobody instead of giving it back.
    cIP2_FocusSystem::HandGlobalFocus(&refusing, 2);
    EXPECT_FALSE(second.IsFocused());
    EXPECT_FALSE(refusing.IsFocused());
    EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), nullptr);

    // FocusSelf is a focus by the pointer, and nothing for the holder.
    first.FocusSelf();
    EXPECT_EQ(first.gained.back(), 1u);
    first.FocusSelf();
    // One entry is the 4 from the first handover and one is the pointer focus; the repeated
    // FocusSelf added none.
    EXPECT_EQ(first.gained.size(), 2u);
    // Needed before the end of the test, where the item is destroyed ahead of the scene.
    offScreen.RemoveItem(&refusing);
}

TEST_F(cIP2_2DPFocusTest, AnItemThatStopsBeingShownGivesUpTheFocus)
{
    cIP2_2DP panel;
    Watched child;
    child.SetParent(&panel);
    ASSERT_TRUE(child.SetFocus(1));

    // Both start with no dirty bits, so any bit seen later comes from the change of the active
    // state.
    panel.ClearDirty(~0u);
    child.ClearDirty(~0u);
    panel.SetActive(true); // unchanged: nothing happens
    EXPECT_EQ(panel.GetDirty(), 0u);
    EXPECT_TRUE(child.IsFocused());

    // The child's own active state is untouched. It loses the focus because its parent is no
    // longer shown, and all six low dirty bits are set on both items.
    panel.SetActive(false);
    EXPECT_FALSE(child.IsFocused());
    EXPECT_EQ(child.lost, 1);
    EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), nullptr);
    EXPECT_EQ(panel.GetDirty(), 0x3Fu);
    EXPECT_EQ(child.GetDirty(), 0x3Fu);
    EXPECT_FALSE(child.HasFlagBits(cIP2_2DP::kFlag_ParentActive));

    child.ClearDirty(~0u);
    // Showing the parent again dirties the child anew, so that it is brought up to date after the
    // time it was hidden.
    panel.SetActive(true);
    EXPECT_TRUE(child.HasFlagBits(cIP2_2DP::kFlag_ParentActive));
    EXPECT_EQ(child.GetDirty(), 0x3Fu);

    // An item that deactivates itself gives its own focus up too.
    ASSERT_TRUE(child.SetFocus(1));
    child.SetActive(false);
    EXPECT_FALSE(child.IsFocused());
    // One loss came through the panel and one from the item itself.
    EXPECT_EQ(child.lost, 2);
}

TEST_F(cIP2_2DPFocusTest, AnItemThatDirtiesOnFocusSendsItsContextOn)
{
    cIP2_RFlowSystem flow;
    Flow shown(false);
    // The item is in a scene, so it can take the focus only while that scene's flow is the current
    // one.
    flow.SetCurrentScene(&shown);
    cIP2_2DScene scene;
    scene.SetFlowScene(&shown);
    cIP2_2DP item, target;
    item.SetID(0x1B5A0001u);
    target.SetID(0x1B5A0002u);
    scene.AddItem(&item);
    scene.AddItem(&target);
    item.SetDirtyOnFocus(true);
    item.SetNDSGlobalContext(0x00050007u);
    // The receiver is named by its full id and not by a pointer, and it sits in the same scene as
    // the sender.
    item.GetBinding().m_SendToID = target.GetFullID();
    // Comes after all the setters, so the data bit checked on this item can only be from the
    // focus.
    item.ClearDirty(~0u);

    ASSERT_TRUE(item.SetFocus(1));
    EXPECT_NE(item.GetDirty() & cIP2_2DP::kDirty_Data, 0u);
    EXPECT_EQ(target.GetNDSGlobalContext(), 0x00050007u);
    // The target refreshes its data; its field is not asked to take the target's value.
    EXPECT_NE(target.GetDirty() & cIP2_2DP::kDirty_Data, 0u);
    EXPECT_TRUE(target.IsDataSent());
    EXPECT_FALSE(target.IsDataRefreshRequested());
    cIP2_FocusSystem::HandGlobalFocus(nullptr);
    scene.RemoveItem(&item);
    scene.RemoveItem(&target);
}
