// The flow system: its start, the dialog requests, the scene preload and the pointer tracker.
#include <gtest/gtest.h>

#include <fstream>

#include "ui/Flow/FlowTestKit.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Items/cIP2_2DScene.h"

using namespace FlowTest;

namespace
{
// The callback is a plain function pointer with no room for a context, so the messages gather in a
// file-wide list. Nothing empties it at a start, so a test clears it just before the frames it
// counts.
std::vector<uint32_t> s_messages;
uint32_t RecordMessages(cIP2_2DP*, uint32_t message)
{
    s_messages.push_back(message);
    return 1;
}
} // namespace

TEST(cIP2_RFlowSystemTest, TheStartItemLeadsToTheFirstSceneWhichStepsAndRenders)
{
    Kit kit;
    // The scene's keys below name this callback as Id(11006, 93), whose second part is the number
    // registered here. That is how the scene's messages reach RecordMessages.
    ASSERT_TRUE(kit.ui.GetCallbacks().RegisterCallback(93u, reinterpret_cast<cIP2_CallbackFunc>(&RecordMessages)));
    kit.Scene("legal.json");
    ASSERT_TRUE(kit.Start({
        Item(Id(kStart, 1), "", {Link(1, 0, Id(kScene, 2))}),
        Item(Id(kScene, 2), SceneKeys("legal.json", "\"m_Name\": \"Legal\", \"m_GlobalCallbackID\": " +
                                                        std::to_string(Id(11006, 93)))),
    }));
    EXPECT_EQ(kit.log.Lines(), std::vector<std::string>{});
    ASSERT_EQ(kit.flow.GetNavigation().GetActive().size(), 1u);
    // The navigation's active list owns the shown item, so this borrowed pointer is good only
    // while the item stays active.
    const cIP2_RFlowBase* shown = kit.flow.GetNavigation().GetActive()[0].get();
    EXPECT_NE(shown, kit.flow.FindFlowItem(Id(kScene, 2))) << "a clone is shown, not the template";
    ASSERT_NE(shown->GetScene(), nullptr);
    EXPECT_EQ(shown->GetScene()->GetFlowScene(), shown);
    EXPECT_EQ(kit.flow.GetCurrentScene(), shown);

    // Messages sent while starting are dropped, so the list checked below holds the two frames
    // alone.
    s_messages.clear();
    kit.Frame();
    kit.Frame();
    // The first frame sends 1, 2, 5 and 6, the second just 2 and 6: messages 1 and 5 come once for
    // a shown scene, while 2 and 6 repeat with each of the two frames.
    EXPECT_EQ(s_messages, (std::vector<uint32_t>{1, 2, 5, 6, 2, 6}));
}

TEST(cIP2_RFlowSystemTest, ThreeDialogRequestsAtMostAndAClosedOneIsReused)
{
    Kit kit;
    // An id of 0 is the refusal value in this test. Here it comes back because Start has not run
    // yet.
    EXPECT_EQ(kit.flow.RequestDialog(0, "t", "m", "", "", "", 0, 0), 0u) << "not initialised";
    ASSERT_TRUE(kit.Start({}));
    // A request's id holds the type 13024 in its upper 16 bits and the record's number, 1 to 3, in
    // its lower half. So type | 0 and type | 4 lie just outside the range, and a bare 3 has the
    // right number but no type.
    const uint32_t type = 13024u << 16;
    EXPECT_EQ(kit.flow.GetDialogRequest(type | 0), nullptr);
    EXPECT_EQ(kit.flow.GetDialogRequest(type | 4), nullptr);
    EXPECT_EQ(kit.flow.GetDialogRequest(3), nullptr) << "a zero type half";
    // A null message is refused, while the null button text in the next accepted request is not.
    EXPECT_EQ(kit.flow.RequestDialog(0, "t", nullptr, "", "", "", 0, 0), 0u) << "no message";
    EXPECT_FALSE(kit.flow.IsAnyDialogRequested());

    HuxPlatform::DataPage page("DialogRequest");
    page.SetUint32("DialogCode", 44);
    // The last argument packs one option per byte, lowest first: 0x00030201 gives options[0] = 1
    // and options[2] = 3. The leading 7 ends up in value and the 9 in option.
    EXPECT_EQ(kit.flow.RequestDialog(7, "t", "m", "Yes", nullptr, "", 9, 0x00030201u), type | 1);
    EXPECT_EQ(kit.flow.RequestDialog(0, "t", "m", "", "", "", 0, 0, &page), type | 2);
    EXPECT_EQ(kit.flow.RequestDialog(0, "t", "m", "", "", "", 0, 0), type | 3);
    // Records 1 to 3 are all in use now, so the fourth request is turned away and does not replace
    // an older one.
    EXPECT_EQ(kit.flow.RequestDialog(0, "t", "m", "", "", "", 0, 0), 0u) << "a fourth";
    EXPECT_TRUE(kit.flow.IsAnyDialogRequested());

    const cIP2_DialogRequest* first = kit.flow.GetDialogRequest(type | 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->options[0], 1);
    EXPECT_EQ(first->options[2], 3);
    EXPECT_EQ(first->option, 9);
    EXPECT_EQ(first->value, 7u);
    EXPECT_EQ(first->dialogCode, -1);
    EXPECT_EQ(kit.flow.GetDialogRequest(type | 2)->dialogCode, 44);
    EXPECT_EQ(kit.flow.GetDialogRequest(type | 2)->priority, 0);

    EXPECT_TRUE(kit.flow.GetDialogRequest(type | 2)->page.IsValid()) << "the record holds the page";

    // Requests 1 and 3 were made without a page and so carry the code -1. Closing by -1 must still
    // match neither, or it would close a dialog nobody named.
    EXPECT_FALSE(kit.flow.CloseDialogByCode(-1));
    EXPECT_FALSE(kit.flow.CloseDialogByCode(45));
    EXPECT_TRUE(kit.flow.CloseDialogByCode(44));
    EXPECT_EQ(kit.flow.GetDialogRequest(type | 2)->inUse, 0);
    EXPECT_FALSE(kit.flow.GetDialogRequest(type | 2)->page.IsValid()) << "closing lets the page go";
    // Records 1 and 3 are still taken, so the new request gets number 2 again. An id therefore
    // names a record, not one particular request, and an old id can come to mean a newer dialog.
    EXPECT_EQ(kit.flow.RequestDialog(0, "t", "m", "", "", "", 0, 0), type | 2) << "the freed record";
    EXPECT_TRUE(kit.flow.CloseDialog(type | 1));
    EXPECT_FALSE(kit.flow.CloseDialog(1u)) << "a zero half";
    EXPECT_EQ(kit.flow.RequestDialog(0, "t", "m", "", "", "", 0, 0), type | 1);
}

TEST(cIP2_RFlowSystemTest, AFileTwoScenesNameIsReadOnceAndTheThreadParsesIt)
{
    Kit kit;
    kit.Scene("shared.json");
    ASSERT_TRUE(kit.Start({Item(Id(kScene, 1), SceneKeys("shared.json")),
                           Item(Id(kScene, 2), SceneKeys("other/shared.json"))}));
    const std::string path = kit.folder.File("menus/shared.json");
    // Start has registered the file but no thread has parsed it, so there is no document to hand
    // out yet.
    EXPECT_EQ(kit.flow.GetPreloadedDocument(path), nullptr) << "read, not parsed yet";
    // The bytes were read when the file was registered: a later change is not seen.
    kit.folder.Write("menus/shared.json", "{\"scene\": {\"changed\": 1}}");
    kit.flow.StartPreload();
    kit.flow.WaitForPreload();
    EXPECT_TRUE(kit.flow.IsPreloadComplete());
    const rapidjson::Document* document = kit.flow.GetPreloadedDocument(path);
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE((*document)["scene"].HasMember("changed"));
}

// Reset has to wait for the preload thread itself, since it drops the documents that thread is
// filling. Returning earlier would leave the thread writing into freed data.
TEST(cIP2_RFlowSystemTest, AResetDuringAPreloadWaitsForIt)
{
    Kit kit;
    std::vector<std::string> items;
    // Forty files of 2000 numbers each give the thread enough parsing to make it likely that Reset
    // arrives while it is still busy.
    for (uint32_t i = 1; i <= 40; ++i)
    {
        const std::string name = "s" + std::to_string(i) + ".json";
        std::string body = "{\"scene\": {\"pad\": [";
        for (int j = 0; j < 2000; ++j)
            body += (j == 0 ? "" : ",") + std::to_string(j);
        kit.folder.Write("menus/" + name, body + "]}}");
        items.push_back(Item(Id(kScene, i), SceneKeys(name)));
    }
    ASSERT_TRUE(kit.Start(items));
    kit.flow.StartPreload();
    // There is no WaitForPreload before this call, so the completed state checked next has to come
    // from Reset, or from a thread that had already finished.
    kit.flow.Reset();
    EXPECT_TRUE(kit.flow.IsPreloadComplete());
    EXPECT_FALSE(kit.flow.IsInitialised());
    EXPECT_EQ(kit.flow.GetPreloadedDocument(kit.folder.File("menus/s1.json")), nullptr);
}

// The shown scene set to stand for the current one (as a match's overlay sets it) goes with the
// navigation at a reset: the flow answers its own scene again, never the freed one.
TEST(cIP2_RFlowSystemTest, AResetForgetsTheScenesSetToStandForTheCurrentAndBackgroundOnes)
{
    Kit kit;
    kit.Scene("legal.json");
    ASSERT_TRUE(kit.Start({
        Item(Id(kStart, 1), "", {Link(1, 0, Id(kScene, 2))}),
        Item(Id(kScene, 2), SceneKeys("legal.json")),
    }));
    ASSERT_EQ(kit.flow.GetNavigation().GetActive().size(), 1u);
    // The navigation owns this item and lets it go in Reset. Afterwards the pointer must not be
    // followed, so the checks compare the flow's answers with null and not with it.
    cIP2_RFlowBase* shown = kit.flow.GetNavigation().GetActive()[0].get();
    kit.flow.SetCurrentScene(shown);
    kit.flow.SetBackgroundScene(shown);
    kit.flow.Reset();
    EXPECT_EQ(kit.flow.GetCurrentScene(), nullptr);
    EXPECT_EQ(kit.flow.GetBackgroundScene(), nullptr);
}

TEST(cIP2_RFlowSystemTest, AReleaseNormalisesItsDirectionOnlyPastEightUnits)
{
    const struct
    {
        float move;
        float directionX;
    } rows[] = {{5.0f, 5.0f}, {10.0f, 1.0f}};
    for (const auto& row : rows)
    {
        cIP2_RFlowTracker tracker;
        tracker.Press(0.0f, 0.0f);
        tracker.Move(row.move, 0.0f);
        tracker.Release(row.move, 0.0f);
        EXPECT_EQ(tracker.m_direction.x, row.directionX) << row.move;
        EXPECT_EQ(tracker.m_releaseSpeed, row.move);
        EXPECT_FALSE(tracker.m_held);
    }
    // The radius is kept squared so that a distance can be compared without a square root: 35 * 35
    // = 1225.
    EXPECT_EQ(cIP2_RFlowSystem::GetTapRadiusSquared(), 1225.0f);
}

// Without an EndFrame in between, the second press counts as the same touch still held. Taking it
// as a new start would move the start to (50, 60) and lose the distance already dragged.
TEST(cIP2_RFlowSystemTest, ASecondPressInOneFrameIsAHoldThatKeepsTheStart)
{
    cIP2_RFlowTracker tracker;
    tracker.Press(10.0f, 20.0f);
    tracker.Press(50.0f, 60.0f);
    EXPECT_TRUE(tracker.m_stillHeld);
    EXPECT_EQ(tracker.m_start.x, 10.0f);
    EXPECT_EQ(tracker.m_start.y, 20.0f);
    tracker.EndFrame();
    // EndFrame clears the mark of a fresh press but not the held state, which lasts until a
    // release.
    EXPECT_FALSE(tracker.m_pressed);
    EXPECT_TRUE(tracker.m_held);
}

TEST(cIP2_RFlowSystemTest, ASecondStartShowsTheFirstSceneAfreshNotTheFirstStartsCopy)
{
    Kit kit;
    ASSERT_TRUE(kit.ui.GetCallbacks().RegisterCallback(93u, reinterpret_cast<cIP2_CallbackFunc>(&RecordMessages)));
    kit.Scene("legal.json");
    const std::vector<std::string> items = {
        Item(Id(kStart, 1), "", {Link(1, 0, Id(kScene, 2))}),
        Item(Id(kScene, 2), SceneKeys("legal.json", "\"m_GlobalCallbackID\": " + std::to_string(Id(11006, 93)))),
    };
    ASSERT_TRUE(kit.Start(items));
    kit.Frame();
    // The second start follows with no Reset by the caller. The first copy has already had its
    // frame, so if it were shown again the next frame would send 2 and 6 without the opening 1 and
    // 5.
    ASSERT_TRUE(kit.Start(items));
    ASSERT_EQ(kit.flow.GetNavigation().GetActive().size(), 1u);
    s_messages.clear();
    kit.Frame();
    EXPECT_EQ(s_messages, (std::vector<uint32_t>{1, 2, 5, 6}));
}

// A scene reached through an exception shows the dialog request its index names: 1 to 3 by the
// whole number, so 65537 or 2^32 + 1 is none, not request 1.
TEST(cIP2_RFlowSystemTest, AnExceptionsDialogIndexNamesARequestByItsWholeNumber)
{
    // Cut to 16 bits, 65537 becomes 1, and cut to 32 bits, 4294967297 becomes 1 as well. The range
    // check must therefore see the whole number. A request of 0 in a row means that no record is
    // expected.
    const struct
    {
        const char* index;
        uint32_t request;
    } cases[] = {{"1", 1}, {"3", 3}, {"65537", 0}, {"4294967297", 0}, {"-1", 0}};
    const uint32_t type = 13024u << 16;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        // Each row gets a kit of its own, so a scene tied to a record in one row cannot show up in
        // the next.
        Kit kit;
        kit.Scene("d.json");
        ASSERT_TRUE(kit.Start({
            Item(Id(kScene, 1), SceneKeys("d.json", "\"m_Name\": \"D\", \"m_bIsDialog\": true")),
            Item(Id(kException, 2),
                 "\"m_GlobalExceptionCallbackID\": " + std::to_string(Id(11006, 70)) + ", \"m_DialogIndex\": " + c.index,
                 {Link(1, 0, Id(kScene, 1))}),
        }));
        // The call names just the scene. The dialog index has to be found through the exception
        // item whose link leads to that scene.
        const cIP2_RFlowBase* shown = kit.flow.Navigate(kit.flow.FindFlowItem(Id(kScene, 1)), nullptr, 0);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->GetScene(), nullptr);
        // No dialog was requested, yet all three records can be read after a start. Checking each
        // of them shows that the scene went to the named record and to no other.
        for (uint32_t i = 1; i <= 3; ++i)
            EXPECT_EQ(kit.flow.GetDialogRequest(type | i)->scene, i == c.request ? shown->GetScene() : nullptr) << i;
        EXPECT_EQ(shown->GetContextID(), c.request != 0 ? type | c.request : 0u);
    }
}

// The requester's data page gives the dialog code and the priority; without a page both keep
// the reset's -1.
TEST(cIP2_RFlowSystemTest, ADialogRequestReadsItsCodeAndPriorityFromItsDataPage)
{
    Kit kit;
    ASSERT_TRUE(kit.Start({}));
    HuxPlatform::DataPage both("DialogRequest");
    both.SetUint32("DialogCode", 12);
    both.SetUint32("Pri", 3);
    const HuxPlatform::DataPage empty("DialogRequest");
    // A page that lacks the fields differs from no page at all: the missing code still reads -1,
    // but the missing priority reads 0.
    const struct
    {
        const char* what;
        const HuxPlatform::DataPage* page;
        int32_t code;
        int32_t priority;
    } cases[] = {
        {"both fields", &both, 12, 3},
        {"a page without them", &empty, -1, 0},
        {"no page", nullptr, -1, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const uint32_t id = kit.flow.RequestDialog(0, "t", "m", "", "", "", 0, 0, c.page);
        const cIP2_DialogRequest* request = kit.flow.GetDialogRequest(id);
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->dialogCode, c.code);
        EXPECT_EQ(request->priority, c.priority);
        EXPECT_EQ(request->page.IsValid(), c.page != nullptr);
        // Closing frees the record for the next round. The -1 values expected without a page thus
        // also show that nothing of the earlier 12 and 3 stayed behind.
        EXPECT_TRUE(kit.flow.CloseDialog(id));
    }
}

// A dialog's scene that goes without its request being closed (closed by id, or every
// non-system screen deleted) leaves the request with no scene, and the next update resets it
// (ASan: the record kept the freed scene, which closing then read).
TEST(cIP2_RFlowSystemTest, ARequestWhoseSceneWentIsResetNotLeftPointingAtIt)
{
    Kit kit;
    kit.Scene("d.json");
    ASSERT_TRUE(kit.Start({
        Item(Id(kScene, 1), SceneKeys("d.json", "\"m_Name\": \"D\", \"m_bIsDialog\": true")),
        Item(Id(kException, 2),
             "\"m_GlobalExceptionCallbackID\": " + std::to_string(Id(11006, 70)) + ", \"m_DialogIndex\": 1",
             {Link(1, 0, Id(kScene, 1))}),
    }));
    // The first request takes record 1, the one the exception's m_DialogIndex names, so the scene
    // shown next is tied to this request.
    const uint32_t id = kit.flow.RequestDialog(0, "t", "m", "", "", "", 0, 0);
    ASSERT_NE(kit.flow.Navigate(kit.flow.FindFlowItem(Id(kScene, 1)), nullptr, 0), nullptr);
    kit.Frame();
    const cIP2_DialogRequest* request = kit.flow.GetDialogRequest(id);
    ASSERT_NE(request, nullptr);
    ASSERT_NE(request->scene, nullptr);
    // The template's id closes the shown clone. This path goes round CloseDialog, so the request
    // is not told directly that its scene is going.
    kit.flow.GetNavigation().CloseByID(Id(kScene, 1));
    kit.Frame();
    kit.Frame();
    EXPECT_EQ(request->scene, nullptr);
    EXPECT_EQ(request->inUse, 0) << "reset by the update";
    // The id still names a record, so closing it answers true even though the update has already
    // reset it.
    EXPECT_TRUE(kit.flow.CloseDialog(id));
    EXPECT_FALSE(kit.flow.IsAnyDialogRequested());
}

// The UI thread shows a scene whose file went missing, and one the thread is still parsing, while
// the preload runs: each loads itself (or fails, said once each) and the preload completes.
TEST(cIP2_RFlowSystemTest, ScenesShownWhileThePreloadRunsLoadThemselves)
{
    Kit kit;
    std::vector<std::string> items;
    for (uint32_t i = 1; i <= 30; ++i)
    {
        const std::string name = "s" + std::to_string(i) + ".json";
        std::string body = "{\"scene\": {\"pad\": [";
        for (int j = 0; j < 2000; ++j)
            body += (j == 0 ? "" : ",") + std::to_string(j);
        kit.folder.Write("menus/" + name, body + "]}}");
        items.push_back(Item(Id(kScene, i), SceneKeys(name, "\"m_Name\": \"S" + std::to_string(i) + "\"")));
    }
    // No file of this name is written, and the start must still succeed. The failure shows up when
    // the scene is loaded.
    items.push_back(Item(Id(kScene, 31), SceneKeys("gone.json", "\"m_Name\": \"Gone\"")));
    ASSERT_TRUE(kit.Start(items));
    kit.log.Clear();
    kit.flow.StartPreload();
    // Both scenes are shown without waiting for the thread. Scene 30 is the last item with a file,
    // so it is the least likely to be parsed by now and may have to load itself.
    const cIP2_RFlowBase* gone = kit.flow.Navigate(kit.flow.FindFlowItem(Id(kScene, 31)), nullptr, 0);
    const cIP2_RFlowBase* last = kit.flow.Navigate(kit.flow.FindFlowItem(Id(kScene, 30)), nullptr, 0);
    kit.flow.WaitForPreload();
    EXPECT_TRUE(kit.flow.IsPreloadComplete());
    ASSERT_NE(gone, nullptr);
    ASSERT_NE(last, nullptr);
    // A scene whose file is missing is still returned by Navigate, so a non-null result does not
    // mean that it is loaded.
    EXPECT_FALSE(static_cast<const cIP2_RFlowScene*>(gone)->IsLoaded());
    EXPECT_TRUE(static_cast<const cIP2_RFlowScene*>(last)->IsLoaded());
    // Showing scene 30 early must not take its document away from the preload, which still offers
    // it once complete.
    EXPECT_NE(kit.flow.GetPreloadedDocument(kit.folder.File("menus/s30.json")), nullptr);
    EXPECT_EQ(kit.flow.GetPreloadedDocument(kit.folder.File("menus/gone.json")), nullptr);
    EXPECT_TRUE(kit.log.Has("UISystem --> Bad filename for loading a scene [" + kit.folder.File("menus/gone.json") + "]"));
    kit.Frame();
}

// The shown scene is the top one; a dialog asked for makes the flow busy until it is closed.
TEST(cIP2_RFlowSystemTest, TheShownSceneIsTopAndADialogRequestMakesTheFlowBusy)
{
    Kit kit;
    kit.Scene("legal.json");
    ASSERT_TRUE(kit.Start({
        Item(Id(kStart, 1), "", {Link(1, 0, Id(kScene, 2))}),
        Item(Id(kScene, 2), SceneKeys("legal.json", "\"m_Name\": \"Legal\"")),
    }));
    // The scene gets two frames to load and settle, since the flow is expected to be idle further
    // down.
    kit.Frame();
    kit.Frame();
    const cIP2_2DScene* shown = kit.flow.GetCurrentScene2D();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(kit.flow.IsTopScene(shown));
    cIP2_2DScene other;
    EXPECT_FALSE(kit.flow.IsTopScene(&other));
    EXPECT_FALSE(kit.flow.IsTopScene(nullptr));
    EXPECT_FALSE(kit.flow.IsBusy()) << "loaded and settled";

    HuxPlatform::DataPage page("DialogRequest");
    page.SetUint32("DialogCode", 12);
    ASSERT_NE(kit.flow.RequestDialog(0, "t", "m", "", "", "", 0, 0, &page), 0u);
    EXPECT_TRUE(kit.flow.IsBusy());
    ASSERT_TRUE(kit.flow.CloseDialogByCode(12));
    EXPECT_FALSE(kit.flow.IsBusy());
}
