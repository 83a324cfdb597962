// The shared text-entry dialog every naming screen opens: a panel with the request's title and
// body, the box the name is typed in, and its OK and Cancel buttons, each item bound to the
// dialog's field. The file is the text the code below makes. The flow shows the dialog while a
// screen's request is raised (the flow's text-entry exception leads to it) and shows the request's
// texts on it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BootDataKit.h"
#include "SceneFileKit.h"
#include "ShippedFlowKit.h"
#include "Skurls/DataFields/TeamNameKeyboard.h"
#include "Skurls/DataFields/TextEntryFields.h"
#include "Skurls/Screens/ScreenCallbacks.h"
#include "ui/Flow/cIP2_RFlowException.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DMenu.h"
#include "ui/Widgets/cIP2_2DPoly.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
constexpr uint32_t kDialogScene = 10001u << 16 | 120u;
// The flow's exception that answers while a text entry is requested.
constexpr uint32_t kTextEntryException = 11006u << 16 | 259u;
// The activator that answers the request's check on the entered text.
constexpr uint32_t kCheckActivator = 11005u << 16 | 130u;
const float kPanel[4] = {0.12f, 0.12f, 0.2f, 0.95f};

constexpr uint32_t Field(uint32_t index)
{
    return 12002u << 16 | index;
}

cIP2_2DP* Bound(cIP2_2DP* item, uint32_t field)
{
    item->GetBinding().m_FieldID = Field(field);
    return item;
}

std::string MadeTextEntryScene()
{
    SceneFile::Making made("textentry.json");
    cIP2_2DScene& scene = made.scene;
    cIP2_2DP* panel = SceneFile::Add(scene, cIP2_2DPoly::kType, 2, "MNU_Dialog", 0.0f, 0.0f, 900.0f, 480.0f);
    panel->SetColour(kPanel);
    auto* title = static_cast<cIP2_2DTxt*>(SceneFile::Add(scene, cIP2_2DTxt::kType, 3, "TXT_Title", 0.0f, 170.0f, 800.0f, 60.0f));
    title->SetText(" ", 0);
    Bound(title, 721);
    auto* body = static_cast<cIP2_2DTxt*>(SceneFile::Add(scene, cIP2_2DTxt::kType, 4, "TXT_Body", 0.0f, 95.0f, 800.0f, 50.0f));
    body->SetText(" ", 0);
    // A dialog over another screen is not the screen whose items are pulled each frame: the body
    // pulls itself, so that the check's reason shows as the text is typed.
    Bound(body, 722)->GetBinding().m_AutoDirty = 1;
    cIP2_2DP* box = Bound(SceneFile::Add(scene, cIP2_2DTextEntry::kType, 5, "ENT_Text", 0.0f, 0.0f, 520.0f, 60.0f), 723);
    box->SetFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable, true);
    // An accepted action marks its button to go back: the dialog leaves to the screen that asked.
    // OK stands in a menu that the request's check shows only while the typed text may be taken;
    // the check also puts its reason in the body.
    auto* confirm = static_cast<cIP2_2DMenu*>(SceneFile::Add(scene, cIP2_2DMenu::kType, 6, "MNU_Ok", 0.0f, 0.0f, 900.0f, 480.0f));
    confirm->SetActivatorID(kCheckActivator);
    cIP2_2DP* ok = Bound(SceneFile::AddButton(scene, 7, "BTN_Ok", -170.0f, -150.0f, TextEntryRequest::kOkText, 0), 726);
    ok->SetParent(confirm);
    Bound(SceneFile::AddButton(scene, 8, "BTN_Cancel", 170.0f, -150.0f, TextEntryRequest::kCancelText, 0), 725);
    return SceneFile::Text(scene);
}

const char* TextOf(const cIP2_2DP* item)
{
    return item != nullptr && item->GetDataText() != nullptr ? item->GetDataText() : "";
}

// The shipped flow with the flow's exceptions and the dialog's fields.
class TextEntryDialogFlow : public ShippedFlowKit
{
protected:
    TextEntryDialogFlow() : ShippedFlowKit({&RegisterTextEntryFields}) {}
    std::vector<cIP2_RegisterFunc> Registrars() const override { return {&RegisterFlowExceptions, &RegisterActivators}; }
    // The request let go, and one frame for the exception to see it go (it keeps the last mark).
    void TearDown() override
    {
        TextEntryFields::GetRequest().Clear();
        Frames(1);
    }
    // The dialog when it is the system menu on show; null otherwise.
    const cIP2_2DScene* ShownDialog() const
    {
        const cIP2_2DScene* scene = flow.GetCurrentSystemScene2D();
        const cIP2_RFlowBase* item = scene != nullptr ? scene->GetFlowScene() : nullptr;
        return item != nullptr && item->GetID() == kDialogScene ? scene : nullptr;
    }
    // The request raised with the initial text, and the frames until the dialog is up (null when
    // it never comes).
    const cIP2_2DScene* RaiseWith(const char* initialText)
    {
        TextEntryRequest& request = TextEntryFields::GetRequest();
        request.InitialText = initialText;
        request.Requested = 1;
        const cIP2_2DScene* scene = nullptr;
        for (int frame = 0; frame < 60 && scene == nullptr; ++frame)
        {
            Frames(1);
            scene = ShownDialog();
        }
        return scene;
    }
};
} // namespace

TEST(TextEntryDialogSceneData, TheSceneShipsAsMadeAndItsTextsAreWritten)
{
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/textentry.json", MadeTextEntryScene()));
    const std::set<std::string> ids = BootData::GuiTextIds();
    for (const char* id : {TextEntryRequest::kOkText, TextEntryRequest::kCancelText, "FE.SkurlNames.Title",
                           "FE.TeamName.Title", "FE.SchemeName.Title"})
        EXPECT_EQ(ids.count(id), 1u) << id;
}

TEST_F(TextEntryDialogFlow, TheExceptionLeadsToTheDialogWhoseItemsAreBound)
{
    const cIP2_RFlowException* found = nullptr;
    for (const cIP2_RFlowException* exception : flow.GetExceptions())
        if (exception->m_GlobalExceptionCallbackID == kTextEntryException)
            found = exception;
    ASSERT_NE(found, nullptr);
    cIP2_RFlowScene* dialog = found->GetTargetScene();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetID(), kDialogScene);
    cIP2_RFlowScene copy;
    copy.m_MenuFilename = dialog->m_MenuFilename;
    ASSERT_TRUE(copy.Load());
    const struct
    {
        const char* name;
        uint32_t field;
    } items[] = {{"TXT_Title", 721}, {"TXT_Body", 722}, {"ENT_Text", 723}, {"BTN_Cancel", 725}, {"BTN_Ok", 726}};
    for (const auto& item : items)
    {
        const cIP2_2DP* shown = copy.GetScene()->GetItemByName(item.name);
        ASSERT_NE(shown, nullptr) << item.name;
        EXPECT_EQ(shown->GetBinding().m_FieldID, Field(item.field)) << item.name;
    }
    EXPECT_NE(dynamic_cast<const cIP2_2DTextEntry*>(copy.GetScene()->GetItemByName("ENT_Text")), nullptr);
}

// A raised request brings the dialog up over whatever is shown, with the request's texts; it
// stays down while nothing is requested.
TEST_F(TextEntryDialogFlow, ARaisedRequestShowsTheDialogWithItsTexts)
{
    Frames(5);
    EXPECT_EQ(ShownDialog(), nullptr) << "nothing requested";
    TextEntryRequest& request = TextEntryFields::GetRequest();
    request.Install("FE.SkurlNames.Title", nullptr, nullptr, nullptr);
    // A system menu, shown over the screen that asked.
    const cIP2_2DScene* scene = RaiseWith("Bob");
    ASSERT_NE(scene, nullptr);
    Frames(5);
    EXPECT_STREQ(TextOf(scene->GetItemByName("ENT_Text")), "Bob");
    EXPECT_EQ(std::string(static_cast<const char*>(request.EnteredText)), "Bob") << "the box starts from it";
}

// OK stands only while the request's check takes what is typed, and the body then says why not:
// a refused name is never offered to the confirm action.
TEST_F(TextEntryDialogFlow, OkStandsOnlyForATextTheCheckTakes)
{
    TextEntryRequest& request = TextEntryFields::GetRequest();
    TeamNameKeyboard::InstallSkurlName();
    const cIP2_2DScene* scene = RaiseWith("Bob");
    ASSERT_NE(scene, nullptr);
    const cIP2_2DP* ok = scene->GetItemByName("BTN_Ok");
    const auto* body = dynamic_cast<const cIP2_2DTxt*>(scene->GetItemByName("TXT_Body"));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(body, nullptr);
    const struct
    {
        const char* typed;
        bool offered;
        const char* body;
    } cases[] = {{"Bob", true, ""},
                 {"", false, TeamNameKeyboard::kInvalidSkurlBody},
                 {"Zed", true, TeamNameKeyboard::kInvalidSkurlBody}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        request.EnteredText = c.typed;
        Frames(3);
        EXPECT_EQ(ok->IsShown(), c.offered);
        EXPECT_STREQ(static_cast<const char*>(request.Body), c.body) << "a taken text leaves the body as it was";
        EXPECT_STREQ(body->GetLocaliseToken(), c.body) << "the dialog shows it";
    }
}
