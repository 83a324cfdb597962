// The shipped news screen, reached from the match browser: the list of articles with each one's
// title, date and preview picture, the press that marks every article read, and the way back.
// The file is the text the code below makes; the flow shows it from the shipped data.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BootDataKit.h"
#include "OnlineSceneKit.h"
#include "SceneFileKit.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DMenu.h"
#include "ui/Widgets/cIP2_2DTex.h"

namespace
{
using OnlineScene::AddBoundText;
using OnlineScene::AddFieldButton;
using OnlineScene::AddList;
using OnlineScene::AddPanel;
using OnlineScene::Field;
using OnlineScene::FlowScene;
using SceneFile::Add;
using SceneFile::LinkId;

// The back button in the scene and the flow's link lookup below both use this number, so the scene
// file and the flow data have to agree on it.
constexpr int32_t kBackLink = 42;
constexpr uint32_t kNewsScene = FlowScene(130), kBrowserScene = FlowScene(88), kBackgroundScene = FlowScene(12);

// Builds the scene item by item and returns its text, which the first test holds against the
// shipped file. Changing an item number, position or field here therefore means changing that file
// too.
std::string MadeNewsScene()
{
    SceneFile::Making made("news.json");
    cIP2_2DScene& scene = made.scene;
    AddPanel(scene, "FE.News.Title", 1600.0f, 1100.0f);
    // An article: its preview picture, title and date.
    cIP2_2DP* row = Add(scene, cIP2_2DMenu::kType, 4, "MNU_NewsRow", 0.0f, 0.0f, 1200.0f, 90.0f);
    row->SetInvisible(true);
    // Taken once the row exists, because the picture and both texts name it as their parent.
    const uint32_t rowId = row->GetFullID();
    cIP2_2DP* preview = Add(scene, cIP2_2DTex::kType, 5, "TEX_NewsPreview", -540.0f, 0.0f, 80.0f, 80.0f, rowId);
    // The picture's binding is set by hand, while the two texts pass their field numbers to
    // AddBoundText.
    preview->GetBinding().m_FieldID = Field(458);
    preview->GetBinding().m_DataParentID = rowId;
    AddBoundText(scene, 6, "TXT_NewsTitle", -120.0f, 0.0f, 700.0f, 452, rowId);
    AddBoundText(scene, 7, "TXT_NewsDate", 430.0f, 0.0f, 240.0f, 459, rowId);
    AddList(scene, 8, "LT_News", 0.0f, 60.0f, 1200.0f, 720.0f, 453, row);
    // This button acts through field 651 and is given no link; the back button is the reverse,
    // with field 0 and link 42.
    AddFieldButton(scene, 9, "BTN_MarkRead", -300.0f, -440.0f, "FE.News.MarkRead", 651);
    AddFieldButton(scene, 10, "BTN_Back", 300.0f, -440.0f, "FE.Browser.Back", 0, kBackLink);
    return SceneFile::Text(scene);
}

// Adds nothing to its base but a suite name of its own: GoogleTest does not allow TEST and TEST_F
// to share one suite.
class ShippedNewsFlow : public ShippedScreensFlow
{
};
} // namespace

TEST(NewsSceneData, TheSceneShipsAsMade)
{
    EXPECT_TRUE(BootData::ShipsAsMade("uidata/menus/news.json", MadeNewsScene()));
}

TEST_F(ShippedNewsFlow, TheScreenIsAFlowSceneLeadingBackToTheBrowser)
{
    cIP2_RFlowScene* screen = Scene(kNewsScene);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetName(), "News");
    EXPECT_EQ(screen->m_MenuFilename, "menus/news.json");
    EXPECT_EQ(screen->m_GlobalCallbackID, 0u);
    EXPECT_EQ(screen->m_BGSceneID, kBackgroundScene);
    uint32_t to = 0;
    // Asserted, so that a missing link ends the test here and the target is compared only when one
    // was found.
    ASSERT_TRUE(screen->FindLinkByXID(LinkId(kBackLink), &to));
    EXPECT_EQ(to, kBrowserScene);
}

TEST_F(ShippedNewsFlow, TheItemsAreBoundToListedFields)
{
    OnlineScene::ExpectBoundToListedFields("menus/news.json", {{"LT_News", 453},
                                                              {"TXT_NewsTitle", 452},
                                                              {"TXT_NewsDate", 459},
                                                              {"TEX_NewsPreview", 458},
                                                              {"BTN_MarkRead", 651},
                                                              {"BTN_Back", 0}});
}

TEST(NewsSceneData, EveryTextTheScreenNamesIsWritten)
{
    const std::set<std::string> ids = BootData::GuiTextIds();
    // The last id is not used in this scene: it labels the browser's button that leads here.
    for (const char* id : {"FE.News.Title", "FE.News.MarkRead", "FE.Browser.Back", "FE.Browser.News"})
        EXPECT_EQ(ids.count(id), 1u) << id;
}

TEST_F(ShippedNewsFlow, ItsBackButtonLeadsToTheBrowser)
{
    Show(130, "News", 30);
    cIP2_2DP* back = flow.GetCurrentScene2D()->GetItemByName("BTN_Back");
    ASSERT_NE(back, nullptr);
    // A full click is a press followed by its release, so both are sent before the flow runs on.
    back->OnPress();
    back->OnRelease();
    EXPECT_TRUE(RunTo("MatchBrowser", 60));
}
