// The menu: what its activator check shows and hides (the callback's answer, the context's
// validity, a generated menu, a loading screen, a null context ignored), the show sequence run
// once, the lock item it holds (also after the scene deleted it), its click, its screen report
// and editing outline, and its keys and ID checks.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <json/value.h>
#include <rapidjson/document.h>

#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/UiLogCapture.h"
#include "ui/Widgets/ButtonTestKit.h"
#include "ui/Widgets/WidgetCallbackKit.h"
#include "ui/Widgets/cIP2_2DMenu.h"

namespace
{
constexpr uint16_t kPlain = 7030;
// The shift binds tighter than the OR, so this is 12001 in the high 16 bits and 3 in the low 16.
// The tests need it to be non-zero, as a context of 0 is their null one.
constexpr uint32_t kValid = 12001u << 16 | 3u;

// The callbacks are plain function pointers and cannot capture, so the tests pass answers in and
// read calls back through these globals. MenuScene's constructor zeroes them.
uint32_t g_answer = 0;
uint32_t g_calls = 0;
uint32_t g_context = 0;
uint32_t Activator(uint32_t* context, cIP2_2DP*)
{
    ++g_calls;
    g_context = *context;
    return g_answer;
}

// Deletes the menu it is asked about at the call named (a screen's activator clearing its
// panel), then answers.
cIP2_2DScene* g_deleteFrom = nullptr;
// Counted from 1, because the callback increments before it compares. With 2 here, the first call
// just answers and the second deletes.
uint32_t g_deleteAtCall = 0;
uint32_t DeletingActivator(uint32_t*, cIP2_2DP* item)
{
    // The item may be gone after DeleteItem, so nothing below reads it and the answer comes from a
    // global.
    if (++g_calls == g_deleteAtCall && g_deleteFrom != nullptr && item != nullptr)
        g_deleteFrom->DeleteItem(item->GetFullID());
    return g_answer;
}

// Holds copies of the reported names, so the checks don't depend on how long the menu keeps its
// text.
std::vector<std::string> g_reports;
void Report(const char* name)
{
    g_reports.push_back(name);
}

cIP2_2DP* MakePlain()
{
    return new cIP2_2DP();
}

// A new scene with one menu in it, built anew for each test or table row. The members' order
// matters: the scene is declared last of the three worlds, so it is destroyed before the flow
// system and the UI. The deletion and teardown globals are not reset here; the tests that use them
// arm and disarm them.
struct MenuScene
{
    MenuScene()
    {
        g_answer = g_calls = g_context = 0;
        g_reports.clear();
        // Has to come before any CreateItem(kPlain, ...), which the tests call for their parents,
        // siblings and lock items.
        w.ui.RegisterItemCreator(kPlain, &MakePlain);
        scene.Initialise(0);
        activator = WidgetCallbackKit::Add(w.ui, WidgetCallbackKit::kActivator, 6, &Activator);
        // The item gets number 2 and parent 0, which means no parent. The cast is unchecked and
        // relies on kType creating a cIP2_2DMenu.
        menu = static_cast<cIP2_2DMenu*>(scene.CreateItem(cIP2_2DMenu::kType, 2, 0));
    }
    ButtonTestKit::World w;
    cIP2_RFlowSystem flow;
    cIP2_2DScene scene;
    uint32_t activator = 0;
    cIP2_2DMenu* menu = nullptr;
};

// A failed ASSERT leaves this helper but not the calling test. The document dies on return, so
// whatever the item keeps from the record must be its own copy.
void Read(cIP2_2DP& item, const char* json)
{
    rapidjson::Document document;
    document.Parse(json);
    ASSERT_FALSE(document.HasParseError());
    ASSERT_TRUE(item.SerialiseIn(document));
}
} // namespace

TEST(cIP2_2DMenuTest, TheActivatorCheckShowsAndHides)
{
    // Inside this test the enum hides the callback function of the same name, so the callback is
    // reached through s.activator.
    enum Activator
    {
        kNone,
        kWritten,
        kNoFunction,
    };
    // Rows whose start and end differ prove that the check changed the menu. Rows where they
    // agree, such as "loading, no parent" (shown, stays shown) or "no function, generated"
    // (hidden, stays hidden), prove that it was left alone.
    const struct
    {
        const char* name;
        Activator activator;
        // Compared with the state below: answer 1 against state 1 shows, 2 against 1 hides, 0
        // against 0 shows. kIP2_NotImplemented shows the menu without such a match.
        uint32_t answer;
        uint8_t state;
        bool parent;      // a data parent
        // Used when the row has a data parent. Without one the callback is expected to receive 0.
        uint32_t context; // the parent's context
        bool generated;
        bool loading;
        bool ignoreNull;
        bool startShown;
        bool shown;
        bool called;
    } cases[] = {
        {"the answer matches", kWritten, 1, 1, false, 0, false, false, false, false, true, true},
        {"another answer", kWritten, 2, 1, false, 0, false, false, false, true, false, true},
        {"not written", kWritten, kIP2_NotImplemented, 0, false, 0, false, false, false, false, true, true},
        {"state 0 answered 0", kWritten, 0, 0, false, 0, false, false, false, false, true, true},
        {"the context goes to the callback", kWritten, 1, 1, true, kValid, false, false, false, false, true,
         true},
        {"no function, a valid context", kNoFunction, 0, 1, true, kValid, false, false, false, false, true,
         false},
        {"no function, a null context", kNoFunction, 0, 1, true, 0, false, false, false, true, false, false},
        {"no function, generated", kNoFunction, 0, 1, true, kValid, true, false, false, false, false, false},
        {"loading, a valid context", kWritten, 2, 1, true, kValid, false, true, false, false, true, false},
        {"loading, no parent", kWritten, 2, 1, false, 0, false, true, false, true, true, false},
        {"a null context ignored", kWritten, 2, 1, true, 0, false, false, true, true, true, false},
        {"no activator, no parent", kNone, 0, 1, false, 0, false, false, false, false, false, false},
        {"no activator, a parent", kNone, 0, 1, true, kValid, false, false, false, false, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MenuScene s;
        // A real callback ID with a null function behind it, which is a different case from ID 0,
        // no activator at all.
        const uint32_t noFunction = WidgetCallbackKit::Add(s.w.ui, WidgetCallbackKit::kActivator, 7, nullptr);
        s.menu->SetActivatorID(c.activator == kWritten      ? s.activator
                               : c.activator == kNoFunction ? noFunction
                                                            : 0u);
        s.menu->SetActivatorState(c.state);
        s.menu->SetIgnoreNullContext(c.ignoreNull);
        s.menu->SetFlagBits(cIP2_2DP::kFlag_Generated, c.generated);
        if (c.parent)
        {
            cIP2_2DP* parent = s.scene.CreateItem(kPlain, 3, 0);
            parent->SetNDSGlobalContext(c.context);
            // The link is made through the binding's ID. In the scene's tree the two items stay
            // unrelated, both created with parent 0.
            s.menu->GetBinding().m_DataParentID = parent->GetFullID();
        }
        s.menu->SetActive(c.startShown);
        s.flow.GetNavigation().SetLoadingScreenShown(c.loading);
        g_answer = c.answer;
        // Zeroed after SetActive above, since showing a menu can itself ask the activator and
        // would spoil the count.
        g_calls = 0;
        s.menu->CheckActivator();
        EXPECT_EQ(s.menu->IsActive(), c.shown);
        // Showing refreshes the menu's data, which asks the activator once more.
        const uint32_t asked = c.shown && !c.startShown ? 2u : 1u;
        // "the answer matches" goes from hidden to shown, so 2 calls; "another answer" starts
        // shown and is hidden, so 1; the loading rows expect 0, as the callback is passed over.
        EXPECT_EQ(g_calls, c.called ? asked : 0u);
        if (c.called)
        {
            EXPECT_EQ(g_context, c.parent ? c.context : 0u);
        }
    }
}

TEST(cIP2_2DMenuTest, ShowingRunsTheShowSequenceOnceAndAShownMenuReplaysNothing)
{
    MenuScene s;
    s.menu->SetActivatorID(s.activator);
    cIP2_2DEvent* event = s.menu->GetOrCreateEventSystem()->GetOrCreateEvent(cIP2_2DMenu::kShowEvent);
    s.menu->SetActive(false);
    // A marker value: a replayed sequence sets the time back to 0, so a 7 that survives means no
    // replay.
    event->m_last_time = 7.0f;
    g_answer = 1;
    s.menu->CheckActivator();
    ASSERT_TRUE(s.menu->IsActive());
    EXPECT_EQ(event->m_last_time, 0.0f) << "the show timeline starts again";
    EXPECT_TRUE(s.scene.GetFocusSystem().IsRefreshPending());

    event->m_last_time = 7.0f;
    s.menu->CheckActivator();
    EXPECT_EQ(event->m_last_time, 7.0f) << "already shown: nothing replayed";
    // Two CheckActivator calls plus the one from the refresh make 3. The second check finds the
    // menu shown and adds no refresh.
    EXPECT_EQ(g_calls, 2u + 1u) << "asked each time (and once more by the show's data refresh)";
}

TEST(cIP2_2DMenuTest, AMenuShownAndHiddenInOneFrameHoldsNothingAndShowsAfreshNextTime)
{
    MenuScene s;
    cIP2_2DP* lock = s.scene.CreateItem(kPlain, 5, 0);
    s.menu->SetLockItemID(lock->GetFullID());
    s.menu->SetActivatorID(s.activator);
    // The hook is static and outlives this scene, so it is cleared at the end of the test;
    // otherwise later tests would report into the same list.
    cIP2_2DMenu::SetScreenReportHook(&Report);
    s.menu->SetAnalyticsScreenName("Options");
    cIP2_2DEvent* event = s.menu->GetOrCreateEventSystem()->GetOrCreateEvent(cIP2_2DMenu::kShowEvent);
    s.menu->SetActive(false);
    // Drops whatever was reported during the setup, so the final comparison sees this test's
    // showings alone.
    g_reports.clear();
    // Two checks of one frame (the global and the local activator lists) that disagree.
    g_answer = 1;
    s.menu->CheckActivator();
    g_answer = 0;
    // The menu was shown a moment ago and has not been rendered yet. This second check must undo
    // the hold on the lock item and leave no report waiting.
    s.menu->CheckActivator();
    EXPECT_FALSE(s.menu->IsActive());
    EXPECT_FALSE(lock->IsHeldByMenu()) << "a hidden menu holds its lock item's data no more";

    event->m_last_time = 7.0f;
    g_answer = 1;
    s.menu->CheckActivator();
    EXPECT_TRUE(s.menu->IsActive());
    EXPECT_TRUE(lock->IsHeldByMenu());
    EXPECT_EQ(event->m_last_time, 0.0f) << "the show sequence runs again";
    // The report is made in Render and not at the moment of showing. Two showings with one Render
    // after them therefore give a single "Options".
    s.menu->Render();
    EXPECT_EQ(g_reports, std::vector<std::string>{"Options"}) << "reported once, for the showing that stayed";
    cIP2_2DMenu::SetScreenReportHook(nullptr);
}

TEST(cIP2_2DMenuTest, AShownMenuHoldsItsLockItemAlsoOneTheSceneDeletedAndMadeAgain)
{
    MenuScene s;
    cIP2_2DP* lock = s.scene.CreateItem(kPlain, 5, 0);
    const uint32_t lockId = lock->GetFullID();
    s.menu->SetLockItemID(lockId);
    // Hidden first, so that the next call is a real change from hidden to shown; the hold is taken
    // on that change.
    s.menu->SetActive(false);
    s.menu->SetActive(true);
    EXPECT_TRUE(lock->IsHeldByMenu());
    s.menu->SetActive(false);
    EXPECT_FALSE(lock->IsHeldByMenu());

    // A list's rows or a scene clear delete the lock item under the menu.
    s.scene.DeleteItem(lockId);
    // The stored ID now leads to no item, and the old pointer is dead. Showing and hiding must
    // both cope with that, so the menu has to look the item up by ID and not keep a pointer from
    // the first showing.
    s.menu->SetActive(true);
    s.menu->SetActive(false);
    cIP2_2DP* again = s.scene.CreateItem(kPlain, 5, 0);
    // Same type and same number give the same full ID, which is what lets the menu find the new
    // item without SetLockItemID being called again.
    ASSERT_EQ(again->GetFullID(), lockId);
    s.menu->SetActive(true);
    EXPECT_TRUE(again->IsHeldByMenu()) << "the item now under the ID";
}

TEST(cIP2_2DMenuTest, AShownMenuResetOrDeletedLetsItsLockItemGo)
{
    // Both ways of ending a showing without SetActive(false). In the deleted case s.menu dangles
    // afterwards, so the check reads the lock item, which outlives the menu.
    for (const bool deleted : {false, true})
    {
        SCOPED_TRACE(deleted ? "deleted" : "reset");
        MenuScene s;
        cIP2_2DP* lock = s.scene.CreateItem(kPlain, 5, 0);
        s.menu->SetLockItemID(lock->GetFullID());
        s.menu->SetActive(false);
        s.menu->SetActive(true);
        ASSERT_TRUE(lock->IsHeldByMenu());
        if (deleted)
            s.scene.DeleteItem(s.menu->GetFullID());
        else
            s.menu->Reset();
        EXPECT_FALSE(lock->IsHeldByMenu()) << "its data updates again";
    }
}

TEST(cIP2_2DMenuTest, AnActivatorThatDeletesItsMenuLeavesNothingTouched)
{
    // Answers that would show the hidden menu, hide the shown one, and leave it as it is; the
    // second call is the one the show's data refresh makes.
    const struct
    {
        const char* name;
        uint32_t answer;
        bool startShown;
        // With 1 the menu goes during the check's own question. With 2 that question is answered
        // 1, the showing begins, and the menu goes in the middle of its data refresh.
        uint32_t deleteAtCall;
    } cases[] = {{"shown", 1, false, 1},
                 {"hidden", 0, true, 1},
                 {"left shown", 1, true, 1},
                 {"by the show's refresh", 1, false, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MenuScene s;
        cIP2_2DP* lock = s.scene.CreateItem(kPlain, 5, 0);
        s.menu->SetLockItemID(lock->GetFullID());
        s.menu->SetActivatorID(
            WidgetCallbackKit::Add(s.w.ui, WidgetCallbackKit::kActivator, 8, &DeletingActivator));
        s.menu->SetActive(c.startShown);
        // Taken while the menu exists; after CheckActivator the pointer must not be followed.
        const uint32_t menuId = s.menu->GetFullID();
        g_answer = c.answer;
        g_calls = 0;
        g_deleteAtCall = c.deleteAtCall;
        g_deleteFrom = &s.scene;
        s.menu->CheckActivator();
        // Disarmed before the scene goes out of scope, or the next row's setup could delete
        // through a dangling scene pointer.
        g_deleteFrom = nullptr;
        EXPECT_EQ(s.scene.GetItemByXID(menuId), nullptr);
        EXPECT_FALSE(lock->IsHeldByMenu()) << "a deleted menu holds nothing";
        // Had the menu's code gone on after the deletion, for instance into the refresh in the
        // "shown" row, the count would be 2 and not 1.
        EXPECT_EQ(g_calls, c.deleteAtCall) << "no call after the deleting one";
    }
}

TEST(cIP2_2DMenuTest, AMenuShownOverAnInnerMenuWhoseActivatorDeletesItRefreshesTheRest)
{
    MenuScene s;
    // Hidden before the children are made, so the later SetActive(true) is a change and starts the
    // refresh of the subtree.
    s.menu->SetActive(false);
    auto* inner = static_cast<cIP2_2DMenu*>(s.scene.CreateItem(cIP2_2DMenu::kType, 3, s.menu->GetFullID()));
    cIP2_2DP* after = s.scene.CreateItem(kPlain, 4, s.menu->GetFullID());
    // The outer menu has no activator, so the call counted below can come from the inner one
    // alone.
    inner->SetActivatorID(WidgetCallbackKit::Add(s.w.ui, WidgetCallbackKit::kActivator, 8, &DeletingActivator));
    const uint32_t innerId = inner->GetFullID();
    // With the bit cleared here, finding it set later proves that the refresh reached this item,
    // although the child before it vanished during the walk.
    after->ClearDirty(cIP2_2DP::kDirty_Data);
    g_answer = 1;
    g_calls = 0;
    g_deleteAtCall = 1;
    g_deleteFrom = &s.scene;
    // Showing the outer menu refreshes its subtree's data, which asks the inner menu's activator.
    s.menu->SetActive(true);
    g_deleteFrom = nullptr;
    EXPECT_EQ(s.scene.GetItemByXID(innerId), nullptr);
    EXPECT_EQ(g_calls, 1u);
    EXPECT_NE(after->GetDirty() & cIP2_2DP::kDirty_Data, 0u) << "the item after it is refreshed too";
}

namespace
{
// What an activator tears down at its first call: a sibling menu of the one it is asked about,
// or the whole scene, root and all.
enum Teardown
{
    kNothing,
    kSibling,
    kWholeScene,
};
Teardown g_teardown = kNothing;
uint32_t g_siblingId = 0;
// The teardown is tied to the first call, so a repeated question could not delete twice. After
// Clear the item itself is gone, which is why the return value is a constant; 1 matches a new
// menu's activator state.
uint32_t TearingActivator(uint32_t*, cIP2_2DP* item)
{
    if (++g_calls == 1 && item != nullptr && item->GetScene() != nullptr)
    {
        if (g_teardown == kSibling)
            item->GetScene()->DeleteItem(g_siblingId);
        else if (g_teardown == kWholeScene)
            item->GetScene()->Clear();
    }
    return 1;
}
} // namespace

TEST(cIP2_2DMenuTest, AnActivatorTearingDownASiblingOrTheSceneWhileTheSceneShowsAllEndsCleanly)
{
    const struct
    {
        const char* name;
        Teardown teardown;
        bool siblingLeft, laterLeft;
    } cases[] = {{"nothing", kNothing, true, true},
                 {"a later sibling", kSibling, false, true},
                 {"the whole scene", kWholeScene, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MenuScene s;
        // The first menu asks the tearing activator; its sibling menu (with a child) and a later
        // plain item come after it in the scene's table.
        auto* sibling = static_cast<cIP2_2DMenu*>(s.scene.CreateItem(cIP2_2DMenu::kType, 3, 0));
        // Hangs under the sibling, to show that deleting a menu takes its children along: the
        // child's expected fate is the same siblingLeft value.
        cIP2_2DP* child = s.scene.CreateItem(kPlain, 4, sibling->GetFullID());
        cIP2_2DP* later = s.scene.CreateItem(kPlain, 5, 0);
        s.menu->SetActivatorID(WidgetCallbackKit::Add(s.w.ui, WidgetCallbackKit::kActivator, 8, &TearingActivator));
        // Afterwards some of these pointers may be dead, so the checks look items up by ID.
        const uint32_t menuId = s.menu->GetFullID(), siblingId = sibling->GetFullID(),
                       childId = child->GetFullID(), laterId = later->GetFullID();
        // All three start hidden, so ActivateAll has a change to make on each. The child is left
        // as it was created.
        for (cIP2_2DP* item : {static_cast<cIP2_2DP*>(s.menu), static_cast<cIP2_2DP*>(sibling), later})
            item->SetActive(false);
        g_calls = 0;
        g_teardown = c.teardown;
        g_siblingId = siblingId;
        s.scene.ActivateAll(0.0f);
        g_teardown = kNothing;
        // This holds for the "nothing" row too, where the menu survives, so the count does not
        // depend on the teardown.
        EXPECT_EQ(g_calls, 1u) << "the activator is asked once, by the first menu's showing";
        EXPECT_EQ(s.scene.GetItemByXID(siblingId) != nullptr, c.siblingLeft);
        EXPECT_EQ(s.scene.GetItemByXID(childId) != nullptr, c.siblingLeft);
        EXPECT_EQ(s.scene.GetItemByXID(menuId) != nullptr, c.teardown != kWholeScene);
        cIP2_2DP* left = s.scene.GetItemByXID(laterId);
        // Fatal on a mismatch; in the whole-scene row null is the right result, hence the test for
        // null before the item is used.
        ASSERT_EQ(left != nullptr, c.laterLeft);
        if (left != nullptr)
        {
            EXPECT_TRUE(left->IsShown()) << "the items after the torn-down ones are shown all the same";
        }
    }
}

TEST(cIP2_2DMenuTest, ThePressPlaysTheClickSoundAndTheReleaseIgnoresTheClickMode)
{
    MenuScene s;
    s.menu->SetClickSound("Tick");
    std::vector<cIP2_Drawn> played;
    // The recorder points at a local vector and is shared by all items, so it is taken off again
    // right after the press.
    cIP2_2DP::SetRecorder(&played);
    EXPECT_FALSE(s.menu->OnClick(cIP2_2DP::kClick_Press));
    cIP2_2DP::SetRecorder(nullptr);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].text, "Tick");
    EXPECT_FALSE(s.menu->IsDataSent()) << "the press does nothing else";
    s.w.ui.m_ClickMode = 1;
    // Without the kClick_Press flag this is the release. It sends its data even though the click
    // mode was set to 1 above.
    s.menu->OnClick(0);
    EXPECT_TRUE(s.menu->IsDataSent());
    EXPECT_TRUE(s.menu->IsDataDirty());
}

TEST(cIP2_2DMenuTest, TheScreenIsReportedOncePerRefreshAndEditingDrawsTheOutline)
{
    MenuScene s;
    cIP2_2DMenu::SetScreenReportHook(&Report);
    s.menu->SetAnalyticsScreenName("Options");
    s.menu->SetActive(false);
    s.menu->SetActive(true);
    s.menu->Render();
    s.menu->Render();
    EXPECT_EQ(g_reports, std::vector<std::string>{"Options"});
    // Marking the data dirty makes the next Render report again: one report from the two renders
    // before, two after this one.
    s.menu->MarkDataDirty(true, false);
    s.menu->Render();
    EXPECT_EQ(g_reports.size(), 2u);
    cIP2_2DMenu::SetScreenReportHook(nullptr);
    EXPECT_TRUE(s.w.Drawn().empty()) << "nothing drawn while the UI runs";

    // Play mode 0 is the editing state, in which Render adds the outline. The emptiness check
    // above had to come first.
    s.w.ui.GetClock().SetPlayMode(0);
    s.menu->SetRectXYWH(0.0f, 0.0f, 100.0f, 50.0f);
    s.menu->SetScale(2.0f, 2.0f, 1.0f);
    ButtonTestKit::World::Place(*s.menu);
    s.menu->Render();
    const std::vector<const XPrimitive*> lines = s.w.Drawn();
    // Fatal, because the checks below index the first line and would read past an empty list.
    ASSERT_EQ(lines.size(), 6u);
    // 200 / 255 = 0.78431374, so red and green are 200 on the byte scale and blue is 0: a dark
    // yellow.
    EXPECT_FLOAT_EQ(lines[0]->colours[0].r, 0.78431374f);
    EXPECT_FLOAT_EQ(lines[0]->colours[0].g, 0.78431374f);
    EXPECT_EQ(lines[0]->colours[0].b, 0.0f);
    // The top edge: (-102, 52) to (102, 52), 2 units outside the scaled 200 x 100.
    EXPECT_FLOAT_EQ(lines[0]->param0, -102.0f);
    EXPECT_FLOAT_EQ(lines[0]->param1, 52.0f);
    EXPECT_FLOAT_EQ(lines[0]->lineEnd[0], 102.0f);
}

TEST(cIP2_2DMenuTest, KeysAndTheRegistrationAfterReading)
{
    MenuScene s;
    EXPECT_EQ(s.menu->GetActivatorState(), 1);
    // The record leaves out m_ActivatorState on purpose. A new menu has 1, so reading 0 afterwards
    // shows that a missing key overwrites the default and does not keep it.
    const std::string json =
        R"({"mnu": {"m_ActivatorID": )" + std::to_string(s.activator) + R"(, "m_legendText": "L"}})";
    Read(*s.menu, json.c_str());
    EXPECT_EQ(s.menu->GetActivatorState(), 0) << "missing, it reads false";
    // The test never registers the menu itself; reading a record with an activator ID did it, and
    // Reset below undoes it.
    EXPECT_TRUE(s.menu->IsRegistered());
    EXPECT_STREQ(s.menu->GetLegendText(), "L");
    Json::Value record;
    ASSERT_TRUE(s.menu->SerialiseOut(record));
    EXPECT_EQ(record["mnu"]["m_ActivatorID"].asUInt(), s.activator);
    EXPECT_FALSE(record["mnu"]["m_ActivatorState"].asBool());
    // The screen name was never set, and an empty one is left out of the record, whereas the
    // activator state is written even when false.
    EXPECT_FALSE(record["mnu"].isMember("m_analyticsScreenName"));
    s.menu->Reset();
    EXPECT_FALSE(s.menu->IsRegistered());
    EXPECT_EQ(s.menu->GetActivatorState(), 1);
}

TEST(cIP2_2DMenuTest, AnIdKeyThatHoldsNoUnsignedNumberReadsAsNone)
{
    // A value the parser cannot give (no number, infinity) is set into the parsed record.
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* name;
        // Pasted into the record as raw JSON, so the "text" row carries its own quotes to become a
        // string.
        const char* json;
        // 0.0 means the parsed value stays. Other values replace it after parsing.
        double set;
        // Whole numbers keep their low 32 bits: 4294967301 is 2^32 + 5 and gives 5, and 2^64 - 1
        // gives 0xFFFFFFFF. The other kinds give 0, no ID.
        uint32_t id;
    } cases[] = {
        {"whole", "7", 0.0, 7u},
        {"cut to 32 bits", "4294967301", 0.0, 5u},
        {"largest", "18446744073709551615", 0.0, 0xFFFFFFFFu},
        {"negative", "-5", 0.0, 0u},
        {"fraction", "7.5", 0.0, 0u},
        {"huge", "1e300", 0.0, 0u},
        {"text", "\"7\"", 0.0, 0u},
        {"true", "true", 0.0, 0u},
        {"no number", "0", kNaN, 0u},
        {"infinity", "0", kInf, 0u},
        {"minus infinity", "0", -kInf, 0u},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MenuScene s;
        rapidjson::Document document;
        const std::string json = std::string(R"({"mnu": {"m_LockItemID": )") + c.json +
                                 R"(, "m_ActivatorID": )" + c.json + R"(, "m_ActivatorState": 1}})";
        document.Parse(json.c_str());
        ASSERT_FALSE(document.HasParseError());
        // NaN compares unequal to everything, 0.0 included, so the "no number" row enters this
        // branch as well.
        if (c.set != 0.0)
        {
            document["mnu"]["m_LockItemID"].SetDouble(c.set);
            document["mnu"]["m_ActivatorID"].SetDouble(c.set);
        }
        ASSERT_TRUE(s.menu->SerialiseIn(document));
        EXPECT_EQ(s.menu->GetLockItemID(), c.id);
        EXPECT_EQ(s.menu->GetActivatorID(), c.id);
        // The record holds the number 1, which a looser reading would take for true.
        EXPECT_EQ(s.menu->GetActivatorState(), 0) << "only the literal true is true";
    }
}

TEST(cIP2_2DMenuTest, AnalysingReportsAnUnknownActivatorAndAMissingLockItem)
{
    MenuScene s;
    s.menu->SetName("M");
    UiLogCapture log;
    // The message prints the two halves of the ID apart, 20000 and 4. The [2] before the name is
    // the item number MenuScene gave the menu.
    s.menu->SetActivatorID(20000u << 16 | 4u);
    EXPECT_TRUE(s.menu->AnalyseIDs());
    EXPECT_TRUE(log.Has("AnalyseID Item[2][M] --> Menu with BAD Activator ID[20000][4]"));
    // Emptied between the cases, so that a message from an earlier one cannot satisfy the next
    // check.
    log.Clear();
    // An ID of the activator kind with number 30, which this test never adds. It is reported under
    // a name starting with IP2CB_ and not as two numbers.
    s.menu->SetActivatorID(WidgetCallbackKit::IdOf(WidgetCallbackKit::kActivator, 30));
    EXPECT_TRUE(s.menu->AnalyseIDs());
    EXPECT_TRUE(log.Has("AnalyseID Item[2][M] --> Menu with BAD Activator ID[IP2CB_"));
    log.Clear();
    s.menu->SetActivatorID(s.activator);
    // No item with number 40 was created, while the activator is now a registered one, so the true
    // result comes from the lock item alone.
    s.menu->SetLockItemID(kPlain << 16 | 40u);
    EXPECT_TRUE(s.menu->AnalyseIDs());
    EXPECT_TRUE(log.Has("LockItemID"));
    // 0 means no lock item and is not reported. With the activator known as well, AnalyseIDs has
    // nothing to tell and returns false.
    s.menu->SetLockItemID(0);
    EXPECT_FALSE(s.menu->AnalyseIDs());
}
