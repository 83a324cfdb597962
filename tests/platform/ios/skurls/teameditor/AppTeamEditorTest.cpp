// The team editor as the player reaches it on the shipped bundle: start pressed on the title,
// then host taps: the master menu's local match entry, the set-up's team button, a hat and a fort
// of the editor's lists, its save and its way back. The editor stands over the front end's
// background with the teams, hats and forts listed; the picks reach the stored team through the
// save. The frame presented shows the panel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Skurls/Catalogue/FortsMan.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "host/DisplayLink.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TapProbeKit.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DList.h"

namespace
{
constexpr int kFrameLimit = 2400;
constexpr uint32_t kSettle = 40;
constexpr uint32_t kRest = 20;
constexpr int32_t kPickedRow = 1;

struct EditorRead
{
    bool seen = false;
    int32_t teamRows = -1, hatRows = -1, fortRows = -1;
    std::string edited, playingBefore, playingAfter;
    std::string hatBefore, hatAfterPick, storedHat;
    uint32_t fortBefore = 0xFFFFFFFFu;
    uint32_t fortAfterPick = 0xFFFFFFFFu, storedFort = 0xFFFFFFFFu;
    bool backReached = false;
};

class EditorProbe : public TapProbe
{
public:
    void OnScreenFrame(const cIP2_RFlowSystem* flow, const std::string& name, uint32_t shownFor) override
    {
        if (shownFor < kSettle)
            return;
        if (step == kMenu && name == "MasterMenu")
        {
            Tap(flow, "BTN_LocalMatch");
            step = kSetUp;
        }
        else if (step == kSetUp && name == "LocalSetUp")
        {
            Tap(flow, "BTN_EditTeams");
            step = kArrive;
        }
        else if (step == kArrive && name == "TeamEditor" && shownFor == kSettle)
        {
            ReadArrival(flow);
            hands.Grab();
            TapRow(flow, "LST_Hats", kPickedRow);
            step = kFort;
        }
        else if (step == kFort && name == "TeamEditor" && shownFor >= kSettle + kRest)
        {
            TapRow(flow, "LST_Forts", kPickedRow);
            step = kSave;
        }
        else if (step == kSave && name == "TeamEditor" && shownFor >= kSettle + 2 * kRest)
        {
            if (const NUI_Cache* cache = NUI_Cache::GetInstance())
            {
                read.hatAfterPick = static_cast<const char*>(cache->EditedTeam.GetCosmeticKey(UserTeam::kHeadAttachment));
                read.fortAfterPick = cache->EditedTeam.GetFortIndex();
            }
            Tap(flow, "BTN_Save");
            step = kSaved;
        }
        else if (step == kSaved && name == "TeamEditor" && shownFor >= kSettle + 3 * kRest)
        {
            const UserTeamMan* teams = UserTeamMan::GetInstance();
            const UserTeam* stored = teams != nullptr ? teams->FindTeam(UserMan::GetPrimaryUser(), read.edited.c_str())
                                                      : nullptr;
            if (stored != nullptr)
            {
                read.storedHat = static_cast<const char*>(stored->GetCosmeticKey(UserTeam::kHeadAttachment));
                read.storedFort = stored->GetFortIndex();
            }
            read.playingAfter = Playing();
            Tap(flow, "BTN_Back");
            step = kBack;
        }
        else if (step == kBack && name == "LocalSetUp" && shownFor == kSettle)
        {
            read.backReached = true;
            step = kDone;
            host::DisplayLink::Main().Stop();
        }
    }

    EditorRead read;
    std::vector<std::string> tapped;

private:
    enum Step
    {
        kMenu,
        kSetUp,
        kArrive,
        kFort,
        kSave,
        kSaved,
        kBack,
        kDone
    };

    void Tap(const cIP2_RFlowSystem* flow, const char* item)
    {
        if (hands.Tap(flow, item))
            tapped.push_back(item);
    }
    static cIP2_2DList* List(const cIP2_RFlowSystem* flow, const char* name)
    {
        const cIP2_2DScene* scene = flow->GetCurrentScene2D();
        return scene != nullptr ? dynamic_cast<cIP2_2DList*>(scene->GetItemByName(name)) : nullptr;
    }
    void TapRow(const cIP2_RFlowSystem* flow, const char* name, int32_t row)
    {
        cIP2_2DList* list = List(flow, name);
        if (list == nullptr || list->GetRowItem(row) == nullptr)
            return;
        const float y =
            list->GetY() + list->GetHeight() / 2.0f - float(list->GetRowHeight()) * (float(row) + 0.5f);
        if (hands.TapAt(list->GetX(), y))
            tapped.push_back(name);
    }
    static std::string Playing()
    {
        const UserTeamMan* teams = UserTeamMan::GetInstance();
        const UserTeam* selected = teams != nullptr ? teams->GetSelectedTeam(UserMan::GetPrimaryUser()) : nullptr;
        return selected != nullptr ? static_cast<const char*>(selected->GetDisplayTeamName()) : "";
    }
    void ReadArrival(const cIP2_RFlowSystem* flow)
    {
        read.seen = true;
        const auto entries = [&](const char* name)
        {
            const cIP2_2DList* list = List(flow, name);
            return list != nullptr ? list->GetEntryCount() : -1;
        };
        read.teamRows = entries("LST_Teams");
        read.hatRows = entries("LST_Hats");
        read.fortRows = entries("LST_Forts");
        if (const NUI_Cache* cache = NUI_Cache::GetInstance())
        {
            read.edited = static_cast<const char*>(cache->EditedTeam.GetDisplayTeamName());
            read.hatBefore = static_cast<const char*>(cache->EditedTeam.GetCosmeticKey(UserTeam::kHeadAttachment));
            read.fortBefore = cache->EditedTeam.GetFortIndex();
        }
        read.playingBefore = Playing();
    }

    Step step = kMenu;
};

struct EditorRun : ProgramRunKit::StagedRun
{
    EditorProbe probe;
    std::vector<std::string> uiLog;
};

EditorRun& EditorRunOnce()
{
    return SteppedClockKit::RunOnceOnShippedBundleLogged<EditorRun>(kFrameLimit);
}

} // namespace

TEST(AppTeamEditorTest, TheSetUpLeadsToTheEditorWhichListsTheTeamsHatsAndForts)
{
    EditorRun& run = EditorRunOnce();
    ASSERT_EQ(run.result, 0) << run.log;
    EXPECT_EQ(run.probe.tapped, std::vector<std::string>({"BTN_LocalMatch", "BTN_EditTeams", "LST_Hats", "LST_Forts",
                                                          "BTN_Save", "BTN_Back"}));
    const EditorRead& r = run.probe.read;
    ASSERT_TRUE(r.seen) << "the editor was never shown";
    EXPECT_GE(r.teamRows, 1);
    EXPECT_GT(r.hatRows, kPickedRow);
    ASSERT_NE(FortsMan::GetInstance(), nullptr);
    EXPECT_EQ(r.fortRows, static_cast<int32_t>(FortsMan::GetInstance()->GetFortCount()));
    EXPECT_FALSE(r.edited.empty());
    EXPECT_TRUE(r.backReached);
    ASSERT_FALSE(run.probe.hands.frames.empty());
    EXPECT_TRUE(ScreenFrameKit::ShowsPanel(run.probe.hands.frames[0], 0.0f, -280.0f));
}

// The picks change the edited team; the save stores them in the listed team, and drawing the
// lists in between leaves the team that plays as it was.
TEST(AppTeamEditorTest, ThePickedHatAndFortReachTheStoredTeamThroughTheSave)
{
    EditorRun& run = EditorRunOnce();
    ASSERT_EQ(run.result, 0) << run.log;
    const EditorRead& r = run.probe.read;
    ASSERT_TRUE(r.seen);
    EXPECT_TRUE(r.hatAfterPick != r.hatBefore || r.fortAfterPick != r.fortBefore)
        << "hat " << r.hatBefore << " fort " << r.fortBefore;
    ASSERT_NE(FortsMan::GetInstance(), nullptr);
    EXPECT_LT(r.fortAfterPick, FortsMan::GetInstance()->GetFortCount());
    EXPECT_EQ(r.storedHat, r.hatAfterPick);
    EXPECT_EQ(r.storedFort, r.fortAfterPick);
    EXPECT_EQ(r.playingAfter, r.playingBefore);
}
