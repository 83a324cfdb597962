// HuxHelp::HuxTaskAppBase: the third application base, from which the game's application
// derives. It makes the task manager and the first tasks (the timer service, the input
// service), the resource managers (holding the graphical one from start-up to shutdown) and
// the optional HTTP manager, keeps game and paused time, runs the task manager every frame,
// and reads command-line switches and the configuration file. Its constructor publishes it as
// the process's application.
#pragma once

#include <cstdint>

#include "XApp/Hux3dAppBase.h"
#include "XApp/SplitCommandLine.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "Xrm/XResourceTaskHooks.h"

class BaseTask;
class TaskManager;
class IXMovieTarget;
class MovieService;
class XDataResourceManager;
class XGraphicalResourceManager;
class XHttpManager;
namespace HuxScript
{
class Datum;
}

namespace HuxHelp
{
// Where the application's own messages go (a level, 1 an error, and the text); the game may
// install one.
typedef void (*HuxAppLogCallback)(int32_t level, const char* text);

class HuxTaskAppBase : public Hux3dAppBase
{
public:
    static constexpr uint32_t kSwitchSlots = 20;
    static constexpr uint32_t kMaxSwitches = 19;

    struct Switch
    {
        XString Name;
        XString Value;
        uint8_t Disabled = 0;
    };

    HuxClass* GetClass() override;
    // TaskManager::Reschedule, then the game time becomes time.
    HRESULT Reschedule(float time) override;
    // Nested: only the outermost pause asks the task manager to pause (answers 0; others 1).
    HRESULT Pause() override;
    // Only the resume that ends the outermost pause asks the task manager (answers 0; others
    // 1). A resume without a pause changes nothing.
    HRESULT Resume() override;
    // Classes, resource managers, task manager, timer service, the 3D base, the rendering and
    // the input service, in that order. Answers 0.
    HRESULT Initialise(const HuxAppDesc* description) override;
    // The root's children, the render manager, the graphical resources (shut down, then given
    // back to the registry) and the HTTP manager.
    HRESULT Shutdown() override;
    // Game time (or paused time) grows by the step; the task manager runs at that time; the
    // HTTP manager gets the step in whole milliseconds.
    HRESULT UpdateFrame(float step) override;
    HRESULT SetRenderOption(uint8_t flag) override;

    virtual HRESULT EnableSwitch(const char* name);
    // A name with two or more leading slashes is stored with one, disabled; text after a ':'
    // in the name is dropped; at most 19 switches are kept. Answers 0.
    virtual HRESULT SetSwitch(const char* name, const char* value);
    virtual HRESULT SetSwitchInt(const char* name, int32_t value);
    virtual HRESULT SetSwitchUnsigned(const char* name, uint32_t value);
    virtual HRESULT SetSwitchFloat(const char* name, float value);
    // 0 when the switch was enabled and now is disabled; 1 when absent or disabled already.
    virtual HRESULT DisableSwitch(const char* name);
    virtual HRESULT OnRendererReady() { return S_OK; }
    virtual HRESULT ReservedHook() { return S_OK; }
    // Each argument: HandleSwitch (text before the first ':', text after), or (argument, "").
    virtual HRESULT ParseCommandLine(const XStringVector& arguments);
    // Reads a file of switches through the default storage; a missing file does nothing.
    virtual HRESULT LoadConfigFile(const char* path);
    // The engine's switches (window, size, log, refresh, vsync); unknown ones do nothing.
    virtual HRESULT HandleSwitch(const char* name, const char* value);
    virtual HRESULT InitialiseRendering(const HuxRenderSettings* settings, const uint8_t* flagA,
                                        const uint8_t* flagB);

    // flag set: an input service is made now (replacing an earlier one) under the root task.
    void EnableInputService(bool flag);
    // Makes the movie service on first use (under the root task), points it at the movie
    // manager singleton and hands that the target; answers SetTarget's result.
    HRESULT StartMovie(IXMovieTarget* target);
    // Lets go of the movie manager; the registry frees it once nothing else holds it.
    HRESULT StopMovie();
    // A new HTTP manager (replacing an earlier one) initialised with the datum.
    HRESULT CreateHttpManager(const HuxScript::Datum* config);
    // Nothing: the analytics managers are not part of this system.
    HRESULT CreateAnalyticsManager(const HuxScript::Datum* config);
    HRESULT BindRenderPasses(const char* names, IXUnknown* object);

    // Reduced scale: the world is drawn at half its size.
    void SetReducedScale(bool on) { m_reducedScale = on ? 1 : 0; }
    bool IsReducedScale() const { return m_reducedScale != 0; }
    // Null when none is installed.
    void SetLogCallback(HuxAppLogCallback callback) { m_logCallback = callback; }
    HuxAppLogCallback GetLogCallback() const { return m_logCallback; }

    // The class the input service is made from (the input module sets it); null: none is made.
    static void SetInputServiceClassId(const CLSID* classId);

    // The application the constructor published; null when none exists.
    static HuxTaskAppBase* GetInstance();

    TaskManager* GetTaskManager() const { return m_pTaskManager; }
    XDataResourceManager* GetDataResourceManager() const { return m_pDataResourceManager; }
    // The registry's graphical resource manager, held from initialisation to shutdown.
    XGraphicalResourceManager* GetGraphicalResources() const { return m_pGraphicalResources; }
    XHttpManager* GetHttpManager() const { return m_pHttpManager; }
    BaseTask* GetInputService() const { return m_pInputService; }
    // The service StartMovie made, or null.
    MovieService* GetMovieService() const { return m_pMovieService; }
    IXUnknown* GetGraphicalRoot() const { return m_pGraphicalRoot; }
    bool IsInputEnabled() const { return m_inputEnabled != 0; }
    float GetGameTime() const { return static_cast<float>(m_gameClock); }
    float GetPausedTime() const { return static_cast<float>(m_pausedClock); }
    uint32_t GetPauseCount() const { return m_pauseCount; }
    const XString& GetConfigPath() const { return m_configPath; }
    uint32_t GetSwitchCount() const { return m_switchCount; }
    const Switch& GetSwitch(uint32_t index) const { return m_switches[index]; }
    // The entry of that exact name, or null.
    const Switch* FindSwitch(const char* name) const;

    static HuxClass* GetStaticClass();

protected:
    HuxTaskAppBase();
    // Releases the task manager, the resource and HTTP managers, the services, the switches
    // and the configuration path, then the 3D and first bases' parts; clears the publication.
    ~HuxTaskAppBase() override;

private:
    // Initialises every class awaiting initialisation, with the log mask at 20 meanwhile.
    void InitialisePendingClasses();
    // A new task of the class under the root, or null.
    BaseTask* AddRootTask(BaseTask* task);
    Switch* FindSwitchEntry(const char* name);

    uint32_t m_pauseCount = 0;
    HuxPtr<TaskManager> m_pTaskManager;
    HuxPtr<XDataResourceManager> m_pDataResourceManager;
    HuxPtr<XGraphicalResourceManager> m_pGraphicalResources;
    uint8_t m_inputEnabled = 1;
    HuxPtr<BaseTask> m_pInputService;
    HuxPtr<MovieService> m_pMovieService;
    HuxPtr<XHttpManager> m_pHttpManager;
    HuxPtr<IXUnknown> m_pGraphicalRoot;
    double m_gameClock = 0.0;
    double m_pausedClock = 0.0;
    XString m_configPath;
    Switch m_switches[kSwitchSlots];
    uint32_t m_switchCount = 0;
    XResourceTaskHooks m_resourceHooks;
    uint8_t m_reducedScale = 0;
    HuxAppLogCallback m_logCallback = nullptr;
};

// Null for every index: the analytics managers are not part of this system.
IXUnknown* GetAnalyticsManager(uint32_t index);
} // namespace HuxHelp
