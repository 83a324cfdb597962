// The program's boot on the data tree it ships, headless: from the phone's start-up through the
// game flow's boot chain and services to the front end, and from there out through the exit
// steps, as the front end's quit will take it. The engine clock and the flow's tick count move
// one display frame (1/60 s) each frame, so the run is the same on a slow machine as on a fast
// one. Every test reads the process's first run and its second: the program started again in the
// process (a second game, its UI started again) boots and exits as the first did.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HUX/src/XBase/FakeStorage.h"
#include "HUX/src/XBase/LogCaptureStream.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/Catalogue/FortsMan.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/App/GameShell.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/InputBinder.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/SaveData.h"
#include "HuxScript/DatumConvert.h"
#include "HuxScript/DatumError.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipPanelData.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XApp/Hux3dAppBase.h"
#include "XTask/TaskManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "audio/AudioCallLog.h"
#include "host/DisplayLink.h"
#include "host/NSLog.h"
#include "ios/ViewController.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/FontFrameProbe.h"
#include "platform/ios/skurls/UiFrameProbe.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "Main/Code/Game/Src/Skurls/Screens/PlaceholderReports.h"
#include "ui/UiLogCapture.h"
#include "Skurls/Profile/UserTeamMan.h"

namespace
{
using SteppedClockKit::DisplayFrames;
using SteppedClockKit::SteppedEngineClock;
using SteppedClockKit::SteppedTickCount;

bool GameBooted()
{
    bool booted = false;
    return SUCCEEDED(GameVars::ToBool("GameBooted", &booted)) && booted;
}

const char* const kExitBundles[] = {"bootBundles:/In-Game.bdl", "bootBundles:/SuperBundle.bdl",
                                    "bootBundles:/Startup.bdl", "bootBundles:/Core.bdl",
                                    "bootBundles:/WorldSystem.bdl"};

// Runs first in every display frame (it joins the link before the view) and after every logic
// step: it asks for the exit once the front end stands and the game has booted and notes what
// stands when the engine application has stopped. The program ends its run itself then.
class BootProbe : public host::FrameSource, public IXTaskDisplays
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++DisplayFrames();
        ++frames;
        TaskManager* manager = TaskManager::GetInstance();
        if (manager != nullptr && !installed)
        {
            manager->SetDisplays(this);
            installed = true;
        }
        ui.OnDisplayFrame(static_cast<uint32_t>(frames));
        fonts.OnDisplayFrame(static_cast<uint32_t>(frames));
        if (press.Frame())
            signedIn = true;
        NoteScreen();
        // The effects helper steps the world every frame from the start-up on, none loaded.
        if (WS_System* world = WS_System::GetInstance(); world->IsInitialised())
        {
            worldTime = std::max(worldTime, world->GetAccumulatedTime());
            worldSteppedFrames += world->GetLastFrameTime() > 0.0f ? 1u : 0u;
        }
        GameApp* app = GameApp::GetGameInstance();
        // First among the game's storages from its first frame: every file it opens is noted.
        if (app != nullptr && app->GetMultiStorage() != nullptr && !recorder)
        {
            recorder = HuxPtr<FakeStorage>(new FakeStorage("recorder", &opens));
            app->GetMultiStorage()->AddStorageFirst(recorder);
        }
        if (app != nullptr && !app->IsRunning())
            RecordStop();
    }
    HuxPtr<FakeStorage> recorder;
    std::vector<StorageCall> opens;
    float worldTime = 0.0f;
    uint32_t worldSteppedFrames = 0;
    // Once, at the first frame that finds the application stopped, or after the run when it
    // ended in the very frame the application stopped in.
    void RecordStop()
    {
        if (stoppedAtFrame != 0)
            return;
        stoppedAtFrame = frames;
        stepsAtStop = logicSteps;
        if (TaskMan* tasks = TaskMan::GetInstance())
            taskFramesAtStop = tasks->GetFrameCount();
        if (XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance())
        {
            for (const char* bundle : kExitBundles)
            {
                if (resources->FindBundle(bundle) != nullptr)
                    bundlesLeft.push_back(bundle);
            }
            fontLeft = resources->FindBundle("bootBundles:/Font.bdl") != nullptr;
        }
    }
    // On the frame's thread, after the step: as the front end's quit, inside the frame.
    void OnLogicStep(float) override
    {
        ++logicSteps;
        NoteCache();
        GameState* state = GameState::Get();
        if (exitRequestedAtStep != 0 || state == nullptr || !state->IsCurrent(kGameState_FrontEnd) || !GameBooted())
            return;
        // The front end is left once the player has pressed start on the title and is signed in.
        if (!signedIn)
            return;
        RecordInput();
        state->Request(kGameState_Exit);
        exitRequestedAtStep = logicSteps;
        exitRequestedAtFrame = frames;
    }

    // Each scene the UI's flow shows, in the order shown, and the title's furthest state.
    void NoteScreen()
    {
        const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetPublished();
        const cIP2_RFlowBase* shown = flow != nullptr && flow->IsInitialised() ? flow->GetCurrentScene() : nullptr;
        if (shown != nullptr && (screens.empty() || screens.back() != shown->GetName()))
            screens.push_back(shown->GetName());
        titleStateSeen = std::max(titleStateSeen, GetTitleState());
    }
    std::vector<std::string> screens;
    int32_t titleStateSeen = -1;

    // Each front-end cache the run meets, in the order met.
    void NoteCache()
    {
        NUI_Cache* cache = NUI_Cache::GetInstance();
        if (cache != nullptr && (cachesSeen.empty() || cachesSeen.back() != cache))
            cachesSeen.push_back(cache);
    }

    // What the input layer holds at the front end, before the exit empties its tables.
    void RecordInput()
    {
        cacheLiveAtFrontEnd = NUI_Cache::GetStaticClass()->GetLiveCount();
        cacheAtFrontEnd = NUI_Cache::GetInstance() != nullptr;
        for (uint32_t i = 0; i < GetInputDeviceCount(); ++i)
            devices.push_back(GetInputDevice(i)->GetName());
        actionCount = GetInputActionCount();
        if (const Gui::InitParams* params = Gui::GetParams())
            guiActions = {params->pointerXInput, params->pointerYInput, params->debugMenuInput,
                          params->navigateUp,    params->navigateDown,  params->navigateLeft,
                          params->navigateRight, params->select,        params->cancel};
        replayFileFound = FindInputSource("ReplayFile") != nullptr;
        replayManFound = FindInputSource("ReplayMan") != nullptr;
        if (InputDevice* replay = FindInputDevice("ReplayMan"))
            replayControls = replay->GetControlCount();
        uint32_t users[UserMan::kMaxUsers];
        activeUsers = UserMan::GetActiveUsers(users, UserMan::kMaxUsers);
        primaryPad = UserMan::GetUserPadIndex(UserMan::GetPrimaryUser());
        languageLoaded = Gui::IsLanguageLoaded();
        guiBlobLoaded = Gui::IsBlobLoaded();
        trainingFailedTitle = Gui::Translate("FE.TrainingFailed.Title");
        turnStartLine = static_cast<const char*>(CommentaryMan::GetInstance() != nullptr
                                                     ? CommentaryMan::GetInstance()->GetText(kCommentary_TurnStart, 0)
                                                     : XString(Gui::Translate("Com.TurnStart.1")));
        RecordSaves();
        RecordAccessors();
        RecordCatalogue();
    }

    // What the content catalogue holds at the front end: the shipped theme and schemes by name
    // and each boot manifest's entry count.
    void RecordCatalogue()
    {
        const ResourceGroupMan* groups = ResourceGroupMan::GetInstance();
        if (groups == nullptr)
            return;
        uint32_t index = 0;
        for (const char* scheme : {"Beginner", "intermediate", "PRO"})
            schemesFound += SUCCEEDED(groups->FindEntry(RGM_Scheme, scheme, &index)) ? 1u : 0u;
        themeFound = SUCCEEDED(groups->FindEntry(RGM_Theme, "China", &index));
        for (uint32_t type : {RGM_Mission, RGM_Speech, RGM_Theme, RGM_ProgressLocks, RGM_SkurlAttachment,
                              RGM_GraveStone, RGM_VictoryDance, RGM_FanFare, RGM_EquipEnabled, RGM_DLC,
                              RGM_VehicleEnabled})
            entryCounts.push_back(groups->GetEntryCount(type));
        schemeListCount = SchemeList::GetCount();
        if (const RGCampaign* missions = ResourceGroupMan::GetCampaigns())
            for (uint32_t type = CampaignMission_Training; type <= CampaignMission_Bonus; ++type)
                missionsOfType.push_back(missions->CountMissionsOfType(type));
        if (const RGGraveStone* stones = ResourceGroupMan::GetGraveStones())
            stones->GetDefaultName(&defaultGravestone);
        if (const FortsMan* forts = FortsMan::GetInstance())
            for (uint32_t index = 0; index < forts->GetFortCount(); ++index)
            {
                const FortData* fort = forts->GetFortByXid(FortsMan::FortXid(index));
                fortPrefabs.push_back(fort != nullptr ? static_cast<const char*>(fort->GetPrefab()) : "");
            }
        // The extras, by the ids the team editor's list gives them.
        if (const FortsMan* forts = FortsMan::GetInstance())
            for (uint16_t index = 1; index <= FortsMan::kExtraTypeCount; ++index)
            {
                const XID id(g_XIDTypeNumbers.GAME_FORT_EXTRA_TYPE, index);
                const FortsMan::ExtraType* extra = forts->GetFortExtraByXid(id);
                fortExtras.push_back(extra != nullptr && extra->id.GetFull() == id.GetFull() ? int32_t(extra->type) : -1);
            }
    }
    uint32_t schemesFound = 0;
    bool themeFound = false;
    std::vector<uint32_t> entryCounts;
    uint32_t schemeListCount = 0;
    // The shipped missions of each type, training first, and the default stone's name.
    std::vector<uint32_t> missionsOfType;
    XString defaultGravestone;
    // The prefab of each fort, found by its id.
    std::vector<std::string> fortPrefabs;
    // The type of each fort extra found by its id; -1 where none answers with that id.
    std::vector<int32_t> fortExtras;

    // The save data as the services left it, and a gamer given the shipped defaults the way a
    // sign-in gives them, read through the keys the accessors read, then taken away again.
    void RecordSaves()
    {
        const char* version = SaveData::GetCurrentVersion();
        saveVersion = version != nullptr ? version : "";
        saveTreeMade = SaveData::GetRoot() != nullptr;
        primarySibling = UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser());
        constexpr uint64_t kProbeGamer = 0x5A7E5A7E;
        const uint32_t errors = HuxScript::GetErrorCount();
        SaveData::AddDefaultGamer(kProbeGamer);
        const HuxScript::Datum* mainData = SaveData::FindMainData(kProbeGamer);
        float volume = 0.0f;
        uint32_t number = 0;
        bool flag = false;
        for (const char* key : {"+MusicVolume", "+SoundVolume", "+NarrationVolume"})
            defaultKeysRead += SUCCEEDED(HuxScript::ToNumber(mainData, key, &volume)) ? 1u : 0u;
        for (const char* key : {"+GraphicsLevel", "+ControlScheme", "+MicMode", "?PadCameraSensitvity",
                                "+MissionInfo.MissionCompleteStatus", "+TrainingInfo.Training1.Completed",
                                "+CampaignInfo.Campaign01Completed", "DefaultSibling"})
            defaultKeysRead += SUCCEEDED(HuxScript::ToNumber(mainData, key, &number)) ? 1u : 0u;
        defaultKeysRead += SUCCEEDED(HuxScript::ToBool(mainData, "RumbleOnOff", &flag)) ? 1u : 0u;
        defaultErrors = HuxScript::GetErrorCount() - errors;
        defaultSibling = SaveData::GetDefaultSibling(HuxPlatform::Gamer(kProbeGamer, 0)).GetSiblingIndex();
        // The team list's default team, from the defaults just read and the booted forts.
        const UserTeam* team = UserTeamMan::GetInstance()->GetDefaultTeam();
        defaultTeam = std::string(team->GetTeamName()) + "|" + static_cast<const char*>(team->GetFortId()) + "|" +
                      std::to_string(team->GetFortIndex());
        if (const FortsMan* forts = FortsMan::GetInstance(); forts != nullptr && forts->GetFort(0) != nullptr)
            firstFort = static_cast<const char*>(forts->GetFort(0)->GetName());
        SaveData::RemoveGamer(kProbeGamer);
    }

    // The host player's gamer given the shipped defaults as the sign-in's registration gives
    // them: what each settings getter answers, and the primary user's bindings through the
    // save's merge once the user holds the gamer's default sibling; all taken away again. The
    // user's own gamer already has a save of its play, so the probe registers a gamer of its own
    // the way the sign-in does: a gamer handle for the user, its save entry made from the
    // defaults.
    void RecordAccessors()
    {
        const uint32_t primary = UserMan::GetPrimaryUser();
        if (!UserMan::IsUserActive(primary))
            return;
        const GamerSibling before = UserMan::GetUserGamerSibling(primary);
        constexpr uint64_t kHostGamer = 0x4057C0DE;
        const GamerSibling signedIn(HuxPlatform::Gamer(kHostGamer, 0), 0);
        const uint64_t code = signedIn.GetGamer();
        if (SaveData::FindMainData(code) != nullptr)
            return;
        accessorGamer = code;
        UserMan::SetUserGamerSibling(primary, signedIn);
        SaveData::AddDefaultGamer(code);
        const uint32_t errors = HuxScript::GetErrorCount();
        auto add = [this](const char* name, const std::string& value) { settings += std::string(name) + "=" + value + ";"; };
        auto number = [](float value)
        {
            char text[32];
            std::snprintf(text, sizeof(text), "%g", value);
            return std::string(text);
        };
        add("music", number(SaveData::GetMusicVolume(code)));
        add("sound", number(SaveData::GetSoundVolume(code)));
        add("narration", number(SaveData::GetNarrationVolume(code)));
        add("graphics", std::to_string(SaveData::GetGraphicsLevel(code)));
        add("scheme", std::to_string(SaveData::GetControlScheme(code)));
        add("mic", std::to_string(SaveData::GetMicMode(code)));
        add("sensitivity", std::to_string(SaveData::GetPadCameraSensitivity(code)));
        add("subtitles", SaveData::AreSubtitlesOn(signedIn.GetGamerHandle()) ? "on" : "off");
        bool rumble = false;
        add("rumble", SUCCEEDED(SaveData::GetRumble(code, &rumble)) ? (rumble ? "on" : "off") : "failed");
        add("touch", SaveData::GetVirtualDPadSettings(code) ? "saved" : "none");
        add("layoutDialog", SaveData::HasSeenControlLayoutDialog(code) ? "seen" : "unseen");
        add("welcome", SaveData::HasSeenWelcomeDialog(code) ? "seen" : "unseen");
        add("vehicles", SaveData::UsePreOrderVehicles(code) ? "on" : "off");
        add("weapons", SaveData::UsePreOrderWeapons(code) ? "on" : "off");
        add("theme", static_cast<const char*>(SaveData::GetLastPlayedTheme(code)));
        add("default", static_cast<const char*>(SaveData::GetUserDefaultScheme(code)));
        add("rank", SaveData::GetRankInfo(code) ? "saved" : "none");
        add("rankSeen", SaveData::HasSeenRankInfo() ? "seen" : "unseen");
        add("forts", SaveData::HasSeenFortsWelcome() ? "seen" : "unseen");
        accessorErrors = HuxScript::GetErrorCount() - errors;
        for (uint32_t i = errors; i < HuxScript::GetErrorCount(); ++i)
            accessorErrorText += static_cast<const char*>(HuxScript::GetError(i));
        UserMan::SetUserGamerSibling(primary, SaveData::GetDefaultSibling(signedIn.GetGamerHandle()));
        if (HuxPtr<HuxScript::Datum> bound = SaveData::GetSiblingBinder(UserMan::GetUserGamerSibling(primary)))
            for (uint32_t i = 0; i < bound->GetChildCount(); ++i)
                boundActions.push_back(bound->GetChild(i)->GetNameText());
        if (HuxPtr<InputBinder> fresh = UserMan::CreateUserBinder(primary))
            if (HuxPtr<HuxScript::Datum> saved = fresh->Save())
                for (uint32_t i = 0; i < saved->GetChildCount(); ++i)
                    freshActions.push_back(saved->GetChild(i)->GetNameText());
        UserMan::SetUserGamerSibling(primary, before);
        SaveData::RemoveGamer(code);
    }
    uint64_t accessorGamer = 0;
    std::string settings;
    uint32_t accessorErrors = 0;
    std::string accessorErrorText;
    std::vector<std::string> boundActions;
    std::vector<std::string> freshActions;

    bool installed = false;
    // Display frames of this run (the stepped clocks count every run of the process).
    uint64_t frames = 0;
    std::vector<std::string> devices;
    uint32_t actionCount = 0;
    std::vector<int32_t> guiActions;
    bool replayFileFound = false;
    bool replayManFound = false;
    uint32_t replayControls = 0;
    uint32_t activeUsers = 0;
    int32_t primaryPad = -1;
    std::string saveVersion;
    bool saveTreeMade = false;
    GamerSibling primarySibling;
    uint32_t defaultKeysRead = 0;
    uint32_t defaultErrors = 0;
    uint32_t defaultSibling = 0;
    std::string defaultTeam;
    std::string firstFort;
    // The GUI's two files at the front end, and texts the program shows through them.
    bool languageLoaded = false;
    bool guiBlobLoaded = false;
    std::string trainingFailedTitle;
    std::string turnStartLine;
    std::vector<const NUI_Cache*> cachesSeen;
    uint32_t cacheLiveAtFrontEnd = 0;
    bool cacheAtFrontEnd = false;
    uint64_t logicSteps = 0;
    uint64_t exitRequestedAtStep = 0;
    // Start pressed as the player does once the title waits for it; the front end is left once
    // the title signed the player in (the mark is read on the logic step's thread).
    TitlePressKit::StartPress press;
    std::atomic<bool> signedIn{false};
    uint64_t exitRequestedAtFrame = 0;
    uint64_t stoppedAtFrame = 0;
    uint64_t stepsAtStop = 0;
    uint32_t taskFramesAtStop = 0;
    std::vector<std::string> bundlesLeft;
    bool fontLeft = false;
    StartupTest::UiFrameProbe ui;
    StartupTest::FontFrameProbe fonts;
};

struct BootRun
{
    int result = -1;
    std::string log;
    std::string nslog;
    BootProbe probe;
    uint64_t logicStepsAtEnd = 0;
    uint64_t framesAtEnd = 0;
    uint32_t taskFramesAtEnd = 0;
    bool running = true;
    bool quitting = false;
    std::string errorText;
    std::vector<std::string> uiLog; // every line the UI library logged in the run
    // The audio kit's bank loads, in order.
    std::vector<std::string> bankLoads;
    uint32_t devicesAtEnd = 0;
    uint32_t sourcesAtEnd = 0;
};

// Ample for the boot's five seconds of queued bundles and the steps on either side of them.
constexpr int kFrameLimit = 2000;

// One run of the program, from its start to its end, with its own probe; the letters its font
// probe preloads are the run's own.
BootRun* MakeRun(uint16_t preloadFirst, uint16_t preloadLast)
{
    // Held by the log streams to the process's end (the streams are made once, at the first
    // run, on the debug output then set); written from the logic worker too. Each run reads
    // what was written during it.
    static LogCaptureStream* capture = new LogCaptureStream;
    auto* made = new BootRun;
    made->probe.fonts.preloadFirst = preloadFirst;
    made->probe.fonts.preloadLast = preloadLast;
    setenv("LANG", "en_GB.UTF-8", 1);
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    capture->Clear();
    ViewController::SetDebugOutput(capture);
    host::SetNSLogSink([made](const std::string& text) { made->nslog += text + "\n"; });
    HuxHelp::SetEngineClock(&SteppedEngineClock);
    GameFlow::SetTickSource(&SteppedTickCount);
    host::DisplayLink::Main().Add(&made->probe);
    AudioCallLog::Clear();

    auto uiLog = std::make_unique<UiLogCapture>();
    made->result =
        ProgramRunKit::RunProgram({"skurls", "--frames", std::to_string(kFrameLimit), "--no-pacing"});
    made->uiLog = uiLog->Lines();
    uiLog.reset();

    host::DisplayLink::Main().Remove(&made->probe);
    if (TaskManager* manager = TaskManager::GetInstance())
        manager->SetDisplays(nullptr);
    made->logicStepsAtEnd = made->probe.logicSteps;
    made->framesAtEnd = made->probe.frames;
    if (TaskMan* tasks = TaskMan::GetInstance())
        made->taskFramesAtEnd = tasks->GetFrameCount();
    if (GameApp* app = GameShell::Process().GetApplication())
    {
        if (!app->IsRunning())
            made->probe.RecordStop();
        made->running = app->IsRunning();
        made->quitting = app->IsQuitRequested();
        made->errorText = static_cast<const char*>(app->GetErrorText());
    }
    made->devicesAtEnd = GetInputDeviceCount();
    made->sourcesAtEnd = GetInputSourceCount();
    GameFlow::SetTickSource(nullptr);
    HuxHelp::SetEngineClock(nullptr);
    host::SetNSLogSink(nullptr);
    made->log = capture->Text();
    for (const std::string& line : AudioCallLog::GetLines())
        if (line.rfind("Studio.LoadBankFile(", 0) == 0)
            made->bankLoads.push_back(line);
    return made;
}

// The process's first run of the program, or its second, made after the first: the program
// starts, stops and starts again in one process, and the second run boots as the first did.
// Each is kept to the process's end.
BootRun& RunNumber(int number)
{
    static BootRun* runs[2] = {};
    // The Russian capitals and small letters, then the letters before them.
    constexpr uint16_t kPreloads[2][2] = {{0x410, 0x450}, {0x400, 0x40F}};
    for (int i = 0; i <= number; ++i)
        if (runs[i] == nullptr)
            runs[i] = MakeRun(kPreloads[i][0], kPreloads[i][1]);
    return *runs[number];
}

class AppBootTest : public ::testing::TestWithParam<int>
{
protected:
    static BootRun& RunOnce() { return RunNumber(GetParam()); }
};

using ProgramRunKit::Lines;

// What follows the marker on each line that holds it, in log order.
std::vector<std::string> After(const std::string& log, const std::string& marker)
{
    std::vector<std::string> found;
    for (const std::string& line : Lines(log))
    {
        const size_t at = line.find(marker);
        if (at == std::string::npos)
            continue;
        std::string rest = line.substr(at + marker.size());
        if (!rest.empty() && rest.back() == '\r')
            rest.pop_back();
        found.push_back(rest);
    }
    return found;
}
} // namespace

// The flow walks its steps in their order from the language to the front end's wait, is asked
// for the exit there, and goes through the tear-down to the exit's steps; its idle step is the
// last.
TEST_P(AppBootTest, TheFlowWalksFromTheBootToTheFrontEndAndOutToTheExit)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_NE(run.probe.exitRequestedAtStep, 0u) << "the front end never stood; presses of start "
                                                 << run.probe.press.Presses() << "\n" << run.log;
    const std::vector<std::string> expected = {
        "BootSettle",          "BootWaitForLoading", "BootInputAndGui",    "BootFrontEndGui",
        "BootPlatformReady",   "BootFrame7",         "BootFrame8",         "BootFrame9",
        "BootFrame10",         "BootFrame11",        "BootQueueBundles",   "BootLoadQueuedBundles",
        "BootFrame14",         "BootFrame15",        "BootFrame16",        "BootRenderFrame",
        "BootOverrideFrames",  "BootDone",           "StartServices",      "PostServices",
        "ApplyStateStep",      "RequestFrontEnd",    "EnterFrontEndSetUp", "EnterFrontEnd",
        "Title",               "FirstTitle",         "AutoExec",           "Booted",
        "WaitForRequest",      "TearDown",           "TearDownDetach",     "DispatchGameState",
        "Exit",                "ExitWait",           "ExitStop",           "Idle",
    };
    EXPECT_EQ(After(run.log, "Game       | game flow: step "), expected) << run.log;
    const std::vector<std::string> states = {"kGameState_Attract", "kGameState_FrontEnd", "kGameState_Exit"};
    EXPECT_EQ(After(run.log, "Game       | game flow: state "), states);
}

// The boot loads the language table the player's language picks and the front end's GUI blob,
// both from the shipped data with no warning, and the program's texts show through them: the
// front end's title and the commentary's lines are our texts, not their ids.
TEST_P(AppBootTest, TheBootLoadsTheLanguageTableAndTheFrontEndGuiAndTheTextsShow)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_NE(run.probe.exitRequestedAtStep, 0u) << "the front end never stood; presses of start "
                                                 << run.probe.press.Presses() << "\n" << run.log;
    EXPECT_TRUE(run.probe.languageLoaded);
    EXPECT_TRUE(run.probe.guiBlobLoaded);
    EXPECT_EQ(After(run.log, "| gui: "), std::vector<std::string>{}) << "no loader warning";
    EXPECT_EQ(run.log.find("could not be loaded"), std::string::npos) << run.log;
    EXPECT_EQ(run.probe.trainingFailedTitle, "Training failed");
    EXPECT_FALSE(run.probe.turnStartLine.empty());
    EXPECT_EQ(run.probe.turnStartLine.find("Com."), std::string::npos) << run.probe.turnStartLine;
    EXPECT_NE(run.probe.turnStartLine.find("%SkurlName%"), std::string::npos) << run.probe.turnStartLine;
}

// The boot bundles load in the boot's order (the front end's entry loads In-Game, after a
// removal that finds nothing the first time), the exit unloads its four and the world's, and only
// the font stays until the application goes.
TEST_P(AppBootTest, TheBootBundlesLoadInOrderAndTheExitUnloadsItsOwn)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const std::vector<std::string> expected = {
        "bootBundles:/Startup.bdl loaded",      "bootBundles:/Core.bdl loaded",
        "bootBundles:/Font.bdl loaded",         "bootBundles:/SuperBundle.bdl loaded",
        "bootBundles:/In-Game.bdl loaded",      "bootBundles:/In-Game.bdl unloaded",
        "bootBundles:/SuperBundle.bdl unloaded", "bootBundles:/Startup.bdl unloaded",
        "bootBundles:/Core.bdl unloaded",
    };
    EXPECT_EQ(After(run.log, "Game       | game flow: bundle "), expected);
    ASSERT_NE(run.probe.stoppedAtFrame, 0u);
    EXPECT_EQ(run.probe.bundlesLeft, std::vector<std::string>{}) << "held by the manager at the stop";
    EXPECT_TRUE(run.probe.fontLeft);
}

// The exit stops the engine application; no logic ticks after it. The front end
// stood before the exit was asked for, some five seconds of frames in.
TEST_P(AppBootTest, TheExitStopsTheApplicationAndNoLogicFrameFollows)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_NE(run.probe.exitRequestedAtFrame, 0u);
    EXPECT_GT(run.probe.exitRequestedAtFrame, 300u) << "not before the boot's five seconds";
    ASSERT_NE(run.probe.stoppedAtFrame, 0u) << "the application never stopped";
    EXPECT_GT(run.probe.stoppedAtFrame, run.probe.exitRequestedAtFrame);
    EXPECT_LT(run.probe.stoppedAtFrame, static_cast<uint64_t>(kFrameLimit)) << "ended by the exit, not the limit";
    EXPECT_FALSE(run.running);
    EXPECT_TRUE(run.quitting);
    EXPECT_EQ(run.logicStepsAtEnd, run.probe.stepsAtStop);
    EXPECT_NE(run.probe.taskFramesAtStop, 0u);
    EXPECT_EQ(run.taskFramesAtEnd, run.probe.taskFramesAtStop);
}

// Once the application has stopped, the program ends with it instead of presenting idle frames
// up to its frame limit.
TEST_P(AppBootTest, TheRunEndsWithTheApplication)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_NE(run.probe.stoppedAtFrame, 0u) << "the application never stopped";
    EXPECT_LE(run.framesAtEnd - run.probe.stoppedAtFrame, 1u);
    EXPECT_LT(run.framesAtEnd, static_cast<uint64_t>(kFrameLimit));
}

// Every file the boot opens is there and reads: no error line and no missing file anywhere.
TEST_P(AppBootTest, TheShippedDataBootsWithoutAnErrorOrAMissingFile)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_NE(run.log.find("game flow: state kGameState_FrontEnd"), std::string::npos) << run.log;
    for (const std::string& line : Lines(run.log))
    {
        EXPECT_EQ(line.find("***Error"), std::string::npos) << line;
        EXPECT_EQ(line.find("Missing file: "), std::string::npos) << line;
    }
    EXPECT_EQ(run.nslog.find("***Error"), std::string::npos) << run.nslog;
    EXPECT_EQ(run.errorText, "") << "no file was reported missing or corrupt";
}

// The boot reads the eleven content manifests in their order, each without an undefined datum,
// and the catalogue then finds the shipped theme and schemes by name.
TEST_P(AppBootTest, TheBootReadsTheContentManifestsIntoTheCatalogue)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const std::vector<std::string> expected = {
        "Schemes/SchemeList.txt",  "Scripts/Campaigns_PC.txt",    "Scripts/Speech.txt",
        "Scripts/Themes.txt",      "Scripts/ProgressLocks.txt",   "Scripts/SkurlAttachments.txt",
        "Scripts/GraveStones.txt", "Scripts/VictoryDances.txt",   "Scripts/FanFares.txt",
        "Equip/EquipEnabled_Mobile.txt", "Scripts/AdditionalContent.txt", "Vehicles/VehicleEnabled.txt"};
    std::vector<std::string> read;
    for (const StorageCall& call : run.probe.opens)
        for (const std::string& file : expected)
            if (call.path.size() > file.size() && call.path.compare(call.path.size() - file.size(), file.size(), file) == 0 &&
                call.path[call.path.size() - file.size() - 1] == '/')
                read.push_back(file);
    EXPECT_EQ(read, expected) << "the scheme list's manifest, then the boot's eleven in their order";
    // No key is missing anywhere, but the game variable this probe asks for before the boot sets it.
    for (const std::string& line : Lines(run.log))
    {
        if (line.find("'GameBooted'") == std::string::npos)
        {
            EXPECT_EQ(line.find("is undefined"), std::string::npos) << line;
        }
    }
    EXPECT_TRUE(run.probe.themeFound);
    EXPECT_EQ(run.probe.schemesFound, 3u);
    EXPECT_EQ(run.probe.schemeListCount, 3u) << "the scheme list reads its entries from the catalogue";
    // The shipped forts but the one offered on consoles only, each reached by its id.
    EXPECT_EQ(run.probe.fortPrefabs, (std::vector<std::string>{"hill", "ridge", "hill"}));
    EXPECT_EQ(run.probe.fortExtras, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(run.probe.missionsOfType, (std::vector<uint32_t>{2, 1, 1, 1})) << "the records the program reads";
    EXPECT_EQ(run.probe.defaultGravestone, XString("Gravestone"));
    ASSERT_EQ(run.probe.entryCounts.size(), 11u);
    for (size_t i = 0; i < run.probe.entryCounts.size(); ++i)
        EXPECT_GT(run.probe.entryCounts[i], 0u) << expected[i + 1];
}

// The effects helper updates and renders the world in every frame of the boot, with no world
// loaded, and nothing in it reports an error (the test above reads the whole log).
TEST_P(AppBootTest, TheWorldIsSteppedThroughTheBootWithNoneLoaded)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    EXPECT_GT(run.probe.worldSteppedFrames, 10u);
    EXPECT_GT(run.probe.worldTime, 0.0f);
    EXPECT_EQ(run.log.find("***Error"), std::string::npos) << run.log;
}

// The shipped data gives no warning either: the outline font is found and its page holds the
// texture-size uniform and a texture the boot binds it to.
TEST_P(AppBootTest, TheShippedDataBootsWithoutAWarning)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    for (const std::string& line : Lines(run.log))
        EXPECT_EQ(line.find("***Warning"), std::string::npos) << line;
}

// The UI starts on its roots: no error or warning of the UI library in the whole run, the flow
// file and the resource list resolve to the storage paths of their old folder forms, and the
// random landscapes' template world opens through the mount its service made.
TEST_P(AppBootTest, TheUiStartsOnItsRootsWithoutAnErrorLine)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0);
    for (const std::string& line : run.uiLog)
    {
        EXPECT_EQ(line.find("### ERROR ###"), std::string::npos) << line;
        EXPECT_TRUE(line.find("### WARNING ###") == std::string::npos || PlaceholderReports::IsReport(line)) << line;
    }
    const StartupTest::UiFrameProbe& ui = run.probe.ui;
    ASSERT_TRUE(ui.uiSeenReady);
    EXPECT_EQ(ui.flowPath, "uidata:system/ui_system_mobile.flw");
    EXPECT_NE(ui.oldFlowResolved, "<unresolved>");
    EXPECT_EQ(ui.flowResolved, ui.oldFlowResolved);
    EXPECT_NE(ui.oldListResolved, "<unresolved>");
    EXPECT_EQ(ui.listResolved, ui.oldListResolved);
    EXPECT_TRUE(ui.templateOpened) << StartupTest::UiFrameProbe::kTemplate;
}

// The program starts its flow from the shipped flow file on the legal scene, which loads; a
// registration of the legal screen's callback sees its enter, step and first render messages.
TEST_P(AppBootTest, TheFlowStartsOnTheLegalSceneAndItsCallbackSeesItsFirstMessages)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0);
    const StartupTest::UiFrameProbe& ui = run.probe.ui;
    ASSERT_TRUE(ui.uiSeenReady);
    EXPECT_EQ(ui.firstScene, "Legal");
    EXPECT_TRUE(ui.firstSceneLoaded);
    EXPECT_TRUE(ui.legalRegistered);
    ASSERT_GE(ui.legalMessages.size(), 4u);
    EXPECT_EQ(std::vector<uint32_t>(ui.legalMessages.begin(), ui.legalMessages.begin() + 4),
              (std::vector<uint32_t>{1, 2, 5, 6}));
}

// The legal screen releases the boot and fades out to the fade scene and on to the title, where
// start pressed once signs the player in by the title's own steps.
TEST_P(AppBootTest, TheLegalScreenGoesOnToTheTitleWhereOnePressSignsThePlayerIn)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const BootProbe& probe = run.probe;
    ASSERT_GE(probe.screens.size(), 3u) << "the UI stayed on " << (probe.screens.empty() ? "nothing" : probe.screens[0]);
    EXPECT_EQ(std::vector<std::string>(probe.screens.begin(), probe.screens.begin() + 3),
              (std::vector<std::string>{"Legal", "Fade", "FrontEnd"}));
    EXPECT_EQ(probe.press.Presses(), 1u);
    EXPECT_TRUE(probe.press.SignedIn());
    EXPECT_GE(probe.titleStateSeen, 3) << "the title signed the pressing player in";
    EXPECT_NE(probe.exitRequestedAtStep, 0u) << "the front end was left once the player signed in";
}

// The boot leaves the UI running on the fourteen UI passes and its own worker pool, with the
// creators of the HUD's four weapon-panel item classes registered.
// The legal scene is on show from the boot's start: its backdrop fades in over its first half
// second (and out again later), and the boot, which waits at its loading screen for the scene's
// "LoadingDone", goes on.
TEST_P(AppBootTest, TheLegalSceneFadesInAndItsSignalEndsTheLoadingScreen)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const StartupTest::UiFrameProbe& ui = run.probe.ui;
    ASSERT_GE(ui.legalAlphas.size(), 30u);
    // The scene is shown as it loads and again as the flow puts it on screen: the fade that
    // counts runs from the last time it began.
    const auto Fade = [](const std::vector<float>& alphas)
    {
        size_t start = 0;
        for (size_t i = 0; i < alphas.size() && alphas[i] < 1.0f; ++i)
            if (alphas[i] == 0.0f)
                start = i;
        return std::vector<float>(alphas.begin() + static_cast<std::ptrdiff_t>(start), alphas.end());
    };
    const std::vector<float> fade = Fade(ui.legalAlphas);
    ASSERT_FALSE(fade.empty());
    EXPECT_EQ(fade.front(), 0.0f) << "it starts unseen";
    size_t opaque = 0;
    while (opaque < fade.size() && fade[opaque] < 1.0f)
        ++opaque;
    ASSERT_LT(opaque, fade.size()) << "it reaches full strength";
    EXPECT_GE(opaque, 10u) << "over many frames (the boot's frames step the UI clock unevenly)";
    for (size_t i = 1; i <= opaque; ++i)
        EXPECT_GE(fade[i], fade[i - 1]) << i;
    if (ui.waitingSeenAt != 0)
    {
        EXPECT_NE(ui.loadingLeftAt, 0u) << "the boot went on past its loading screen";
    }
}

TEST_P(AppBootTest, TheBootLeavesTheTwoDimensionalSystemRunningWithThePanelItemCreators)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0);
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    ASSERT_TRUE(ui->IsInitialised());
    EXPECT_EQ(ui->GetClock().m_PlayMode, 2);
    const std::vector<XString>& passes = ui->GetUiPasses();
    ASSERT_EQ(passes.size(), 14u);
    EXPECT_STREQ(static_cast<const char*>(passes[0]), "UIPass:PPL_NEWGUI_1");
    EXPECT_STREQ(static_cast<const char*>(passes[13]), "UIPass:PPL_NEWGUI_7_OVERLAY");
    EXPECT_STREQ(ui->GetWorkerPool().GetPoolName(), "UI");
    EXPECT_TRUE(ui->GetWorkerPool().IsStarted());
    EXPECT_EQ(ui->GetWorkerPool().GetThreadCount(), std::max(1u, std::thread::hardware_concurrency()));
    EXPECT_EQ(ui->GetItemCreators().size(), 4u);
    for (uint16_t type : {7029, 7030, 7031, 7032})
    {
        cIP2_2DSystem::ItemCreator make = ui->FindItemCreator(type);
        ASSERT_NE(make, nullptr) << type;
        std::unique_ptr<cIP2_2DP> item(make());
        EXPECT_EQ(item->GetType(), type);
    }
}

// The UI start-up makes the game's twenty fonts and the special font from the shipped data;
// the first update packs their glyphs, and a preload joins the page at a later one.
TEST_P(AppBootTest, TheFontsStartFromTheShippedDataAndPreloadsJoinThePage)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0);
    const StartupTest::FontFrameProbe& fonts = run.probe.fonts;
    ASSERT_TRUE(fonts.seen);
    EXPECT_EQ(fonts.fonts, 20u);
    EXPECT_TRUE(fonts.specialFont);
    EXPECT_EQ(fonts.specialGlyphs, 4u);
    EXPECT_EQ(fonts.blitzkrieg24, 1003u);
    EXPECT_EQ(fonts.defaultFontId, 1000u);
    EXPECT_TRUE(fonts.pagePacked);
    EXPECT_TRUE(fonts.mainPage);
    EXPECT_TRUE(fonts.preloadMade);
    EXPECT_TRUE(fonts.preloadPacked);
}

// The boot reads the equipment's defaults, its 78 row files and the panel placements from the
// staged data, and keeps them for the run: every row has its definition and the panel its order.
TEST_P(AppBootTest, TheBootReadsEveryEquipmentFile)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    for (const std::string& line : Lines(run.log))
        EXPECT_EQ(line.find("Scripts/Equip/"), std::string::npos) << line;
    EXPECT_GE(GetEquipDefinitionLoadCount(), 1) << "the boot's load is never undone";
    for (uint32_t row = 0; row < kEquipCount; ++row)
        EXPECT_NE(GetEquipDatum(row), nullptr) << GetEquipName(row);
    EXPECT_EQ(GetEquipPanelSortKey(37), 39u) << "BazookaPie: row 3, place 9";
    EXPECT_EQ(GetEquipPanelSortKey(50), 10000u) << "Nothing is never placed";
}

// The audio starts from the shipped banks: the master pair from the "Mobile/" folder, then the
// boot's seven groups in their order, each loaded without a failure.
TEST_P(AppBootTest, TheAudioLoadsTheMasterPairAndTheBootsSevenGroupsInOrder)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const std::vector<std::string> banks = {
        "Audio/Mobile/Skurls.bank",          "Audio/Mobile/Skurls.strings.bank",
        "Audio/Mobile/Skurls/Frontend.bank", "Audio/Mobile/Skurls/HUD.bank",
        "Audio/Mobile/Skurls/Weapons.bank",  "Audio/Mobile/Skurls/Vehicles.bank",
        "Audio/Mobile/Skurls/RoundResults.bank", "Audio/Mobile/Skurls/FanFares.bank",
        "Audio/Mobile/Skurls/Frontend_Speech.bank",
    };
    // The flow's front-end music loads once the audio is set up, in whichever frame the flow
    // next updates (a run may end its boot first): it stands apart from the boot's own order.
    std::vector<std::string> boot;
    size_t music = 0;
    for (const std::string& line : run.bankLoads)
    {
        if (line.find("Audio/Mobile/Skurls/Music.bank,") == std::string::npos)
            boot.push_back(line);
        else
        {
            ++music;
            EXPECT_NE(line.find(") = 0"), std::string::npos) << line;
        }
    }
    EXPECT_LE(music, 1u) << "the front-end music's bank, at most once";
    ASSERT_GE(boot.size(), banks.size());
    for (size_t i = 0; i < banks.size(); ++i)
    {
        EXPECT_NE(boot[i].find(banks[i] + ","), std::string::npos) << boot[i];
        EXPECT_NE(boot[i].find(") = 0"), std::string::npos) << boot[i];
    }
}

// At the front end the boot's input step has made the mouse and the pad as devices 0 and 1 and
// registered the 120 actions, so the GUI's actions resolve (the debug menu is no action), and
// both replays have listed their sources; the exit empties the tables.
TEST_P(AppBootTest, TheBootMakesTheInputDevicesAndActionsTheGuiAndReplaysFind)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_NE(run.probe.exitRequestedAtStep, 0u) << "the front end never stood";
    ASSERT_GE(run.probe.devices.size(), 2u);
    EXPECT_EQ(run.probe.devices[0], "Mouse");
    EXPECT_EQ(run.probe.devices[1], "GamePad");
    EXPECT_EQ(run.probe.actionCount, 120u);
    EXPECT_EQ(run.probe.guiActions, (std::vector<int32_t>{52, 53, -1, 45, 46, 47, 48, 13, 14}));
    EXPECT_TRUE(run.probe.replayFileFound);
    EXPECT_TRUE(run.probe.replayManFound);
    EXPECT_EQ(run.probe.replayControls, 120u) << "one control per action";
    EXPECT_EQ(run.devicesAtEnd, 0u);
    EXPECT_EQ(run.sourcesAtEnd, 0u);
}

// Start pressed on the title signs in one user, the primary, on pad 2: the pad device the
// device's controllers and touch controls feed.
TEST_P(AppBootTest, TheBootedPrimaryUserReadsTheDevicesPad)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_NE(run.probe.exitRequestedAtStep, 0u) << "the front end never stood";
    EXPECT_EQ(run.probe.activeUsers, 1u);
    EXPECT_EQ(run.probe.primaryPad, 2);
}

// The services set up the save tree at the current version before the front end; the signed-in
// user reaches the front end with no sibling while its gamer has no save data, and a gamer given
// the shipped defaults reads every key the settings read without an undefined datum.
TEST_P(AppBootTest, TheServicesMakeTheSaveTreeAndTheShippedDefaultsReadWhole)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_NE(run.probe.exitRequestedAtStep, 0u) << "the front end never stood";
    EXPECT_EQ(run.probe.saveVersion, "dystopia");
    EXPECT_TRUE(run.probe.saveTreeMade);
    EXPECT_EQ(run.probe.primarySibling.GetSiblingIndex(), 0u) << "the profile share the save names";
    EXPECT_EQ(run.probe.defaultKeysRead, 12u);
    EXPECT_EQ(run.probe.defaultErrors, 0u) << run.log;
    EXPECT_EQ(run.probe.defaultSibling, 0u);
}

// The team list's default team is the shipped defaults' first team, playing from the first
// fort of the shipped fort file.
TEST_P(AppBootTest, TheDefaultTeamComesFromTheShippedDefaultsWithTheFirstShippedFort)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_FALSE(run.probe.firstFort.empty()) << "no fort booted";
    EXPECT_EQ(run.probe.defaultTeam, "FE.DefaultTeamName|" + run.probe.firstFort + "|0");
}

// The host player's gamer, given the shipped defaults, answers every settings getter with the
// defaults' values without an undefined datum; the primary user's bindings come through the
// save's merge, one for each action a fresh binder of the user's binds.
TEST_P(AppBootTest, TheShippedDefaultsAnswerEverySettingAndThePrimaryUsersBindingsComeThroughTheSave)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_NE(run.probe.exitRequestedAtStep, 0u) << "the front end never stood";
    ASSERT_NE(run.probe.accessorGamer, 0u) << "no active primary user to register a gamer for";
    EXPECT_EQ(run.probe.settings,
              "music=1;sound=1;narration=1;graphics=2;scheme=0;mic=0;sensitivity=4;subtitles=on;rumble=on;"
              "touch=none;layoutDialog=unseen;welcome=unseen;vehicles=on;weapons=on;theme=china;"
              "default=FE.Scheme.Beginner;rank=none;rankSeen=unseen;forts=seen;");
    EXPECT_EQ(run.probe.accessorErrors, 0u) << run.probe.accessorErrorText;
    EXPECT_FALSE(run.probe.freshActions.empty());
    EXPECT_EQ(run.probe.boundActions, run.probe.freshActions);
}

// Service start makes the one front-end cache, which the front end finds; the run makes no
// second one on the way, and a second run's start leaves one alive.
TEST_P(AppBootTest, ServiceStartMakesTheFrontEndCacheOnce)
{
    BootRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_NE(run.probe.exitRequestedAtStep, 0u) << "the front end never stood";
    EXPECT_TRUE(run.probe.cacheAtFrontEnd);
    EXPECT_EQ(run.probe.cacheLiveAtFrontEnd, 1u);
    EXPECT_EQ(run.probe.cachesSeen.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Runs, AppBootTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return std::string(info.param == 0 ? "First" : "Second"); });
