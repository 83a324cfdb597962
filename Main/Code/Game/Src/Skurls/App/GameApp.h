// GameApp: the game's application object, a task application made by the game's start-up
// record (GameShell). Its start-up (GameAppStartup.cpp) mounts the bundle's folders, installs
// the file event handler and the wad system, starts the general job pool, reads the command
// line (or the fallback configuration switch) and the game options, initialises the task
// application, starts the boot services, registers the resource callbacks, builds the cameras
// and creates the game task tree (TaskMan and its root); its shutdown takes them down in a
// fixed order. On its begin run the start-up record brings up the user interface. It answers
// the engine's quit, background and wake messages, holds the display and effect settings the
// switches set, the cameras of the render layers, the chosen language and the error text of
// the file reports, and stops ticking once the game is quitting.
#pragma once

#include <cstdint>
#include <mutex>

#include "Skurls/App/GameSettings.h"
#include "Skurls/App/SharedResourceSet.h"
#include "XApp/HuxTaskAppBase.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XS/actions/camera/IXCamera.h"

class FileEventHandler;
class GameShell;
class Message;
class TaskMan;
class XCamera;

// The cameras the application makes for the render layers, beside the engine's own.
enum class GameCamera : uint32_t
{
    GameBackground,
    GuiBackground,
    GuiOverlay,
    Fade,
    Spare,
    Editor,
    Count,
};

// A display size change: the new size in pixels, and 1 when the player asked for it.
struct GameDisplayChange
{
    int32_t Width = 0;
    int32_t Height = 0;
    uint8_t UserInitiated = 0;
};

class GameApp : public HuxHelp::HuxTaskAppBase
{
public:
    // The configuration switch used when the command line is empty.
    static constexpr const char* kFallbackCommandLine = "/CONFIG:root:/Default.cfg";

    // The mount names of the bundle's folders, in the order they are defined.
    static constexpr uint32_t kFolderMountCount = 21;
    // How often the shutdown pumps a platform that does not close, and the pause between pumps.
    static constexpr uint32_t kShutdownPumpLimit = 250;
    static constexpr uint32_t kShutdownPumpPauseMs = 2;
    // The engine messages the application answers.
    static constexpr uint16_t kMsg_Quit = 0x100;
    static constexpr uint16_t kMsg_Close = 0x200;
    static constexpr uint16_t kMsg_Background = 0x102;
    static constexpr uint16_t kMsg_Suspend = 0x103;
    static constexpr uint16_t kMsg_Wake = 0x104;

    // The settings' defaults, reduced scale (the world drawn at half size), no input service
    // yet (the boot chain starts it), the game-state record.
    explicit GameApp(GameShell* shell);
    // The file event handler off the storage, the game-state record gone.
    ~GameApp() override;

    HuxClass* GetClass() override;
    // 0 without ticking while quitting; the 3D base's tick otherwise.
    int32_t Tick() override;
    // The task application's frame, then the game's own per-frame work and the font manager's
    // update.
    HRESULT UpdateFrame(float step) override;
    // Quit (0x100, 0x200): Exit requested, the game unpaused, quitting. Background (0x102,
    // 0x103) and wake (0x104) go to the sleep service. Then the base's handling.
    int32_t HandleMessage(const Message* message) override;
    // One switch (names without case): "/CONFIG" reads the file it names as switches (refusing a
    // file being read, nesting at most kMaxConfigNesting deep); the game's own set game
    // variables and settings; every switch past the first few also skips the title screen; the
    // engine's switches come last.
    HRESULT HandleSwitch(const char* name, const char* value) override;
    // ---- start-up and shutdown (GameAppStartup.cpp) ----
    // The start-up's steps in order; a failure of the task application ends it with that
    // status. Answers the script system's start (or 0 without the event system).
    HRESULT Initialise(const HuxAppDesc* description) override;
    // The platform module (pumped until closed, at most kShutdownPumpLimit times), the game
    // variables, the task application, the GUI and the users, the script system.
    HRESULT Shutdown() override;
    // The render manager's begin run, then the start-up record's UI start-up.
    HRESULT BeginRunHook() override;
    // The bundle folder ("<bundle>/") and the data folder ("<bundle>//DataIOS") of the bundle.
    void BuildAppDataPaths(const char* bundlePath);
    const XString& GetBundleFolder() const { return m_bundleFolder; }
    const XString& GetDataFolder() const { return m_dataFolder; }
    // base + sub ("%s%s" when sub begins with '/', else "%s/%s"); null sub: base.
    static XString MakeMountPath(const char* base, const char* sub);
    FileEventHandler* GetFileEventHandler() const { return m_pFileEventHandler; }
    // The virtual drive: "?VdriveName" mounted at the folder "VdrivePath" names, when both are
    // set. Before the switches a missing path is reported; after them it is optional too.
    void MountVirtualDrive(IXMultiStorage* storage, bool pathOptional);

    // ---- settings and switches (GameAppSwitches.cpp) ----
    // Half the width of the near plane at a distance of 1: the game's field of view.
    static constexpr float kHalfWidthFactor = 0.1821251f;
    // Configuration files read from one another nest at most this deep.
    static constexpr uint32_t kMaxConfigNesting = 4;
    // Size, vsync, window mode and the effect settings into the switch table; ambient
    // occlusion is read from the switches but never written back.
    void SaveSettingsSwitches();
    const GameSettings& GetSettings() const { return m_settings; }
    GameSettings& GetSettings() { return m_settings; }
    void SetBackgroundBlur(bool flag) { m_settings.BackgroundBlur = flag; }
    bool GetBackgroundBlur() const { return m_settings.BackgroundBlur; }
    // A word of changes to the display settings not yet taken over; the options clear it before
    // they write the graphics level.
    uint32_t GetSettingsChanged() const { return m_settingsChanged; }
    void SetSettingsChanged(uint32_t word) { m_settingsChanged = word; }
    SharedResourceSet& GetSharedResources() { return m_sharedResources; }

    // ---- cameras (GameAppCameras.cpp) ----
    // The perspective and close-zoom projections for the size, the game's cameras (each
    // replacing the previous call's) and their render layers; a size of 0 changes nothing
    // (S_FALSE).
    HRESULT SetupCameras(uint32_t width, uint32_t height);
    // The engine camera back to the perspective view; the GUI background layer to its camera.
    void ApplyPerspectiveCamera();
    // The close-zoom projection rebuilt from the stored factors, on the engine camera.
    void ApplyCloseZoomCamera();
    XCamera* GetGameCamera(GameCamera which) const { return m_cameras[static_cast<uint32_t>(which)]; }
    const XCameraProjection& GetPerspectiveProjection() const { return m_perspective; }
    const XCameraProjection& GetCloseZoomProjection() const { return m_closeZoom; }
    float GetAspect() const { return m_aspect; }
    // The orthographic zoom: a base scale and a factor (the match camera sets the factor to its
    // distance over the base scale); both 1 until set. Setting the factor rebuilds the engine
    // camera's projection when it is orthographic: its extents are those of the factor 1 view
    // times the factor.
    float GetZoomBaseScale() const { return m_zoomBase; }
    float GetZoomFactor() const { return m_zoomFactor; }
    void SetZoomFactor(float factor);

    // ---- display changes (GameAppDisplay.cpp) ----
    // A served display-mode change: the player's, from the options screens.
    HRESULT DisplayChanged(const DisplayModeRecord& mode) override;
    // The display, the render targets, the pass viewports, the cameras, the game's renderers
    // and the 2-D interface's layout space follow the new size; a size of 0 is ignored.
    void OnDisplayChanged(const GameDisplayChange& change);

    // ---- language (GameAppLanguage.cpp) ----
    // The language of the device's locale (1 becomes 0), remembered as chosen.
    void ChooseLanguage();
    bool IsLanguageChosen() const { return m_languageChosen != 0; }
    uint32_t GetLanguageIndex() const { return m_languageIndex; }
    // The player's choice on the settings screen: chosen, and marked changed until read.
    void SetLanguageIndex(uint32_t index)
    {
        m_languageIndex = index;
        m_languageChosen = 1;
        m_languageChanged = 1;
    }
    bool IsLanguageChanged() const { return m_languageChanged != 0; }
    void ClearLanguageChanged() { m_languageChanged = 0; }
    // The language table of the index ("bootData:/Language/%s%s.bin").
    void GetLanguageFilePath(uint32_t index, XString* out) const;

    // Quitting, and Exit requested of the game-state record; the frame stops ticking.
    void RequestQuit();
    bool IsQuitRequested() const { return m_quitting != 0; }
    // The text of the last file report; empty before one. Any thread.
    void SetErrorText(const char* text);
    XString GetErrorText() const;

    // ---- analytics (GameAppAnalytics.cpp): passed on with the primary user's gamer when an
    // analytics manager exists; nothing otherwise ----
    void LogAnalyticsScreen(const char* screen);
    void LogAnalyticsEvent(const char* category, const char* action, const char* label, int32_t value);
    void LogAnalyticsException(const char* text);
    void LogAnalyticsTiming(const char* category, const char* callback, const char* name, int32_t value);
    uint32_t GetFrameCount() const { return m_frames; }
    // Set when a replay file reaches its quit record: the task tree stops pumping the platform
    // and rendering.
    void SetHalted() { m_halted = 1; }
    bool IsHalted() const { return m_halted != 0; }
    TaskMan* GetTaskMan() const { return m_pTaskMan; }

    // The general pool's workers for the next start: a count set beforehand (0 plays every job on
    // the main thread, as a run comparing threaded and inline play needs), or, when none was set
    // or a negative one, one a hardware thread and never fewer than one.
    static void SetGeneralPoolWorkers(int32_t count);
    static uint32_t GetGeneralPoolWorkers(uint32_t hardwareThreads);

    // The process's application when it is the game's; null otherwise.
    static GameApp* GetGameInstance();
    static HuxClass* GetStaticClass();

protected:
    // The task application base's initialisation (a test stands in for a failing one).
    virtual HRESULT InitialiseTaskApplication(const HuxAppDesc* description);

private:
    // ---- start-up steps (GameAppStartup.cpp) ----
    // The folders' mounts, then "level" and "mission_scripts" below "common:".
    void MountAppFolders(IXMultiStorage* storage);
    // The file event handler on the storage, the wad system as its archives.
    void InstallFileServices(IXMultiStorage* storage);
    // The empty command line becomes the fallback; each argument to HandleSwitch.
    void ReadCommandLine();
    // A service of the class under the task manager's root; logged when it cannot be made.
    template <class T> T* AddRootService(const char* what);
    // The string tables and the shader library of the boot bundles.
    void LoadBootTables();
    // The debug overlay, the scene-script and shadow services, the capture atlas.
    void StartRendering();
    // The creation callbacks, then the particle service under the task manager's root.
    void StartResourceServices();
    // TaskMan under the task manager's root, with the game's root task.
    HRESULT CreateTaskTree();
    // The analytics and HTTP configurations, and the application's registration.
    void StartOnlineServices();
    // The resolvers, the world's clock, and with the event system the resource groups.
    HRESULT StartWorldServices(HRESULT result);
    // Pumps the platform until it is closed, at most kShutdownPumpLimit times.
    void ClosePlatform();
    // ---- switch steps (GameAppSwitches.cpp) ----
    // The file's switches, unless it is being read already or the nesting is full (logged).
    HRESULT ReadConfigFile(const char* path);
    // The switches before the title is skipped; true when the handling ends.
    bool HandleEarlySwitch(const char* name, const char* value);
    // The game's flags, the locale and the renderer's switch; true when the handling ends.
    bool HandleGameSwitch(const char* name, const char* value);
    // The display and effect settings; the engine's switches follow.
    void ApplySettingSwitch(const char* name, const char* value);
    // Binds each layer of the comma-separated list that the render manager knows to the
    // camera; unknown names are skipped. Answers how many were bound.
    uint32_t BindLayers(const char* names, XCamera* camera);

    static constexpr uint32_t kGameCameraCount = static_cast<uint32_t>(GameCamera::Count);

    GameShell* m_pShell;
    uint8_t m_quitting = 0;
    uint8_t m_halted = 0;
    uint32_t m_frames = 0;
    HuxPtr<TaskMan> m_pTaskMan;

    GameSettings m_settings;
    uint32_t m_settingsChanged = 0;
    SharedResourceSet m_sharedResources;
    // The configuration files being read, outermost first.
    XString m_configFiles[kMaxConfigNesting];
    uint32_t m_configDepth = 0;

    XCameraProjection m_perspective = {};
    XCameraProjection m_closeZoom = {};
    HuxPtr<XCamera> m_cameras[kGameCameraCount];
    float m_aspect = 0.0f;
    float m_halfWidth = kHalfWidthFactor;
    float m_halfHeight = 0.0f;
    float m_zoomBase = 1.0f;
    float m_zoomFactor = 1.0f;
    // The level editor's close-zoom distance ("Zoom" / "LevelEditorCloseDistance").
    float m_closeDistance = 0.0f;

    uint8_t m_languageChosen = 0;
    uint8_t m_languageChanged = 0;
    uint32_t m_languageIndex = 0;

    XString m_bundleFolder;
    XString m_dataFolder;
    HuxPtr<FileEventHandler> m_pFileEventHandler;
    mutable std::mutex m_errorLock;
    XString m_errorText;
};
