// GameFlow: the root task of the game task tree and the game's top-level controller. Its
// behaviour is a chain of steps, one current at a time, each naming its successor: the boot
// (language, boot bundles, GUI, input, platform readiness, queued bundles, the game services),
// then the game-state machine of the front end, the matches and the exit. An override step
// runs in place of the current one; a render step suspends both and runs in the render-side
// update until it clears itself. The application makes it by class id as the root of TaskMan;
// it is the parent of the match's flow logic and ender and of the front-end and match
// managers. Its logic steps run on the engine's logic worker while the frame's thread waits,
// its render steps on the frame's thread: the two never overlap. This file's start-up code
// also keeps the game-state record.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/Catalogue/ContentPacks.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "XBase/HuxPtr.h"

class BaseFlowLogic;
template <class Owner> class SleepObserver;
namespace Gui
{
struct InitParams;
}

extern const CLSID CLSID_GameFlow;

class GameFlow : public BaseManager
{
public:
    // The boot bundles, one flag each.
    enum Bundle : uint32_t
    {
        kBundle_SuperBundle = 0x1,
        kBundle_Startup = 0x2,
        kBundle_DevOnly = 0x4,
        kBundle_Editor = 0x1000,
        kBundle_InGame = 0x4000,
        kBundle_Font = 0x20000,
        kBundle_Core = 0x40000,
    };
    // The queued boot bundles finish no sooner than this after they are queued.
    static constexpr uint32_t kBootBundleDelayMs = 5000;
    // Render frames between two queued bundle loads.
    static constexpr uint32_t kRenderFramesPerQueuedBundle = 10;
    // How long the exit waits for the analytics manager's work.
    static constexpr uint32_t kExitWaitMs = 10000;
    // Game seconds between two analytics pings.
    static constexpr float kPingInterval = 300.0f;
    // The match logic's states the flow acts on.
    static constexpr int32_t kMatchState_Ready = 3;
    static constexpr int32_t kMatchState_Running = 5;
    static constexpr int32_t kMatchState_Finished = 7;

    // A step: run once a logic frame (a render step once a render frame) until it names its
    // successor. The name is the step's in the log and the tests' traces.
    using StepFunction = void (GameFlow::*)();
    struct Step
    {
        StepFunction run = nullptr;
        const char* name = "";
    };

    // A class the flow makes by its id, with the name its lines give it.
    struct NamedClass
    {
        const CLSID* classId;
        const char* name;
    };

    // The millisecond tick count the deadlines read; null puts the engine's back.
    typedef uint32_t (*TickSource)();
    static void SetTickSource(TickSource source);
    static uint32_t ReadTickCount();

    // The flow, or null while none exists.
    static GameFlow* GetInstance();
    // The exit has begun: the every-frame screen pipeline stops.
    bool HasBegunExit() const { return m_exitDeadline != 0; }
    // The game-state record's life: built and published as the application starts, cleared as
    // it goes (each game of the process starts from the initial record).
    static void StartGameState();
    static void EndGameState();
    // The UI's "LoadingDone": the loading screen has had its time.
    static void OnLoadingDone();
    // Whether the flow waits for the loading screen. Any thread.
    static bool IsWaitingForLoading();
    // Whether a flow exists that has not started the game's services yet (its boot still runs);
    // the front end's screens wait for them. Any thread.
    static bool IsBooting();

    // Registers the sleep observer "GameFlow" and keeps a background start.
    void Initialise() override;
    // The analytics ping, then the override step, else the current step, unless a render step is
    // set. Every frame (0).
    float Update(float gameTime) override;
    // The render step when one is set; one more render frame counted.
    float RenderUpdate(float renderTime) override;

    // Loads the flag's file once, with deferred initialisation for In-Game only.
    void LoadBundle(uint32_t flag);
    // Unloads the flag's file by name when it is loaded.
    void UnloadBundle(uint32_t flag);
    uint32_t GetLoadedBundles() const { return m_loadedBundles; }
    // The file of a flag; null for a value that is not one flag of the table.
    static const char* GetBundleFile(uint32_t flag);
    // The "Session" event, "End" or "Ping", to the analytics manager; nothing without one.
    void SendSessionEvent(bool end);
    // The event's datum: "Type" "Session", "Name" "End" or "Ping", "Platform" 8.
    static HuxPtr<HuxScript::Datum> MakeSessionHit(bool end);
    // The match logic is dead; false without one.
    bool IsMatchFinished() const;
    // A match logic that is not yet dead.
    bool IsMatchInProgress() const { return m_pMatchLogic && !IsMatchFinished(); }

    // A step of another part of the game run after the flow's own every logic frame, until it
    // answers true (one at a time: a second replaces the first); what a stored world's bake
    // leaves to do while no loading screen shows.
    typedef bool (*PostedStep)();
    void Post(PostedStep step) { m_posted = step; }
    PostedStep GetPosted() const { return m_posted; }

    const Step& GetStep() const { return m_step; }
    const Step& GetOverrideStep() const { return m_override; }
    const Step& GetRenderStep() const { return m_render; }
    float GetNextPingTime() const { return m_nextPingTime; }
    uint32_t GetPingCount() const { return m_pings; }
    int32_t GetSleepState() const { return m_sleepState.load(std::memory_order_acquire); }
    BaseFlowLogic* GetMatchLogic() const { return m_pMatchLogic; }
    TaskObject* GetMatchEnder() const { return m_pMatchEnder; }
    const std::vector<uint32_t>& GetBundleQueue() const { return m_bundleQueue; }
    // The observer's awake and background states. Any thread.
    void StoreSleepState(int32_t state) { m_sleepState.store(state, std::memory_order_release); }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    GameFlow();
    // Releases what the flow holds, from whatever step it is at: the sleep observer leaves the
    // service (which may outlive the flow), the match's objects go, and the input devices are
    // let go of as the exit would.
    ~GameFlow() override;

private:
    void Next(StepFunction run, const char* name);
    void SetOverride(StepFunction run, const char* name);
    void SetRender(StepFunction run, const char* name);
    void ClearOverride() { m_override = Step(); }
    void ClearRender() { m_render = Step(); }
    // GameState::Apply, with the line naming the state it leaves current.
    void ApplyGameState();

    // ---- the boot chain (GameFlowBoot.cpp) ----
    void BootLanguage();
    void BootSettle();
    void BootWaitForLoading();
    void BootInputAndGui();
    void BootFrontEndGui();
    void BootPlatformReady();
    void BootFrame7();
    void BootFrame8();
    void BootFrame9();
    void BootFrame10();
    void BootFrame11();
    void BootQueueBundles();
    void BootLoadQueuedBundles();
    void BootFrame14();
    void BootFrame15();
    void BootFrame16();
    void BootRenderFrame();
    void BootOverrideFrames();
    void BootDone();
    void RenderOutlineFont();
    void RenderClearOnce();
    void OverrideFirst();
    void OverrideSecond();
    static void BuildGuiParams(Gui::InitParams* params);
    // A service of the class id under the task manager's root; logged and skipped when the
    // registry does not know the id, the class is no service or the task manager refuses it.
    static void StartService(const CLSID& classId, const char* name);

    // ---- the service start-up (GameFlowServices.cpp) ----
    void StartServices();
    static void LoadManifests(bool demo);
    static void RegisterWeaponPanelItems();

    // ---- the game states (GameFlowStates.cpp) ----
    void PostServices();
    void ApplyStateStep();
    void RequestFrontEnd();
    void EnterFrontEndSetUp();
    void EnterFrontEnd();
    void Title();
    void FirstTitle();
    void AutoExec();
    // The auto-executed level's match asked for: at once, or, with a stored world named, by the
    // finish of that world's bake.
    void RequestAutoExecMatch();
    void Booted();
    void WaitForRequest();
    void TearDown();
    void TearDownDetach();
    void DispatchGameState();
    void StartMatch();
    void WaitMatchReady();
    void RunMatch();
    void EndMatch();
    void Exit();
    void ExitWait();
    void ExitStop();
    void Idle();
    void RenderFrontEndSetUp();
    void RenderMatchSetUp();
    void RenderReleaseReferences();
    void RenderExitCleanUp();
    void OverrideClear();
    // The managers each front-end or match entry makes, initialised and appended in order.
    void AttachManagers(bool frontEnd);
    // The level "?Level" names into the match description, its folders mounted; false (logged,
    // the description made unavailable) when a level is named that does not load or is refused.
    static bool LoadAutoExecLevel();
    static void PlaceListenerAtGuiCamera();
    // The match's ender and logic let go of, the "mission" mount removed.
    void ReleaseMatch();

    Step m_step;
    PostedStep m_posted = nullptr;
    Step m_override;
    Step m_render;
    uint32_t m_loadedBundles = 0;
    uint32_t m_bootDeadline = 0;
    float m_nextPingTime = 0.0f;
    uint32_t m_exitDeadline = 0;
    bool m_firstTitle = true;
    // The installed packs the automatic start asks for and mounts before its level.
    ContentPackListMount m_contentPacks;
    // The equipment-definitions load the services step took, given back when the flow goes.
    bool m_holdsDefinitions = false;
    // The panel placements the services step read, cleared when the flow goes.
    bool m_holdsPlacements = false;
    HuxPtr<BaseFlowLogic> m_pMatchLogic;
    HuxPtr<TaskObject> m_pMatchEnder;
    HuxPtr<SleepObserver<GameFlow>> m_pSleepObserver;
    std::vector<uint32_t> m_bundleQueue;
    std::atomic<int32_t> m_sleepState{0};
    uint32_t m_renderFrames = 0;
    std::atomic<bool> m_loadingDone{false};
    std::atomic<bool> m_waitingForLoading{false};
    std::atomic<bool> m_servicesStarted{false};
    uint32_t m_pings = 0;
};
