// GameApp: the game's application object, a task application made by the game's start-up
// record. It mounts the bundle's folders, reads the command line (or the fallback configuration
// switch), starts the general job pool, initialises the task application, registers its
// resource callbacks, starts the particle service, creates the game task tree (TaskMan and its
// root), and on its begin run has the start-up record bring up the user interface. It holds the
// display and effect settings the switches set, the cameras of the render layers (rebuilt when
// the display changes size) and the chosen language. It stops ticking once the game has asked
// to exit.
#pragma once

#include <cstdint>

#include "Skurls/GameSettings.h"
#include "XApp/HuxTaskAppBase.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XS/actions/camera/IXCamera.h"

class GameShell;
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

    // No input service yet (the game makes its own later); the user flag set.
    explicit GameApp(GameShell* shell);
    ~GameApp() override;

    HuxClass* GetClass() override;
    // 0 without ticking once the game asked to exit; the 3D base's tick otherwise.
    int32_t Tick() override;
    // The task application's frame, then the game's own per-frame work.
    HRESULT UpdateFrame(float step) override;
    // One switch (names without case): "/CONFIG" reads the file it names as switches (refusing a
    // file being read, nesting at most kMaxConfigNesting deep); the game's own set game
    // variables and settings; every switch past the first few also skips the title screen; the
    // engine's switches come last.
    HRESULT HandleSwitch(const char* name, const char* value) override;
    // The bundle's folders mounted, the command line, the general pool, the task application's
    // initialisation, then the game task tree under the task manager's root.
    HRESULT Initialise(const HuxAppDesc* description) override;
    // Logs the logic frames the task tree ran, then the task application's shutdown.
    HRESULT Shutdown() override;
    // The render manager's begin run, then the start-up record's interface initialisation.
    HRESULT BeginRunHook() override;

    // ---- settings and switches (GameAppSwitches.cpp) ----
    // Configuration files read from one another nest at most this deep.
    static constexpr uint32_t kMaxConfigNesting = 4;
    // Size, vsync, window mode and the effect settings into the switch table; ambient
    // occlusion is read from the switches but never written back.
    void SaveSettingsSwitches();
    const GameSettings& GetSettings() const { return m_settings; }
    GameSettings& GetSettings() { return m_settings; }
    void SetBackgroundBlur(bool flag) { m_settings.BackgroundBlur = flag; }
    bool GetBackgroundBlur() const { return m_settings.BackgroundBlur; }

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
    // The language table of the index ("bootData:/Language/%s%s.bin").
    void GetLanguageFilePath(uint32_t index, XString* out) const;

    // The game's exit request (its exit state); the frame stops ticking.
    void RequestExit() { m_exitRequested = 1; }
    bool IsExitRequested() const { return m_exitRequested != 0; }
    uint32_t GetFrameCount() const { return m_frames; }
    // Set when a replay file reaches its quit record: the task tree stops pumping the platform
    // and rendering.
    void SetHalted() { m_halted = 1; }
    bool IsHalted() const { return m_halted != 0; }
    TaskMan* GetTaskMan() const { return m_pTaskMan; }

    // The process's application when it is the game's; null otherwise.
    static GameApp* GetGameInstance();
    static HuxClass* GetStaticClass();

private:
    // Defines the mounts of the application bundle's folders ("bootCommon:" and the others).
    void MountBundleFolders();
    // The debug overlay with the engine's font, and the scene-script service that gives the
    // render manager its passes and layers.
    void StartRendering();
    // TaskMan under the task manager's root, with the game's root task.
    HRESULT CreateTaskTree();
    // The bundles' string tables and the game's creation callbacks on the graphical resource
    // manager, then the particle service under the task manager's root.
    void StartResourceServices();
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
    uint8_t m_exitRequested = 0;
    uint8_t m_halted = 0;
    uint32_t m_frames = 0;
    HuxPtr<TaskMan> m_pTaskMan;

    GameSettings m_settings;
    // The configuration files being read, outermost first.
    XString m_configFiles[kMaxConfigNesting];
    uint32_t m_configDepth = 0;

    XCameraProjection m_perspective = {};
    XCameraProjection m_closeZoom = {};
    HuxPtr<XCamera> m_cameras[kGameCameraCount];
    float m_aspect = 0.0f;
    float m_halfWidth = 0.0f;
    float m_halfHeight = 0.0f;
    // The level editor's close-zoom distance ("Zoom" / "LevelEditorCloseDistance").
    float m_closeDistance = 0.0f;

    uint8_t m_languageChosen = 0;
    uint32_t m_languageIndex = 0;
};
