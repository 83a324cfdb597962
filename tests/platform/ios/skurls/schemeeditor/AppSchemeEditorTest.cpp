// The scheme editor as the player reaches it on the shipped bundle: start pressed on the title,
// then host taps: the master menu's local match entry, the set-up's scheme button. The editor
// stands over the front end's background with the shipped schemes listed and each option's
// values in its list; a tap on a turn time of the built-in scheme on show changes neither the
// scheme nor the lobby, and Back returns to the set-up. The frame presented shows the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Skurls/Online/NetSetup.h"
#include "Skurls/Schemes/Scheme.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Schemes/SchemeOptions.h"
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
constexpr int32_t kTurnTimeOption = 10;

// What the editor held on arrival and after the refused pick.
struct EditorRead
{
    bool seen = false;
    int32_t schemeRows = -1, turnTimeRows = -1, fortRows = -1;
    std::string current;
    uint32_t turnTimeBefore = 0, turnTimeAfter = 0;
    int32_t lobbyTurnTimeBefore = -1, lobbyTurnTimeAfter = -1, changedAfter = -1;
    bool backReached = false;
};

class EditorProbe : public ItemTapProbe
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
            Tap(flow, "BTN_EditScheme");
            step = kArrive;
        }
        else if (step == kArrive && name == "SchemeEditor" && shownFor == kSettle)
        {
            ReadArrival(flow);
            hands.Grab();
            step = kPick;
        }
        else if (step == kPick && name == "SchemeEditor" && shownFor >= kSettle + kRest)
        {
            TapRow(flow, "LST_Option253", 1);
            step = kPicked;
        }
        else if (step == kPicked && name == "SchemeEditor" && shownFor >= kSettle + 2 * kRest)
        {
            read.turnTimeAfter = g_CurrentScheme.GetTurnTime();
            read.lobbyTurnTimeAfter = Lobby(kTurnTimeOption);
            read.changedAfter = Lobby(NetSetup::kSchemeChangedOption);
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

private:
    enum Step
    {
        kMenu,
        kSetUp,
        kArrive,
        kPick,
        kPicked,
        kBack,
        kDone
    };

    static int32_t Lobby(int32_t key)
    {
        NetSetup* lobby = NetSetup::GetInstance();
        if (lobby == nullptr)
            return -1;
        lobby->SetOptionTable(1);
        return lobby->GetOption(key);
    }
    void ReadArrival(const cIP2_RFlowSystem* flow)
    {
        read.seen = true;
        const auto entries = [&](const char* name)
        {
            const cIP2_2DList* list = List(flow, name);
            return list != nullptr ? list->GetEntryCount() : -1;
        };
        read.schemeRows = entries("LST_Schemes");
        read.turnTimeRows = entries("LST_Option253");
        read.fortRows = entries("LST_Option707");
        read.current = static_cast<const char*>(g_CurrentScheme.GetDisplayName());
        read.turnTimeBefore = g_CurrentScheme.GetTurnTime();
        read.lobbyTurnTimeBefore = Lobby(kTurnTimeOption);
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

TEST(AppSchemeEditorTest, TheSetUpLeadsToTheEditorWhichListsTheSchemesAndTheOptionsValues)
{
    EditorRun& run = EditorRunOnce();
    ASSERT_EQ(run.result, 0) << run.log;
    EXPECT_EQ(run.probe.tapped,
              std::vector<std::string>({"BTN_LocalMatch", "BTN_EditScheme", "LST_Option253", "BTN_Back"}));
    const EditorRead& r = run.probe.read;
    ASSERT_TRUE(r.seen) << "the editor was never shown";
    EXPECT_EQ(r.current, static_cast<const char*>(SchemeList::GetScheme(0).GetDisplayName()));
    EXPECT_GE(r.schemeRows, 1);
    ASSERT_NE(SchemeOptions::GetTurnTimeMap(), nullptr);
    EXPECT_EQ(r.turnTimeRows, static_cast<int32_t>(SchemeOptions::GetTurnTimeMap()->GetCount()));
    EXPECT_GT(r.turnTimeRows, 1);
    ASSERT_NE(SchemeOptions::GetMap(kMapping_FortExtrasEnabled), nullptr);
    EXPECT_EQ(r.fortRows,
              static_cast<int32_t>(SchemeOptions::GetMap(kMapping_FortExtrasEnabled)->GetCount()));
    EXPECT_TRUE(r.backReached);
    ASSERT_FALSE(run.probe.hands.frames.empty());
    EXPECT_TRUE(ScreenFrameKit::ShowsPanel(run.probe.hands.frames[0], 640.0f, 200.0f));
}

// The scheme on show is built in: its options are read-only, so a pick changes nothing.
TEST(AppSchemeEditorTest, APickOnABuiltInSchemeLeavesTheSchemeAndTheLobby)
{
    EditorRun& run = EditorRunOnce();
    ASSERT_EQ(run.result, 0) << run.log;
    const EditorRead& r = run.probe.read;
    ASSERT_TRUE(r.seen);
    EXPECT_EQ(r.turnTimeAfter, r.turnTimeBefore);
    EXPECT_EQ(r.lobbyTurnTimeAfter, r.lobbyTurnTimeBefore);
    EXPECT_NE(r.changedAfter, 1);
}
