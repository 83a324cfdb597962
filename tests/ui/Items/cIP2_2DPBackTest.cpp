// Going back to the screen below: the re-entry its scene callback is told of, and the focus
// handed to the item that screen holds.
#include <gtest/gtest.h>

#include "ui/DataBinding/cNDS_ID.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"

namespace
{
// Drives NavigateBack and Activate on an item bound to go back, with a scripted flow that names
// the screen to return to. The flow's answer supplies a scene and a callback; the callback writes
// what it was told into a static record, and the tests then compare that record and the global
// focus. The order matters throughout: the callback runs first, and the return scene's held item
// gets the focus afterwards. The focus is static too, so it is cleared before the items it may
// point at go away.
struct Told
{
    cIP2_2DP* root = nullptr;
    uint32_t message = 0;
    int calls = 0;
    cIP2_2DP* focusedThen = nullptr;
};
Told s_told;

// The focus is noted at the moment of the call, which lets a test tell whether the callback ran
// before or after the handover.
uint32_t SceneCallback(cIP2_2DP* root, uint32_t message)
{
    s_told.root = root;
    s_told.message = message;
    s_told.focusedThen = cIP2_FocusSystem::GetGlobalFocus();
    ++s_told.calls;
    return 0;
}

// Both answers are plain fields, so a test can change or empty them at any time, even from inside
// the callback.
class ReturnScene : public cIP2_RFlowBase
{
public:
    cIP2_2DScene* GetScene() const override { return scene; }
    cIP2_SceneCallbackFunc GetSceneCallback() const override { return callback; }
    cIP2_2DScene* scene = nullptr;
    cIP2_SceneCallbackFunc callback = nullptr;
};

// The two arguments are ignored: whatever the flow is asked, the way back leads to the screen set
// here.
class BackFlow : public cIP2_RFlowSystem
{
public:
    cIP2_RFlowBase* FindReturnScene(bool, bool) const override { return back; }
    cIP2_RFlowBase* back = nullptr;
};

// A screen with one item bound to go back, over a screen to return to.
struct Screens
{
    Screens()
    {
        ui.GetClock().SetPlayMode(2);
        below.Initialise(0);
        back.scene = &below;
        flow.back = &back;
        here.SetFlowScene(&shown);
        here.AddItem(&item);
        item.GetBinding().SetNavBack(true);
        s_told = Told{};
    }
    ~Screens()
    {
        // The item is lent to the scene and not created by it, so it is taken out while both still
        // exist.
        here.RemoveItem(&item);
        cIP2_FocusSystem::SetGlobalFocus(nullptr);
    }
    cIP2_2DSystem ui;
    BackFlow flow;
    cIP2_RFlowBase shown;
    ReturnScene back;
    cIP2_2DScene below;
    cIP2_2DScene here;
    cIP2_2DP item;
};
} // namespace

TEST(cIP2_2DPBackTest, TheReturnScenesCallbackIsToldOfTheReentryWhenTheBindingSendsIt)
{
    struct Case
    {
        const char* what;
        bool callback;
        bool sendReentry;
        int calls;
    };
    const Case cases[] = {
        {"a callback and a binding that sends the re-entry", true, true, 1},
        {"a binding that does not", true, false, 0},
        {"no callback", false, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new set of screens for each case also resets the static record, so calls do not add up
        // from one case to the next.
        Screens s;
        s.back.callback = c.callback ? &SceneCallback : nullptr;
        cNDS_ID& binding = s.item.GetBinding();
        // Just the re-entry bit changes; the go-back setting made by the constructor stays. The
        // cast is there because the bit operators yield an int.
        binding.m_Flags =
            static_cast<uint16_t>(c.sendReentry ? (binding.m_Flags | cNDS_ID::kSendReentryOnBack)
                                                : (binding.m_Flags & ~cNDS_ID::kSendReentryOnBack));
        EXPECT_TRUE(s.item.Activate());
        EXPECT_EQ(s_told.calls, c.calls);
        if (c.calls != 0)
        {
            EXPECT_EQ(s_told.root, s.below.GetRoot());
            EXPECT_EQ(s_told.message, 4u);
        }
    }
}

TEST(cIP2_2DPBackTest, TheFocusGoesToTheItemTheReturnSceneHolds)
{
    Screens s;
    s.back.callback = &SceneCallback;
    cIP2_2DP held;
    s.below.GetFocusSystem().AddCandidate(&held);
    cIP2_FocusSystem::SetGlobalFocus(&s.item);
    EXPECT_TRUE(s.item.NavigateBack());
    EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), &held);
    EXPECT_EQ(s_told.focusedThen, &s.item) << "after the callback was told";

    // A return scene that holds nobody leaves nobody focused.
    s.below.GetFocusSystem().Reset();
    // The focus is put back on the item first, so the null below shows that going back cleared it.
    cIP2_FocusSystem::SetGlobalFocus(&s.item);
    EXPECT_TRUE(s.item.NavigateBack());
    EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), nullptr);
}

TEST(cIP2_2DPBackTest, AReturnSceneWithNoSceneOfItsOwnIsReturnedToWithoutEither)
{
    Screens s;
    s.back.scene = nullptr;
    s.back.callback = &SceneCallback;
    cIP2_FocusSystem::SetGlobalFocus(&s.item);
    EXPECT_TRUE(s.item.NavigateBack());
    EXPECT_EQ(s_told.calls, 0);
    // Unlike a return scene that holds nobody, a return screen without a scene leaves the focus
    // where it was.
    EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), &s.item);
}

namespace
{
// What the callback of the next test does: the screen gone back from is deleted (the item
// with it) and the return screen is given a new scene.
cIP2_2DScene* s_leaving = nullptr;
// The callback is a plain function with no context argument, so its objects reach it through these
// statics, set before the item navigates back.
ReturnScene* s_rebuilt = nullptr;
cIP2_2DScene* s_fresh = nullptr;

uint32_t RebuildingCallback(cIP2_2DP*, uint32_t)
{
    // This destroys the item whose NavigateBack is still running, so that method must not touch
    // its own members once the callback returns.
    delete s_leaving;
    s_leaving = nullptr;
    s_rebuilt->scene = s_fresh;
    return 0;
}
} // namespace

TEST(cIP2_2DPBackTest, ACallbackThatRebuildsTheScreensLeavesTheWayBackSound)
{
    cIP2_2DSystem ui;
    ui.GetClock().SetPlayMode(2);
    ui.RegisterItemCreator(7001, []() -> cIP2_2DP* { return new cIP2_2DP(); });
    BackFlow flow;
    cIP2_RFlowBase shown;
    ReturnScene back;
    cIP2_2DScene stale, fresh;
    stale.Initialise(0);
    fresh.Initialise(0);
    cIP2_2DP held;
    // Just the fresh scene holds a candidate. Had the way back read the return screen's scene
    // before the callback and kept it, it would find nobody in the stale one.
    fresh.GetFocusSystem().AddCandidate(&held);
    back.scene = &stale;
    back.callback = &RebuildingCallback;
    flow.back = &back;
    // Made with new because the callback deletes it; a local scene would be destroyed twice.
    s_leaving = new cIP2_2DScene;
    s_leaving->Initialise(0);
    s_leaving->SetFlowScene(&shown);
    cIP2_2DP* item = s_leaving->CreateItem(7001, 3, 0);
    ASSERT_NE(item, nullptr);
    item->GetBinding().SetNavBack(true);
    s_rebuilt = &back;
    s_fresh = &fresh;

    EXPECT_TRUE(item->NavigateBack()); // the item is gone once the callback returns
    EXPECT_EQ(s_leaving, nullptr);
    EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), &held) << "the scene the return screen has now";
    // The held item is a local, so the static focus must let go of it before the test ends.
    cIP2_FocusSystem::SetGlobalFocus(nullptr);
}

TEST(cIP2_2DPBackTest, AnItemTheReturnSceneHeldAndThatIsGoneIsNotHandedTheFocus)
{
    Screens s;
    s.ui.RegisterItemCreator(7001, []() -> cIP2_2DP* { return new cIP2_2DP(); });
    struct Case
    {
        const char* what;
        bool deleted; // else lent to the scene and taken back
    };
    const Case cases[] = {{"deleted by its scene", true}, {"taken back from its scene", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        cIP2_2DP lent;
        cIP2_2DP* held = &lent;
        if (c.deleted)
            held = s.below.CreateItem(7001, 5, 0);
        else
            s.below.AddItem(&lent);
        ASSERT_NE(held, nullptr);
        s.below.GetFocusSystem().AddCandidate(held);
        if (c.deleted)
            s.below.DeleteItem(held->GetFullID()); // a list's rows rebuilt, say
        else
            s.below.RemoveItem(&lent);
        // The candidate must leave the focus system together with the item, before anyone
        // navigates back, or the list would keep a dangling address.
        EXPECT_EQ(s.below.GetFocusSystem().GetCandidateCount(), 0);
        cIP2_FocusSystem::SetGlobalFocus(&s.item);
        EXPECT_TRUE(s.item.NavigateBack());
        EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), nullptr) << "no address of an item that went";
    }
}
