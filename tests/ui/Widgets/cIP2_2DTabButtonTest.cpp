// The tab button: selection within its group (pages shown and hidden, other groups left
// alone), its four states, the click that selects, the pages it names and its keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <json/value.h>
#include <rapidjson/document.h>

#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/UiLogCapture.h"
#include "ui/Widgets/ButtonTestKit.h"
#include "ui/Widgets/cIP2_2DTabButton.h"

namespace
{
using Tab = cIP2_2DTabButton;
constexpr uint16_t kPage = cIP2_2DP::kType_Menu;
// A type whose items are not menus, used to offer a tab a page it has to refuse.
constexpr uint16_t kPlain = 7030;

// What makes it acceptable as a tab's page is that IsMenu answers true; the plain item made below
// does not override it.
class Page : public cIP2_2DP
{
public:
    uint16_t GetType() const override { return kPage; }
    bool IsMenu() const override { return true; }
};
cIP2_2DP* MakePage()
{
    return new Page();
}
cIP2_2DP* MakePlain()
{
    return new cIP2_2DP();
}

struct TabScene
{
    TabScene()
    {
        w.ui.RegisterItemCreator(kPage, &MakePage);
        w.ui.RegisterItemCreator(kPlain, &MakePlain);
        // The two focused states have scales of their own, 1.1 and 1.2, so a test can tell from
        // the target scale which state's style was applied.
        w.AddStyle(Tab::kType, "Tab",
                   {{"NotSelected", 1.0f},
                    {"Selected", 1.0f},
                    {"FocusedNotSelected", 1.1f},
                    {"FocusedSelected", 1.2f}});
        scene.Initialise(0);
        // The scene on screen: its items may take the focus.
        scene.SetFlowScene(&shown);
        flow.SetCurrentScene(&shown);
    }
    // The focus is held globally, so it is cleared before the scene's items go.
    ~TabScene() { cIP2_FocusSystem::SetGlobalFocus(nullptr); }
    cIP2_2DP* AddPage(uint32_t index) { return scene.CreateItem(kPage, index, 0); }
    // A null page gives menu identifier 0. The page must already be in the scene here, since its
    // full identifier is read at once.
    Tab* AddTab(uint32_t index, uint32_t group, const cIP2_2DP* page)
    {
        auto* tab = static_cast<Tab*>(scene.CreateItem(Tab::kType, index, 0));
        tab->SetTabButtonGroup(group);
        tab->SetTabMenuID(page != nullptr ? page->GetFullID() : 0u);
        tab->SetStyle("Tab");
        return tab;
    }
    // The focus system learns the tab groups.
    void Collect() { scene.GetFocusSystem().Refresh(scene.GetRoot(), false); }

    ButtonTestKit::World w;
    cIP2_RFlowSystem flow;
    cIP2_RFlowBase shown;
    cIP2_2DScene scene;
};

// A failed ASSERT leaves only this helper, not the test that called it, so the caller's own checks
// still run.
void Read(Tab& tab, const char* json)
{
    rapidjson::Document document;
    document.Parse(json);
    ASSERT_FALSE(document.HasParseError());
    ASSERT_TRUE(tab.SerialiseIn(document));
}
} // namespace

TEST(cIP2_2DTabButtonTest, SelectingAThenBLeavesBSelectedWithItsPageAndAnotherGroupUntouched)
{
    TabScene s;
    cIP2_2DP* pageA = s.AddPage(2);
    cIP2_2DP* pageB = s.AddPage(3);
    cIP2_2DP* pageC = s.AddPage(4);
    Tab* a = s.AddTab(10, 1, pageA);
    Tab* b = s.AddTab(11, 1, pageB);
    Tab* c = s.AddTab(12, 2, pageC);
    s.Collect();
    // Group 2 is given its selection first, so that the later changes in group 1 have something
    // they could wrongly clear.
    c->Select();
    ASSERT_TRUE(c->IsSelected());

    a->Select();
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(pageA->IsActive());
    EXPECT_FALSE(pageB->IsActive()) << "the group's other page is hidden";
    b->Select();
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(pageB->IsActive());
    EXPECT_FALSE(pageA->IsActive());
    // Select takes the focus as well, hence the focused state for b, while a loses both selection
    // and focus and falls back to the plain one.
    EXPECT_EQ(b->GetState(), Tab::kState_FocusedSelected);
    EXPECT_TRUE(b->HasFocus());
    EXPECT_EQ(a->GetState(), Tab::kState_NotSelected);
    EXPECT_TRUE(c->IsSelected()) << "group 2 is another bar";
    EXPECT_TRUE(pageC->IsActive());
}

TEST(cIP2_2DTabButtonTest, ASimulatedReleaseThroughTheItemBaseSelectsTheTab)
{
    TabScene s;
    cIP2_2DP* pageA = s.AddPage(2);
    cIP2_2DP* pageB = s.AddPage(3);
    Tab* a = s.AddTab(10, 1, pageA);
    Tab* b = s.AddTab(11, 1, pageB);
    s.Collect();
    a->Select();
    // The call goes through a base reference, so it takes the path on which the item base turns a
    // simulated click into the tab's own handling.
    cIP2_2DP& item = *b;
    // The flag marks the press; an argument of 0 is the release, and that is what selects.
    EXPECT_TRUE(item.Click(cIP2_2DP::kClick_Press));
    EXPECT_FALSE(b->IsSelected()) << "the press selects nothing";
    EXPECT_TRUE(item.Click(0));
    EXPECT_TRUE(b->IsSelected());
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(pageB->IsActive());
    EXPECT_FALSE(pageA->IsActive());
}

TEST(cIP2_2DTabButtonTest, ATabThatLosesTheFocusWhenClickedEndsSelectedAndUnfocused)
{
    for (const bool lose : {false, true})
    {
        SCOPED_TRACE(lose ? "loses the focus" : "keeps the focus");
        TabScene s;
        Tab* tab = s.AddTab(10, 1, s.AddPage(2));
        tab->SetLoseFocusWhenClicked(lose);
        s.Collect();
        EXPECT_TRUE(tab->OnClick(0));
        EXPECT_TRUE(tab->IsSelected());
        // Both runs end selected. What differs is whether the tab still has the focus, and the
        // state follows from the two together.
        EXPECT_EQ(tab->GetState(), lose ? Tab::kState_Selected : Tab::kState_FocusedSelected);
        EXPECT_EQ(tab->HasFocus(), !lose);
    }
}

TEST(cIP2_2DTabButtonTest, ReleasedAwayAFocusedTabLooksSelectedButIsNotAndAClickMarksThePress)
{
    TabScene s;
    Tab* tab = s.AddTab(10, 1, s.AddPage(2));
    s.Collect();
    // The style is marked dirty, then the tab is placed and drawn, so that its style is in effect
    // before the target scales are compared.
    tab->SetFlag(cIP2_2DP::kDirty_Style);
    ButtonTestKit::World::Place(*tab);
    tab->Render();
    ASSERT_TRUE(tab->SetFocus(0));
    EXPECT_EQ(tab->GetState(), Tab::kState_FocusedNotSelected);
    EXPECT_EQ(tab->GetTargetScale(), 1.1f);

    std::vector<cIP2_Drawn> played;
    // The recorder is a static pointer to this local vector, so it has to be taken back before the
    // vector goes out of scope.
    cIP2_2DP::SetRecorder(&played);
    // In this mode the release gives the tab the selected look and the click record, but does not
    // select it or mark it as pressed. The state and IsSelected may therefore disagree.
    s.w.ui.m_ClickMode = 1;
    EXPECT_TRUE(tab->OnClick(cIP2_2DP::kClick_Press));
    EXPECT_EQ(tab->GetState(), Tab::kState_FocusedNotSelected) << "a press changes nothing";
    EXPECT_TRUE(tab->OnClick(0));
    cIP2_2DP::SetRecorder(nullptr);
    EXPECT_EQ(tab->GetState(), Tab::kState_FocusedSelected);
    EXPECT_EQ(tab->GetTargetScale(), 1.2f);
    EXPECT_FALSE(tab->IsSelected());
    EXPECT_FALSE(tab->TakePressed());
    // The press and the release together leave a single record.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].text, "Click");

    // Back in mode 0 the same release selects, sends the data and sets the pressed mark.
    // TakePressed clears that mark as it reads it, so the second call gives false.
    s.w.ui.m_ClickMode = 0;
    tab->OnClick(0);
    EXPECT_TRUE(tab->IsSelected());
    EXPECT_TRUE(tab->IsDataSent());
    EXPECT_TRUE(tab->TakePressed());
    EXPECT_FALSE(tab->TakePressed()) << "taken";
}

TEST(cIP2_2DTabButtonTest, ThePageMustBeAMenuOfTheSceneAndFollowsAReplacedID)
{
    TabScene s;
    cIP2_2DP* page = s.AddPage(2);
    cIP2_2DP* plain = s.scene.CreateItem(kPlain, 3, 0);
    Tab* tab = s.AddTab(10, 1, page);
    tab->SetName("Tab");
    UiLogCapture log;
    // AnalyseIDs answers true when it finds a problem: false for the menu page, true with a log
    // line naming the key for the plain item.
    EXPECT_FALSE(tab->AnalyseIDs());
    tab->SetTabMenuID(plain->GetFullID());
    EXPECT_TRUE(tab->AnalyseIDs());
    EXPECT_TRUE(log.Has("TabMenuID"));

    // The tab's reference is rewritten from the old identifier to the new one, which makes its
    // page a menu again.
    tab->ReplaceID(plain->GetFullID(), page->GetFullID(), true);
    EXPECT_EQ(tab->GetTabMenuID(), page->GetFullID());
    s.Collect();
    // An unsuitable page does not stop the selection; the tab is selected and simply has no page
    // to show.
    tab->SetTabMenuID(plain->GetFullID());
    tab->Select();
    EXPECT_TRUE(tab->IsSelected()) << "selected, though nothing is shown";
}

TEST(cIP2_2DTabButtonTest, KeysReadAndWrittenBack)
{
    ButtonTestKit::World w;
    Tab tab;
    EXPECT_EQ(tab.GetTitle(), "Button");
    // In the raw string the doubled backslash is a JSON escape, so the title read is A, a
    // backslash, n and B, not a line break. The menu identifier 458754 is 7 * 65536 + 2: type 7 in
    // the upper half, index 2 in the lower.
    Read(tab,
         R"({"TabButton": {"m_Title": "A\\nB", "m_FontID": 7, "m_TabButtonGroup": 3, "m_TabMenuID": 458754,
                  "m_bFirstTab": true, "m_bUsesShoulderButtons": 1, "m_bLoseFocusWhenClicked": true}})");
    EXPECT_EQ(tab.GetTitle(), "A\\nB");
    EXPECT_EQ(tab.GetFontID(), w.font.GetFull());
    EXPECT_EQ(tab.GetTabButtonGroup(), 3u);
    EXPECT_EQ(tab.GetTabMenuID(), 458754u);
    EXPECT_TRUE(tab.IsFirstTab());
    // The file holds the number 1 here, and a number is not taken for true.
    EXPECT_FALSE(tab.UsesShoulderButtons()) << "only the literal true";
    EXPECT_TRUE(tab.LosesFocusWhenClicked());
    // Reading marks the style as dirty, so that the next draw applies what was read.
    EXPECT_NE(tab.GetDirty() & cIP2_2DP::kDirty_Style, 0u);

    Json::Value record;
    ASSERT_TRUE(tab.SerialiseOut(record));
    EXPECT_EQ(record["TabButton"]["m_TabMenuID"].asUInt(), 458754u);
    EXPECT_EQ(record["TabButton"]["m_TabButtonGroup"].asUInt(), 3u);
    EXPECT_TRUE(record["TabButton"]["m_bFirstTab"].asBool());
    // This text is a request to leave the title as it is, not a title.
    tab.SetText("-no", 0);
    EXPECT_EQ(tab.GetTitle(), "A\\nB");
    tab.SetTitle("C\\nD", false);
    EXPECT_EQ(tab.GetTitle(), "C\\nD") << "no line-break conversion";
}
