// The scheme editor as the player reaches it on the shipped bundle: start pressed on the title,
// then host taps: the master menu's local match entry, the set-up's scheme button. The editor
// stands over the front end's background with the shipped schemes listed and each option's
// values in its drop-down; a tap on a turn time of the built-in scheme on show changes neither
// the scheme nor the lobby, and Back returns to the set-up. The frame presented shows the panel.
// A second program start names the scheme on the host's keyboard (the name entry's tap opens the
// keyboard, "Ours" is typed, return pressed): the built-in scheme is saved as the user's "Ours",
// which the lobby then shows; a tap opens its turn times and a tap on another one picks it, a tap
// on a line below opens that option's values, and the editor's save stores the pick; a third
// start finds "Ours" with that turn time in the main file the second wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Schemes/Scheme.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Schemes/SchemeOptions.h"
#include "host/DisplayLink.h"
#include "platform/ios/skurls/NamingRunKit.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TapProbeKit.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DDropDown.h"
#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
constexpr int kFrameLimit = 2400;
constexpr uint32_t kSettle = 40;
constexpr uint32_t kRest = 20;
constexpr int32_t kTurnTimeOption = 10;

// The lobby's offline option table, where a local match's options stand.
int32_t LobbyOption(int32_t key)
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (lobby == nullptr)
        return -1;
    lobby->SetOptionTable(1);
    return lobby->GetOption(key);
}

// The row of a turn time among the turn-time list's values; -1 when it has none.
int32_t TurnTimeIndex(uint32_t value)
{
    const auto* map = SchemeOptions::GetTurnTimeMap();
    for (int32_t i = 0; map != nullptr && i < static_cast<int32_t>(map->GetCount()); ++i)
        if (SchemeOptions::GetValueAt(kMapping_TurnTime, i) == value)
            return i;
    return -1;
}

// The height of an option's line and of each of its values' rows, and how many values show open.
constexpr float kLineHeight = 26.0f;
constexpr int32_t kShownValues = 5;

// What the editor held on arrival and after the refused pick.
struct EditorRead
{
    bool seen = false;
    int32_t schemeRows = -1, turnTimeRows = -1, fortRows = -1;
    std::string current;
    // What the turn times' folded line shows.
    std::string turnTimeLine;
    uint32_t turnTimeBefore = 0, turnTimeAfter = 0;
    int32_t lobbyTurnTimeBefore = -1, lobbyTurnTimeAfter = -1, changedAfter = -1;
    bool backReached = false;
};

// The editor's items reached by the probe's finger: the turn times' drop-down.
class EditorHands : public ItemTapProbe
{
protected:
    static cIP2_2DDropDown* TurnTimes(const cIP2_RFlowSystem* flow)
    {
        return dynamic_cast<cIP2_2DDropDown*>(List(flow, "LST_Option253"));
    }
    // What the turn times' folded line shows.
    static std::string TurnTimeLine(const cIP2_RFlowSystem* flow)
    {
        if (cIP2_2DDropDown* values = TurnTimes(flow))
            if (cIP2_2DP* line = values->GetCurrentClone())
                if (const auto* text = dynamic_cast<const cIP2_2DTxt*>(line->GetFirstChild()))
                    return text->GetText();
        return {};
    }
    // The name of the option whose values are open; empty for none.
    static std::string OpenValues(const cIP2_RFlowSystem* flow)
    {
        const cIP2_2DScene* scene = flow != nullptr ? flow->GetCurrentScene2D() : nullptr;
        const auto* open = scene != nullptr ? dynamic_cast<const cIP2_2DDropDown*>(scene->GetOpenDropDown()) : nullptr;
        return open != nullptr && open->IsOpen() ? open->GetName() : "";
    }
    // A tap on an option's line (row -1) or on a row of its open values (counted from the first
    // shown below the line).
    void TapValues(const cIP2_RFlowSystem* flow, const char* option, int32_t row)
    {
        const auto* values = dynamic_cast<const cIP2_2DDropDown*>(List(flow, option));
        if (values == nullptr)
            return;
        const float line = values->GetY() + values->GetHeight() / 2.0f - kLineHeight / 2.0f;
        const float y = line - kLineHeight * static_cast<float>(row + 1);
        if (hands.TapAt(values->GetX(), y))
            tapped.push_back(row < 0 ? option : std::string(option) + " row");
    }
    void TapTurnTimes(const cIP2_RFlowSystem* flow, int32_t row) { TapValues(flow, "LST_Option253", row); }
};

class EditorProbe : public EditorHands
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
            TapTurnTimes(flow, -1);
            step = kOpen;
        }
        else if (step == kOpen && name == "SchemeEditor" && shownFor >= kSettle + 2 * kRest)
        {
            TapTurnTimes(flow, 1);
            step = kPicked;
        }
        else if (step == kPicked && name == "SchemeEditor" && shownFor >= kSettle + 3 * kRest)
        {
            read.turnTimeAfter = g_CurrentScheme.GetTurnTime();
            read.lobbyTurnTimeAfter = LobbyOption(kTurnTimeOption);
            read.changedAfter = LobbyOption(NetSetup::kSchemeChangedOption);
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
        kOpen,
        kPicked,
        kBack,
        kDone
    };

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
        read.turnTimeLine = TurnTimeLine(flow);
        read.lobbyTurnTimeBefore = LobbyOption(kTurnTimeOption);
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

constexpr const char* kOurs = "Ours";

using NamingRunKit::ReadDisk;

// "Ours" as the scheme list holds it: whether it is there, a user scheme, and its turn time.
struct OursHeld
{
    bool found = false, user = false;
    uint32_t turnTime = 0;
};

OursHeld HeldOurs()
{
    const int32_t index = SchemeList::FindScheme(kOurs);
    if (index < 0)
        return {};
    return {true, SchemeList::IsUserScheme(static_cast<uint32_t>(index)),
            SchemeList::GetScheme(static_cast<uint32_t>(index)).GetTurnTime()};
}

std::string CurrentName()
{
    return static_cast<const char*>(g_CurrentScheme.GetDisplayName());
}

struct OursRead
{
    bool arrived = false;
    std::string before, beforeShown;
    NamingRunKit::Typing typing;
    std::string currentAfterTyping;
    OursHeld afterTyping;
    // The turn-time values opened by a tap on their line, and the row then tapped among them.
    bool opened = false;
    uint32_t turnTimeBeforePick = 0, pickedValue = 0;
    int32_t pickedIndex = -1;
    // What the folded line shows once a value is picked, and whose values a tap on the third
    // option's line then opened.
    std::string lineAfterPick, openAfterOtherTap;
    uint32_t turnTime = 0;
    int32_t lobbyTurnTime = -1;
    OursHeld stored;
    std::vector<uint8_t> diskBefore, diskAfter;
    bool done = false;
};

// Save as "Ours" through the host keyboard, then the editor's save.
class OursProbe : public EditorHands
{
public:
    void OnScreenFrame(const cIP2_RFlowSystem* flow, const std::string& name, uint32_t shownFor) override
    {
        if (shownFor < kSettle)
            return;
        ++at;
        if (step == kMenu && name == "MasterMenu")
            Go(kSetUp, [&] { Tap(flow, "BTN_LocalMatch"); });
        else if (step == kSetUp && name == "LocalSetUp")
            Go(kArrive, [&] { Tap(flow, "BTN_EditScheme"); });
        else if (name != "SchemeEditor")
            return;
        else if (step == kArrive)
            Go(kKeyboard,
               [&]
               {
                   read.arrived = true;
                   read.before = CurrentName();
                   read.beforeShown = Gui::Translate(read.before.c_str());
                   read.diskBefore = ReadDisk();
                   Tap(flow, "ENT_SchemeName");
               });
        else if (step == kKeyboard)
            TypeName();
        else if (step == kTyped && at >= kRest)
            Go(kOpened,
               [&]
               {
                   read.currentAfterTyping = CurrentName();
                   read.afterTyping = HeldOurs();
                   read.turnTimeBeforePick = g_CurrentScheme.GetTurnTime();
                   TapTurnTimes(flow, -1);
               });
        else if (step == kOpened && at >= kRest)
            Go(kPicked, [&] { PickAnotherTurnTime(flow); });
        else if (step == kPicked && at >= kRest)
            Go(kOther,
               [&]
               {
                   read.turnTime = g_CurrentScheme.GetTurnTime();
                   read.lineAfterPick = TurnTimeLine(flow);
                   read.lobbyTurnTime = LobbyOption(kTurnTimeOption);
                   TapValues(flow, "LST_Option255", -1);
               });
        else if (step == kOther && at >= kRest)
            Go(kSaved,
               [&]
               {
                   read.openAfterOtherTap = OpenValues(flow);
                   Tap(flow, "BTN_Save");
               });
        else if (step == kSaved && at >= 3 * kRest)
            Go(kShown,
               [&]
               {
                   read.stored = HeldOurs();
                   read.diskAfter = ReadDisk();
                   hands.Grab();
               });
        else if (step == kShown)
        {
            read.done = true;
            step = kDone;
            host::DisplayLink::Main().Stop();
        }
    }

    OursRead read;

private:
    enum Step
    {
        kMenu,
        kSetUp,
        kArrive,
        kKeyboard,
        kTyped,
        kOpened,
        kPicked,
        kOther,
        kSaved,
        kShown,
        kDone
    };

    // The first shown row whose value is not the current turn time is tapped.
    void PickAnotherTurnTime(const cIP2_RFlowSystem* flow)
    {
        const cIP2_2DDropDown* values = TurnTimes(flow);
        read.opened = values != nullptr && values->IsOpen();
        if (!read.opened)
            return;
        const int32_t current = TurnTimeIndex(read.turnTimeBeforePick);
        const int32_t top = values->GetTopIndex();
        for (int32_t row = 0; row < kShownValues && top + row < values->GetEntryCount(); ++row)
            if (top + row != current)
            {
                read.pickedIndex = top + row;
                read.pickedValue = SchemeOptions::GetValueAt(kMapping_TurnTime, top + row);
                TapTurnTimes(flow, row);
                return;
            }
    }

    template <class Act> void Go(Step next, Act act)
    {
        act();
        step = next;
        at = 0;
    }
    // As a player at the keyboard: the shown name deleted, the new one typed, return pressed.
    void TypeName()
    {
        if (NamingRunKit::TypeOver(kOurs, &read.typing) || at > 120)
            Go(kTyped, [] {});
    }

    Step step = kMenu;
    uint32_t at = 0;
};

struct OursRun : ProgramRunKit::StagedRun
{
    OursProbe probe;
    std::vector<std::string> uiLog;
};

// A start that only reads the schemes once the player is in at the master menu.
class ReloadProbe : public TapProbe
{
public:
    void OnScreenFrame(const cIP2_RFlowSystem*, const std::string& name, uint32_t shownFor) override
    {
        if (done || name != "MasterMenu" || shownFor < kSettle)
            return;
        ours = HeldOurs();
        done = true;
        host::DisplayLink::Main().Stop();
    }

    bool done = false;
    OursHeld ours;
};

struct ReloadRun : ProgramRunKit::StagedRun
{
    ReloadProbe probe;
    std::vector<uint8_t> diskBefore;
    std::vector<std::string> uiLog;
};

struct OursRuns
{
    OursRun save;
    ReloadRun reload;
};

// The two starts in their order, after the first editor run, kept to the process's end.
const OursRuns& OursRunsOnce()
{
    static OursRuns* runs = []
    {
        EditorRunOnce();
        auto* made = new OursRuns;
        NamingRunKit::RunSaveThenReload(made, kFrameLimit + 1200, kFrameLimit);
        return made;
    }();
    return *runs;
}

} // namespace

TEST(AppSchemeEditorTest, TheSetUpLeadsToTheEditorWhichListsTheSchemesAndTheOptionsValues)
{
    EditorRun& run = EditorRunOnce();
    ASSERT_EQ(run.result, 0) << run.log;
    EXPECT_EQ(run.probe.tapped,
              std::vector<std::string>(
                  {"BTN_LocalMatch", "BTN_EditScheme", "LST_Option253", "LST_Option253 row", "BTN_Back"}));
    const EditorRead& r = run.probe.read;
    ASSERT_TRUE(r.seen) << "the editor was never shown";
    EXPECT_EQ(r.current, static_cast<const char*>(SchemeList::GetScheme(0).GetDisplayName()));
    EXPECT_GE(r.schemeRows, 1);
    ASSERT_NE(SchemeOptions::GetTurnTimeMap(), nullptr);
    EXPECT_EQ(r.turnTimeRows, static_cast<int32_t>(SchemeOptions::GetTurnTimeMap()->GetCount()));
    EXPECT_GT(r.turnTimeRows, 1);
    EXPECT_EQ(r.turnTimeLine, std::to_string(r.turnTimeBefore)) << "the folded line shows the current turn time";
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

// The name entry's tap brings the host keyboard up with the scheme's name; "Ours" typed over it
// and returned saves the built-in scheme as the user's "Ours", which becomes the current scheme.
TEST(AppSchemeEditorTest, ANameTypedOnTheHostKeyboardSavesTheSchemeAsTheUsersOurs)
{
    const OursRun& run = OursRunsOnce().save;
    ASSERT_EQ(run.result, 0) << run.log;
    const OursRead& r = run.probe.read;
    ASSERT_TRUE(r.arrived) << "the editor was never shown";
    ASSERT_TRUE(r.typing.keyboardUp) << "the entry's tap never brought the keyboard up";
    EXPECT_EQ(r.typing.shownText, r.beforeShown) << "the keyboard opens on the built-in scheme's shown name";
    EXPECT_TRUE(r.typing.typed);
    EXPECT_NE(r.before, kOurs);
    EXPECT_EQ(r.currentAfterTyping, kOurs);
    EXPECT_TRUE(r.afterTyping.found);
    EXPECT_TRUE(r.afterTyping.user);
    EXPECT_GE(SchemeList::FindScheme(r.before.c_str()), 0) << "the scheme saved from stays";
    EXPECT_TRUE(r.done);
    ASSERT_FALSE(run.probe.hands.frames.empty());
    EXPECT_TRUE(ScreenFrameKit::ShowsPanel(run.probe.hands.frames[0], 640.0f, 200.0f));
}

// A tap opens the turn times of "Ours" and a tap on the open values changes its turn time; the
// lobby shows the row of the turn time "Ours" holds; the save writes "Ours" to the main file and a
// fresh start reads it with that turn time.
TEST(AppSchemeEditorTest, OursAndItsTurnTimeReachTheLobbyAndTheMainFileAndLoadInAFreshStart)
{
    const OursRuns& runs = OursRunsOnce();
    ASSERT_EQ(runs.save.result, 0) << runs.save.log;
    const OursRead& r = runs.save.probe.read;
    EXPECT_EQ(runs.save.probe.tapped,
              std::vector<std::string>({"BTN_LocalMatch", "BTN_EditScheme", "ENT_SchemeName", "LST_Option253",
                                        "LST_Option253 row", "LST_Option255", "BTN_Save"}));
    EXPECT_TRUE(r.opened) << "the turn times' line did not open on its tap";
    EXPECT_EQ(r.openAfterOtherTap, "LST_Option255") << "a tap on a line below the turn times opens its own values";
    ASSERT_GE(r.pickedIndex, 0) << "no other turn time was shown to tap";
    EXPECT_NE(r.turnTime, r.turnTimeBeforePick) << "the tap on the open turn times changed nothing";
    ASSERT_GE(TurnTimeIndex(r.turnTime), 0);
    EXPECT_EQ(r.lobbyTurnTime, TurnTimeIndex(r.turnTime));
    ASSERT_TRUE(r.stored.found);
    EXPECT_TRUE(r.stored.user);
    EXPECT_EQ(r.stored.turnTime, r.turnTime);
    EXPECT_FALSE(r.diskAfter.empty());
    EXPECT_NE(r.diskAfter, r.diskBefore) << "the save wrote the main file";

    ASSERT_EQ(runs.reload.result, 0) << runs.reload.log;
    EXPECT_EQ(runs.reload.diskBefore, r.diskAfter) << "the fresh start reads what the save wrote";
    const OursHeld& loaded = runs.reload.probe.ours;
    ASSERT_TRUE(loaded.found) << "no \"Ours\" after a fresh start";
    EXPECT_TRUE(loaded.user);
    EXPECT_EQ(loaded.turnTime, r.turnTime);
}

// The turn time saved is the row the finger was put on: the open values' rows are a line high,
// so a finger landing a little off its point picks a neighbour.
TEST(AppSchemeEditorTest, TheTurnTimeTappedIsTheOneSaved)
{
    const OursRuns& runs = OursRunsOnce();
    ASSERT_EQ(runs.save.result, 0) << runs.save.log;
    const OursRead& r = runs.save.probe.read;
    ASSERT_GE(r.pickedIndex, 0);
    EXPECT_EQ(r.turnTime, r.pickedValue);
    EXPECT_EQ(r.lineAfterPick, std::to_string(r.pickedValue)) << "the folded line shows the value picked";
    EXPECT_EQ(r.stored.turnTime, r.pickedValue);
    EXPECT_EQ(runs.reload.probe.ours.turnTime, r.pickedValue);
}
