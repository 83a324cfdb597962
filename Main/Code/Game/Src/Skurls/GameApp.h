// GameApp: the game's application object, a task application made by the game's start-up
// record. It mounts the bundle's folders, reads the command line (or the fallback configuration
// switch), starts the general job pool, initialises the task application, registers its
// resource callbacks, starts the particle service, creates the game task tree (TaskMan and its
// root), and on its begin run has the start-up record bring up the user interface. It stops
// ticking once the game has asked to exit.
#pragma once

#include <cstdint>

#include "XApp/HuxTaskAppBase.h"
#include "XBase/HuxPtr.h"

class GameShell;
class TaskMan;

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
    // "/CONFIG" loads the configuration file it names; everything else goes to the base.
    HRESULT HandleSwitch(const char* name, const char* value) override;
    // The bundle's folders mounted, the command line, the general pool, the task application's
    // initialisation, then the game task tree under the task manager's root.
    HRESULT Initialise(const HuxAppDesc* description) override;
    // Logs the logic frames the task tree ran, then the task application's shutdown.
    HRESULT Shutdown() override;
    // The render manager's begin run, then the start-up record's interface initialisation.
    HRESULT BeginRunHook() override;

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

    GameShell* m_pShell;
    uint8_t m_exitRequested = 0;
    uint8_t m_halted = 0;
    uint32_t m_frames = 0;
    HuxPtr<TaskMan> m_pTaskMan;
};
