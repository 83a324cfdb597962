// Clicks on an item: what a release does in each click mode, the press in between, and the way
// out that a click takes.
#include <gtest/gtest.h>

#include <vector>

#include "ui/Animation/AniTestKit.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/UiLogCapture.h"

namespace
{
// Records what items draw or sound for as long as it lives. The items' class is handed the address
// of drawn, so the object must stay where it is; copying is ruled out, since a second copy's
// destructor would switch the recording off early.
class Recorded
{
public:
    Recorded() { cIP2_2DP::SetRecorder(&drawn); }
    ~Recorded() { cIP2_2DP::SetRecorder(nullptr); }
    Recorded(const Recorded&) = delete;
    Recorded& operator=(const Recorded&) = delete;
    std::vector<cIP2_Drawn> drawn;
};

// The upper 16 bits hold the type, 7001, and the lower 16 the index, 40. The exit tests also pass
// a bare 40, whose type half is zero.
constexpr uint32_t kExit = (7001u << 16) | 40u;
} // namespace

// Runs the same item and target through each click mode and checks three separate results: the
// sound, the context sent to the target, and the answer of Click.
TEST(cIP2_2DPClickTest, AReleaseClicksInEachModeAsItWasReleased)
{
    struct Case
    {
        const char* what;
        int32_t mode;
        uint32_t flags;
        bool sound;
        // Sent covers two effects that go together here: the item's own data is marked stale and
        // its context reaches the target.
        bool sent;
        bool answer;
    };
    const Case cases[] = {
        {"a release on the item", 0, 0, true, true, true},
        {"a release away from the item", 1, 0, true, false, false},
        {"a stored input replayed", 2, 0, false, true, true},
        {"the press", 0, cIP2_2DP::kClick_Press, false, false, false},
    };
    cIP2_2DSystem ui;
    ui.GetClock().SetPlayMode(2);
    cIP2_RFlowBase flow;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Scene and items are built anew for each case, so the target's context starts at 0 and a
        // case that sends nothing can be told from one that does.
        cIP2_2DScene scene;
        scene.SetFlowScene(&flow);
        cIP2_2DP item, target;
        item.SetID((7001u << 16) | 1u);
        target.SetID((7001u << 16) | 2u);
        scene.AddItem(&item);
        scene.AddItem(&target);
        item.SetClickSound("UI_Select");
        item.SetNDSGlobalContext(0x00050009u);
        item.GetBinding().m_SendToOnAcceptID = target.GetFullID();
        item.GetBinding().m_ExitID = kExit;
        // Bound to a field no database holds: its data stays to be pulled.
        item.GetBinding().m_FieldID = (12002u << 16) | 5u;
        // The setters above may have marked the item, so the bits are cleared last; a data bit
        // found after the click then comes from the click.
        item.ClearDirty(~0u);
        // Recording starts after the setup, so the one entry expected below can only come from
        // Click.
        Recorded record;

        ui.m_ClickMode = c.mode;
        EXPECT_EQ(item.Click(c.flags), c.answer);
        // The system outlives the case, so its mode is put back before the checks, one of which
        // can leave the test early.
        ui.m_ClickMode = 0;
        ASSERT_EQ(record.drawn.size(), c.sound ? 1u : 0u);
        if (c.sound)
        {
            EXPECT_EQ(record.drawn[0].text, "UI_Select");
        }
        EXPECT_EQ((item.GetDirty() & cIP2_2DP::kDirty_Data) != 0, c.sent);
        EXPECT_EQ(target.GetNDSGlobalContext(), c.sent ? 0x00050009u : 0u);
    }
}

TEST(cIP2_2DPClickTest, AClickWhoseBindingMovesTheFocusTakesNoWayOut)
{
    // Its Activate refuses and counts. When Click answers true, the answer must therefore come
    // from the focus move and not from the way out.
    class Counting : public cIP2_2DP
    {
    public:
        bool Activate() override
        {
            ++activations;
            return false;
        }
        int activations = 0;
    };
    cIP2_2DSystem ui;
    ui.GetClock().SetPlayMode(2);
    cIP2_RFlowSystem flow;
    cIP2_RFlowBase shown;
    flow.SetCurrentScene(&shown);
    cIP2_2DScene scene;
    scene.SetFlowScene(&shown);
    Counting item;
    cIP2_2DP chosen;
    item.SetID((7001u << 16) | 1u);
    chosen.SetID((7001u << 16) | 2u);
    scene.AddItem(&item);
    scene.AddItem(&chosen);

    EXPECT_FALSE(item.Click(0)) << "no focus target: the item's own way out answers";
    EXPECT_EQ(item.activations, 1);

    item.GetBinding().m_FocusTargetID = chosen.GetFullID();
    EXPECT_TRUE(item.Click(0));
    EXPECT_EQ(item.activations, 1) << "the focus move took the click";
    EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), &chosen);

    // Index 9 belongs to no item in the scene, so the move fails and the click falls through to
    // Activate, taking the count from 1 to 2.
    item.GetBinding().m_FocusTargetID = (7001u << 16) | 9u;
    EXPECT_FALSE(item.Click(0)) << "a target the scene does not hold";
    EXPECT_EQ(item.activations, 2);
    // The focus is global and still points at chosen, a local of this test, so it is let go before
    // the item is destroyed.
    cIP2_FocusSystem::HandGlobalFocus(nullptr);
    scene.RemoveItem(&item);
    scene.RemoveItem(&chosen);
}

// Activate and Flow_Exit are asked about the same exit and must agree, as an item that is not told
// to go back leaves through its exit.
TEST(cIP2_2DPClickTest, AClickLeadsOutOnlyThroughAnExitOfAFlowScene)
{
    cIP2_2DSystem ui;
    ui.GetClock().SetPlayMode(2);
    cIP2_RFlowBase flow;
    struct Case
    {
        const char* what;
        bool inFlow;
        uint32_t exit;
        bool out;
    };
    const Case cases[] = {
        {"an exit in a flow scene", true, kExit, true},
        {"no exit", true, 0, false},
        {"an exit with no type", true, 40u, false},
        {"an exit outside any flow scene", false, kExit, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        cIP2_2DScene scene;
        scene.SetFlowScene(c.inFlow ? &flow : nullptr);
        cIP2_2DP item;
        scene.AddItem(&item);
        item.GetBinding().m_ExitID = c.exit;
        EXPECT_EQ(item.Activate(), c.out);
        EXPECT_EQ(item.Flow_Exit(0), c.out);
        // While editing no exit is taken.
        ui.GetClock().SetPlayMode(0);
        EXPECT_FALSE(item.Flow_Exit(0));
        // The clock is shared by the cases, so the play mode is restored or the next exit would be
        // refused for the wrong reason.
        ui.GetClock().SetPlayMode(2);
    }
    // Told to go back, the item has no screen to go back to.
    cIP2_2DScene scene;
    scene.SetFlowScene(&flow);
    cIP2_2DP item;
    scene.AddItem(&item);
    item.GetBinding().m_ExitID = kExit;
    // The same exit in the same flow scene led out in the first case above. Going back takes
    // precedence over it, so the answer is now false.
    item.GetBinding().SetNavBack(true);
    EXPECT_FALSE(item.Activate());
}

// Pressing changes the flag and marks nothing; the release both drops the flag and asks for the
// redraw.
TEST(cIP2_2DPClickTest, ThePressHoldsThePressedBitUntilTheReleaseRedraws)
{
    cIP2_2DP item;
    item.ClearDirty(~0u);
    item.OnPress();
    EXPECT_TRUE(item.HasFlagBits(cIP2_2DP::kFlag_Clicked));
    EXPECT_EQ(item.GetDirty(), 0u);
    item.OnRelease();
    EXPECT_FALSE(item.HasFlagBits(cIP2_2DP::kFlag_Clicked));
    EXPECT_NE(item.GetDirty() & cIP2_2DP::kDirty_Redraw, 0u);
}

namespace
{
// A flow item whose exit plug 40 leads to the template it is given.
class LinkedFlow : public cIP2_RFlowBase
{
public:
    // Succeeds for kExit whatever target holds. Whether the linked ID names a flow item is decided
    // later by FindFlowItem, which lets a test build a link that leads to nothing.
    bool FindLinkByXID(uint32_t exitId, uint32_t* connectedTo) const override
    {
        if (exitId != kExit)
            return false;
        *connectedTo = target;
        return true;
    }
    uint32_t GetContextID() const override { return context; }
    void SetContextID(uint32_t id) override { context = id; }
    bool IsDialog() const override { return dialog; }
    void SetDeletable(bool on) override { deletable = on; }
    uint32_t target = 0;
    uint32_t context = 0;
    bool dialog = false;
    bool deletable = false;
};

// Stands in for the flow system: it knows one flow item, under ID 77, and records a navigation
// instead of carrying it out.
class TemplateFlow : public cIP2_RFlowSystem
{
public:
    cIP2_RFlowBase* FindFlowItem(uint32_t id) const override { return id == 77 ? found : nullptr; }
    cIP2_RFlowBase* Navigate(cIP2_RFlowBase* target, cIP2_2DP* trigger, uint32_t data) override
    {
        shown = target;
        from = trigger;
        navigatedData = data;
        return target;
    }
    cIP2_RFlowBase* found = nullptr;
    cIP2_RFlowBase* shown = nullptr;
    cIP2_2DP* from = nullptr;
    uint32_t navigatedData = 0;
};
} // namespace

TEST(cIP2_2DPClickTest, AnExitBackToItsOwnFlowItemEntersTheSceneAgain)
{
    cIP2_2DSystem ui;
    ui.GetClock().SetPlayMode(2);
    TemplateFlow flow;
    LinkedFlow here;
    here.target = 77;
    here.context = 0x00050003u;
    // The link gives 77 and 77 resolves to the flow item the scene already shows, which makes this
    // an exit back to itself.
    flow.found = &here;
    ui.RegisterItemCreator(7001, []() -> cIP2_2DP* { return new cIP2_2DP(); });
    cIP2_2DScene scene;
    scene.Initialise(0);
    scene.SetFlowScene(&here);
    cIP2_2DP* made = scene.CreateItem(7001, 3, 0);
    ASSERT_NE(made, nullptr);
    cIP2_2DP& item = *made;
    item.GetBinding().m_ExitID = kExit;
    std::vector<AniTest::Call> calls;
    AniTest::ScriptedStep* step = new AniTest::ScriptedStep(0.0f, 5.0f, 5);
    step->calls = &calls;
    // Event 5 is the one the re-entry sends. The item needs it with a step attached before the
    // exit is taken, or there would be nothing to see.
    cIP2_2DEvent* reentry = item.GetOrCreateEventSystem()->GetOrCreateEvent(5);
    reentry->AddStep(step);

    EXPECT_TRUE(item.Flow_Exit(0));
    EXPECT_EQ(flow.shown, nullptr) << "no navigation";
    EXPECT_TRUE(reentry->m_active) << "sent to the top items";
    // No frame is run by the test, so the recorded call was made inside Flow_Exit.
    ASSERT_EQ(calls.size(), 1u) << "and its first ticks run at once";
    EXPECT_EQ(calls[0].t, 2.0f);
    EXPECT_EQ(here.context, 0x00050003u) << "the flow data handed back to itself";
}

TEST(cIP2_2DPClickTest, AnExitShowsItsTargetWithTheItemsContextOrLogsALinkToNothing)
{
    cIP2_2DSystem ui;
    ui.GetClock().SetPlayMode(2);
    TemplateFlow flow;
    LinkedFlow here, next;
    here.context = 0x00050003u;
    flow.found = &next;
    cIP2_2DScene scene;
    scene.SetFlowScene(&here);
    cIP2_2DP item;
    scene.AddItem(&item);
    item.GetBinding().m_ExitID = kExit;

    UiLogCapture log;
    // The link itself is found, but FindFlowItem answers null for 78, so the exit fails with a
    // warning.
    here.target = 78;
    EXPECT_FALSE(item.Flow_Exit(0));
    EXPECT_TRUE(log.Has(UiLogCapture::Warning("cUI_Base::Flow_Exit Plug links to nothing!!")));

    here.target = 77;
    item.SetNDSGlobalContext(0x00050009u);
    EXPECT_TRUE(item.Flow_Exit(0));
    EXPECT_EQ(flow.shown, &next);
    EXPECT_EQ(flow.from, &item);
    // Two contexts travel by different routes: Navigate is given the one of the flow scene being
    // left, ending in 3, while the next scene receives the item's own, ending in 9.
    EXPECT_EQ(flow.navigatedData, 0x00050003u);
    EXPECT_EQ(next.context, 0x00050009u) << "the item's own context goes on";
    EXPECT_TRUE(here.deletable) << "a screen left for one that is not a dialog goes";

    // The item still carries the context ending in 9, so the 11 found in the next scene shows
    // which of the two is preferred.
    flow.SetPendingDataID(0x00050011u);
    EXPECT_TRUE(item.Flow_Exit(0));
    EXPECT_EQ(next.context, 0x00050011u) << "a waiting data ID wins";
    scene.RemoveItem(&item);
}

namespace
{
// Answers a return scene chosen by the test and keeps the question it was asked. The fields are
// mutable because the query is const.
class ReturningFlow : public cIP2_RFlowSystem
{
public:
    cIP2_RFlowBase* FindReturnScene(bool dialog, bool systemMenu) const override
    {
        askedDialog = dialog;
        askedSystemMenu = systemMenu;
        return back;
    }
    cIP2_RFlowBase* back = nullptr;
    mutable bool askedDialog = false;
    mutable bool askedSystemMenu = false;
};

class Returnable : public LinkedFlow
{
public:
    bool IsReturnable() const override { return returnable; }
    void SetReturnable(bool on) override { returnable = on; }
    void SetActive(bool on) override { active = on; }
    bool IsActive() const override { return active; }
    bool returnable = false;
    bool active = true;
};
} // namespace

TEST(cIP2_2DPClickTest, BackGoesToTheReturnSceneOnlyWhenThereIsOne)
{
    cIP2_2DSystem ui;
    ui.GetClock().SetPlayMode(2);
    ReturningFlow flow;
    Returnable here, below;
    here.dialog = true;
    cIP2_2DScene scene;
    scene.SetFlowScene(&here);
    cIP2_2DP item;
    scene.AddItem(&item);
    item.GetBinding().SetNavBack(true);

    EXPECT_FALSE(item.Activate()) << "nowhere to go back to";
    EXPECT_TRUE(flow.askedDialog);

    flow.back = &below;
    // The scene below starts inactive and deletable, the opposite of what going back must leave,
    // so both changes show.
    below.active = false;
    below.deletable = true;
    EXPECT_TRUE(item.Activate());
    EXPECT_TRUE(below.active);
    EXPECT_FALSE(below.deletable);
    EXPECT_TRUE(here.deletable) << "a dialog left goes";

    // A returnable screen that is not a dialog stays, inactive, below the one it returns to.
    here.dialog = false;
    // The dialog case above left this flag set; it is cleared so that a screen wrongly given up
    // would be noticed.
    here.deletable = false;
    here.returnable = true;
    EXPECT_TRUE(item.NavigateBack());
    EXPECT_FALSE(here.active);
    EXPECT_FALSE(here.deletable);
    // The return scene is still set, so editing mode is the sole reason for the refusal.
    ui.GetClock().SetPlayMode(0);
    EXPECT_FALSE(item.NavigateBack()) << "not while editing";
    scene.RemoveItem(&item);
}
