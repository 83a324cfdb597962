// The dialog: the messages its callback hears when it is shown, hidden and acted on, the
// answers that close it, its frame drawn from the style and its ID checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "XRender/primitives/XPrimitive.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Resources/cRM_Texture.h"
#include "ui/UiLogCapture.h"
#include "ui/Widgets/ButtonTestKit.h"
#include "ui/Widgets/WidgetCallbackKit.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DDialog.h"

namespace
{
// These are globals because the callback is registered as a plain function and has no object to
// write to. DialogScene resets them, so each scene starts with nothing heard and an answer of 0.
std::vector<uint32_t> g_heard;
const cIP2_2DP* g_from = nullptr;
uint32_t g_answer = 0;
// Gives the same answer to every message, the shown and hidden ones included. A message that comes
// without an item leaves g_from alone, so the button that pressed is still known after the close
// has sent its own messages.
uint32_t Hear(cIP2_2DP*, cIP2_2DP* item, uint32_t message)
{
    g_heard.push_back(message);
    if (item != nullptr)
        g_from = item;
    return g_answer;
}

// The callback is attached last, so anything sent while the dialog is being created is not
// recorded. A test that passes false attaches its own callback or runs with none.
struct DialogScene
{
    explicit DialogScene(bool withCallback = true)
    {
        g_heard.clear();
        g_from = nullptr;
        g_answer = 0;
        scene.Initialise(0);
        dialog = static_cast<cIP2_2DDialog*>(scene.CreateItem(cIP2_2DDialog::kType, 2, 0));
        if (withCallback)
            dialog->SetCallbackID(WidgetCallbackKit::Add(w.ui, WidgetCallbackKit::kDialog, 3, &Hear));
    }
    ButtonTestKit::World w;
    cIP2_2DScene scene;
    cIP2_2DDialog* dialog = nullptr;
};
} // namespace

TEST(cIP2_2DDialogTest, ShowingAndHidingAreHeardOnceEach)
{
    DialogScene s;
    ASSERT_TRUE(s.dialog->IsShown());
    s.dialog->SetActive(true);
    EXPECT_TRUE(g_heard.empty()) << "already shown";
    s.dialog->SetActive(false);
    s.dialog->SetActive(false);
    s.dialog->SetActive(true);
    // Four calls give two messages: showing a shown dialog is silent, the first hide sends 5, the
    // second hide is silent, and the last show sends 1.
    EXPECT_EQ(g_heard, (std::vector<uint32_t>{5, 1}));
}

TEST(cIP2_2DDialogTest, ActionsBecomeMessagesAndTheAnswerDecidesWhetherItCloses)
{
    // Actions 1, 2 and 3 become messages 2, 3 and 4, whereas 4 becomes 6, as 5 already means
    // hidden; 8 becomes 10, and both 9 and 0 arrive as 0. Answer 1 closes the dialog, while 0 and
    // 7 leave it open. Closing is heard as two 5s, one sent by the close and one by the hiding it
    // causes.
    const struct
    {
        uint32_t action;
        uint32_t answer;
        std::vector<uint32_t> heard;
        bool closed;
    } cases[] = {
        {1, 1, {2, 5, 5}, true}, {2, 0, {3}, false},      {3, 7, {4}, false}, {4, 1, {6, 5, 5}, true},
        {8, 0, {10}, false},     {9, 1, {0, 5, 5}, true}, {0, 0, {0}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "action " << c.action << " answered " << c.answer);
        DialogScene s;
        g_answer = c.answer;
        cIP2_2DP* presser = s.scene.CreateItem(cIP2_2DButton::kType, 4, s.dialog->GetFullID());
        // The callback's answer is passed back unchanged, even a 7 that the dialog gives no
        // meaning to here.
        EXPECT_EQ(s.dialog->OnDialogAction(presser, c.action), c.answer);
        EXPECT_EQ(g_heard, c.heard);
        EXPECT_EQ(g_from, presser);
        EXPECT_EQ(s.dialog->IsActive(), !c.closed);
    }
}

TEST(cIP2_2DDialogTest, WithoutACallbackTheFirstTwoActionsClose)
{
    for (const uint32_t action : {1u, 2u, 3u, 9u})
    {
        SCOPED_TRACE(action);
        DialogScene s(false);
        // With nobody to ask, actions 1 and 2 are answered with 1 and close the dialog. Actions 3
        // and 9 are answered with 0 and leave it open.
        EXPECT_EQ(s.dialog->OnDialogAction(nullptr, action), action <= 2 ? 1u : 0u);
        EXPECT_EQ(s.dialog->IsActive(), action > 2);
    }
    // The ID is registered here but its function is null. The dialog must treat that like having
    // no callback and not call through the null pointer.
    DialogScene unwritten(false);
    unwritten.dialog->SetCallbackID(
        WidgetCallbackKit::Add(unwritten.w.ui, WidgetCallbackKit::kDialog, 5, nullptr));
    EXPECT_EQ(unwritten.dialog->OnDialogAction(nullptr, 1), 1u) << "a record without a function";
    EXPECT_FALSE(unwritten.dialog->IsActive());
}

TEST(cIP2_2DDialogTest, AnswersTwoAndThreeReleaseOrReplayTheHeldInput)
{
    // Both answers close the dialog and clear the interception target. They differ in the queue:
    // after 2 the held input is still waiting, after 3 it has been taken out and replayed.
    for (const uint32_t answer : {2u, 3u})
    {
        SCOPED_TRACE(answer);
        DialogScene s;
        cIP2_2DP* target = s.scene.CreateItem(cIP2_2DButton::kType, 4, 0);
        s.scene.SetInterceptionTarget(target->GetFullID());
        ASSERT_TRUE(s.scene.QueueDeferredPointer(target->GetFullID(), target->GetFullID(), true, 0.0f, 0.0f));
        g_answer = answer;
        s.dialog->OnDialogAction(nullptr, 1);
        EXPECT_FALSE(s.dialog->IsActive());
        EXPECT_EQ(s.scene.GetInterceptionTarget(), 0u);
        EXPECT_EQ(s.scene.HasQueuedInput(), answer == 2) << "only the replay takes what was held";
    }
}

TEST(cIP2_2DDialogTest, AButtonInsideSendsItsActionAndItsDialogCloses)
{
    DialogScene s;
    auto* button =
        static_cast<cIP2_2DButton*>(s.scene.CreateItem(cIP2_2DButton::kType, 4, s.dialog->GetFullID()));
    button->SetDialogAction(1);
    g_answer = 1;
    // The button finds its dialog through its parent, so a plain click takes the same path as a
    // direct OnDialogAction: action 1 is heard as 2, and the answer 1 closes. The button is then
    // hidden along with its parent.
    button->OnClick(0);
    EXPECT_EQ(g_heard, (std::vector<uint32_t>{2, 5, 5}));
    EXPECT_EQ(g_from, button);
    EXPECT_FALSE(s.dialog->IsActive());
    EXPECT_FALSE(button->IsShown());
}

namespace
{
// Points to the scene of the running case and is set anew for each, since every case destroys its
// scene at the end.
cIP2_2DScene* g_scene = nullptr;
uint32_t g_doomed = 0;
// Answers an action by deleting an item of the scene (the dialog, or the button that pressed).
uint32_t DeleteOnAction(cIP2_2DP*, cIP2_2DP*, uint32_t message)
{
    g_heard.push_back(message);
    // Shown and hidden are left out so that the deletion happens while the action itself is being
    // answered, before the dialog has acted on the answer.
    if (message != cIP2_2DDialog::kMessage_Shown && message != cIP2_2DDialog::kMessage_Hidden && g_doomed != 0)
    {
        // Cleared before the deletion, which may itself send messages and come back in here. A
        // second entry then finds nothing left to delete.
        const uint32_t doomed = g_doomed;
        g_doomed = 0;
        g_scene->DeleteItem(doomed);
    }
    // The answer is still returned after the deletion, so the dialog's code has to deal with a
    // "close" or "replay" for an item that no longer exists.
    return g_answer;
}
} // namespace

TEST(cIP2_2DDialogTest, ACallbackThatDeletesTheDialogOrItsButtonLeavesNothingTouched)
{
    const struct
    {
        bool deleteDialog;
        uint32_t answer;
    } cases[] = {{true, 1}, {true, 3}, {true, 0}, {false, 1}, {false, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.deleteDialog ? "dialog" : "button") << " deleted, answer "
                                        << c.answer);
        DialogScene s(false);
        g_scene = &s.scene;
        s.dialog->SetCallbackID(WidgetCallbackKit::Add(s.w.ui, WidgetCallbackKit::kDialog, 3, &DeleteOnAction));
        auto* button =
            static_cast<cIP2_2DButton*>(s.scene.CreateItem(cIP2_2DButton::kType, 4, s.dialog->GetFullID()));
        button->SetDialogAction(1);
        // Taken while both items exist. Afterwards either pointer may dangle, and only the IDs can
        // be looked up.
        const uint32_t dialogId = s.dialog->GetFullID(), buttonId = button->GetFullID();
        g_doomed = c.deleteDialog ? dialogId : buttonId;
        g_answer = c.answer;
        // Released as the scene's pointer routing releases it.
        button->OnRelease();
        // The button is gone in every case: either it was deleted itself or it went with its
        // parent dialog.
        EXPECT_EQ(s.scene.GetItemByXID(buttonId), nullptr);
        EXPECT_EQ(s.scene.GetItemByXID(dialogId) == nullptr, c.deleteDialog);
        // Only in this branch does the dialog still exist, so only here may its pointer be used.
        // Answer 1 has to close it even though the button that pressed is already gone.
        if (!c.deleteDialog)
        {
            EXPECT_EQ(s.dialog->IsActive(), c.answer == 0) << "a dialog that stays closes by the answer";
        }
    }
}

namespace
{
uint32_t g_deleteOn = 0;
// Deletes the dialog when it hears the message (a screen tidying up as its dialog shows or goes).
uint32_t DeleteOnMessage(cIP2_2DP* dialog, cIP2_2DP*, uint32_t message)
{
    // Recorded before the deletion, so the list also shows the message that brought the dialog
    // down and whether another followed it.
    g_heard.push_back(message);
    if (message == g_deleteOn && dialog != nullptr && dialog->GetScene() != nullptr)
        dialog->GetScene()->DeleteItem(dialog->GetFullID());
    return cIP2_2DDialog::kAnswer_Close;
}
} // namespace

TEST(cIP2_2DDialogTest, ACallbackThatDeletesTheDialogAsItShowsOrHidesLeavesNothingTouched)
{
    enum How
    {
        kShown,      // SetActive(true)
        kHidden,     // SetActive(false)
        kClosed,     // the action's close, which sends "hidden" and then hides
        kSceneShown, // the flow's showing of the scene
    };
    // Closing normally sends 2, 5, 5. Here the dialog is deleted at the first 5, so the list must
    // end there: a second 5 would mean that the hiding went on with a deleted dialog.
    const struct
    {
        const char* name;
        How how;
        uint32_t deleteOn;
        std::vector<uint32_t> heard;
    } cases[] = {
        {"shown", kShown, cIP2_2DDialog::kMessage_Shown, {1}},
        {"hidden", kHidden, cIP2_2DDialog::kMessage_Hidden, {5}},
        {"closed", kClosed, cIP2_2DDialog::kMessage_Hidden, {2, 5}},
        {"the scene shown", kSceneShown, cIP2_2DDialog::kMessage_Shown, {1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DialogScene s(false);
        s.dialog->SetCallbackID(WidgetCallbackKit::Add(s.w.ui, WidgetCallbackKit::kDialog, 3, &DeleteOnMessage));
        cIP2_2DP* inside = s.scene.CreateItem(cIP2_2DButton::kType, 4, s.dialog->GetFullID());
        const uint32_t dialogId = s.dialog->GetFullID(), insideId = inside->GetFullID();
        // A dialog that is already shown sends nothing when shown again, so it is hidden first.
        // That hide sends a 5, which is why the list is cleared and g_deleteOn is set only
        // afterwards.
        if (c.how == kShown || c.how == kSceneShown)
            s.dialog->SetActive(false);
        g_heard.clear();
        g_deleteOn = c.deleteOn;
        if (c.how == kShown)
            s.dialog->SetActive(true);
        else if (c.how == kHidden)
            s.dialog->SetActive(false);
        else if (c.how == kClosed)
            s.dialog->OnDialogAction(inside, 1);
        else
            s.scene.ActivateAll(0.0f);
        g_deleteOn = 0;
        EXPECT_EQ(s.scene.GetItemByXID(dialogId), nullptr);
        EXPECT_EQ(s.scene.GetItemByXID(insideId), nullptr) << "deleted with its dialog";
        EXPECT_EQ(g_heard, c.heard);
    }
}

TEST(cIP2_2DDialogTest, TheFrameIsFetchedFromTheNormalStateAndAskedForAgainWhileMissing)
{
    ButtonTestKit::World w;
    // This style exists but has no Normal state, the only one the frame is taken from, so the
    // fetch fails although the style is found.
    w.AddStyle(cIP2_2DDialog::kType, "Plain", {{"Other", 1.0f}});
    w.AddStyle(cIP2_2DDialog::kType, "Framed", {{"Normal", 1.0f}}, 64, 32);

    cIP2_2DDialog lacking;
    lacking.SetStyle("Plain");
    lacking.SetFlag(cIP2_2DP::kDirty_Style);
    ButtonTestKit::World::Place(lacking);
    // Two frames, because the request must be raised again after each failure; one frame couldn't
    // tell a single retry from a lasting one.
    for (int frame = 0; frame < 2; ++frame)
    {
        lacking.Render();
        EXPECT_TRUE(w.Drawn().empty());
        EXPECT_NE(lacking.GetDirty() & cIP2_2DP::kDirty_Style, 0u);
    }

    cIP2_2DDialog read;
    rapidjson::Document document;
    document.Parse(
        R"({"general": {"m_Style": "Framed", "m_Rect": {"w": 300, "h": 200}}, "dialog": {"m_CallbackID": -4}})");
    ASSERT_TRUE(read.SerialiseIn(document));
    EXPECT_EQ(read.GetCallbackID(), 0u) << "no unsigned number";
    ButtonTestKit::World::Place(read);
    read.Render();
    ASSERT_EQ(w.Drawn().size(), 1u) << "drawn at the first render";
    EXPECT_EQ(w.Drawn()[0]->width, 300.0f);
    // Of the two bits masked, the lower one must be set and the higher one clear.
    EXPECT_EQ(w.Drawn()[0]->flags & 0x10004u, 4u);
    w.ClearDrawn();

    // Unlike the dialog read from JSON, this one has only been given a style name, with no fetch
    // asked for. Its first Render raises the request and draws nothing; the second fetches and
    // draws.
    cIP2_2DDialog constructed;
    constructed.SetStyle("Framed");
    ButtonTestKit::World::Place(constructed);
    constructed.Render();
    EXPECT_TRUE(w.Drawn().empty()) << "the first render only asks for the style";
    constructed.Render();
    EXPECT_EQ(w.Drawn().size(), 1u);
}

TEST(cIP2_2DDialogTest, TheFrameCoversTheItemsOwnRectangleWithTheWholeTexture)
{
    ButtonTestKit::World w;
    w.AddStyle(cIP2_2DDialog::kType, "Framed", {{"Normal", 1.0f}}, 64, 32);
    ASSERT_FALSE(w.ui.IsDisplay16x9()) << "an item that keeps the screen's proportions would be resized";
    cIP2_2DDialog dialog;
    rapidjson::Document document;
    document.Parse(R"({"general": {"m_Style": "Framed", "m_Rect": {"w": 300, "h": 200}},
                       "flags": {"m_bIgnoreAspectRatio": true}})");
    ASSERT_TRUE(dialog.SerialiseIn(document));
    ASSERT_TRUE(dialog.IsIgnoringAspectRatio());
    ButtonTestKit::World::Place(dialog);
    // Needed before the texture can be touched, as it is this first draw that fetches it. Its
    // output is thrown away, and only the draw after the change of sub-texture is examined.
    dialog.Render();
    ASSERT_NE(dialog.GetFrameTexture(), nullptr);
    // Four different values, so that a swapped or mirrored edge shows up in the checks of u and v
    // below.
    dialog.GetFrameTexture()->SetSubTexture(0.25f, 0.5f, 0.75f, 1.0f);
    w.ClearDrawn();
    dialog.Render();
    ASSERT_EQ(w.Drawn().size(), 1u);
    const XPrimitive& p = *w.Drawn()[0];
    EXPECT_EQ(p.width, 300.0f);
    EXPECT_EQ(p.height, 200.0f);
    // The rectangle is centred on the item: the left edge is at -300 / 2 = -150. With y pointing
    // up, the top edge is at 200 / 2 = 100.
    EXPECT_EQ(p.x, -150.0f);
    EXPECT_EQ(p.y, 100.0f);
    EXPECT_EQ(p.uLeft, 0.25f);
    EXPECT_EQ(p.vTop, 0.5f);
    EXPECT_EQ(p.uRight, 0.75f);
    EXPECT_EQ(p.vBottom, 1.0f);
    EXPECT_EQ(p.textureWidth, -1) << "no packed page's sizes";
    EXPECT_EQ(p.key, dialog.GetLayer());
}

TEST(cIP2_2DDialogTest, AnUnknownCallbackIsReportedByNumberOrByTypeName)
{
    DialogScene s(false);
    s.dialog->SetName("Box");
    UiLogCapture log;
    // An ID holds its type in the upper half and its index in the lower, so this one is reported
    // as [20000][9]. The type has no name to print, hence the number.
    s.dialog->SetCallbackID(20000u << 16 | 9u);
    EXPECT_TRUE(s.dialog->AnalyseIDs());
    EXPECT_TRUE(log.Has("AnalyseID Item[2][Box] --> Dialog with Bad callback ID[20000][9]"));
    log.Clear();
    // The same index 9, now under the dialog's own callback type. The type is known while the
    // callback isn't registered, so a name stands where the number was; only its prefix is
    // compared.
    s.dialog->SetCallbackID(WidgetCallbackKit::IdOf(WidgetCallbackKit::kDialog, 9));
    EXPECT_TRUE(s.dialog->AnalyseIDs());
    EXPECT_TRUE(log.Has("AnalyseID Item[2][Box] --> Dialog with Bad callback ID[IP2CB_"))
        << log.Lines().size();
    log.Clear();
    // Once a callback is registered under that index, the check has nothing to report and returns
    // false.
    s.dialog->SetCallbackID(WidgetCallbackKit::Add(s.w.ui, WidgetCallbackKit::kDialog, 9, &Hear));
    EXPECT_FALSE(s.dialog->AnalyseIDs());
}
