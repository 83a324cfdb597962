// HuxHelp::Hux3dAppBase: the second application base, the frame. It keeps the time scale,
// the running flag, the display mode request and the pending display requests, owns the render
// manager and the camera, and runs one frame per Tick: the waits on the job pools, the clock,
// the update with its clamped and scaled step, the display requests and the render.
#pragma once

#include <cstdint>

#include "XApp/AppBaseRenderTask.h"
#include "XApp/HuxAppBase.h"
#include "XBase/HuxPtr.h"
#include "XRender/DisplayModeRecord.h"

class XCamera;
class XMetalRenderManager;

namespace HuxHelp
{
// Frame statistics of the process (not of an application): nothing reads them but diagnostics.
struct HuxFrameStatistics
{
    struct Sample
    {
        uint32_t Frames;
        float Seconds;
    };
    static constexpr uint32_t kSampleCount = 10;

    uint32_t FrameCounter = 0;
    float PreviousTickTime = 0.0f;
    Sample Samples[kSampleCount] = {};
    uint32_t SampleIndex = 0;
    float FrameSum = 0.0f;
    float SecondsSum = 0.0f;
    int64_t FramesAtPreviousSample = -1;
    float PreviousSampleTime = 0.0f;
    // Filled by ResetFrameStatistics.
    float MinimumFrameTime = 1000.0f;
    float MaximumFrameTime = 0.0f;
    uint32_t FramesAtReset = 0;
    uint8_t ResetValid = 0;
};

// The engine clock: seconds since the start of the second of its first reading, in double
// from whole microseconds, so that a frame's length comes out right at any uptime (seconds in a
// float lose whole frames after three days). Tests put a clock of their own in its place (null
// restores the engine's).
typedef double (*HuxEngineClock)();
void SetEngineClock(HuxEngineClock clock);
double ReadEngineClock();

class Hux3dAppBase : public HuxAppBase
{
public:
    // The longest frame gap one update accepts, in seconds.
    static constexpr float kMaxStep = 0.15f;
    // What a step of exactly 0 becomes.
    static constexpr float kMinStep = 0.001f;

    // 0x100 and 0x200 end the frame (answer 0); 0x105 windowed, 0x106 full screen, 0x201 a
    // window-mode toggle (answer 1, like every other type).
    int32_t HandleMessage(const Message* message) override;
    float SetTimeScale(float scale) override;
    float GetTimeScale() override { return m_timeScale; }
    HRESULT Quit() override;
    bool IsQuitting() override { return m_running == 0; }
    void SetUserValue(uint32_t value) override { m_userValue = value; }
    uint32_t GetUserValue() override { return m_userValue; }
    void SetUserFlag(uint8_t flag) override { m_userFlag = flag; }
    uint8_t GetUserFlag() override { return m_userFlag; }
    HuxClass* GetClass() override;
    // BeginRun, then Tick while running, then the resource manager's lock.
    HRESULT Run() override;
    // The display size from the description, the render manager with the display mode, and
    // the camera. Answers 0.
    HRESULT Initialise(const HuxAppDesc* description) override;
    HRESULT Shutdown() override;
    HRESULT RequestRendererReset() override;

    // One frame: 0 when not running (before or after), 1 when still running after it.
    virtual int32_t Tick();
    virtual HRESULT Reserved1() { return S_OK; }
    virtual HRESULT Reserved2() { return S_OK; }
    virtual HRESULT AfterUpdate() { return S_OK; }
    virtual HRESULT BeforeRender() { return S_OK; }
    virtual HRESULT AfterRender() { return S_OK; }
    // The render manager's begin run.
    virtual HRESULT BeginRunHook();
    // step := min(dt, 0.15) × the time scale; 0 becomes 0.001; 0 while the task manager is
    // paused. Then the frame update, the hook, one display request, the render.
    virtual HRESULT Update(float dt);
    virtual HRESULT UpdateFrame(float step);
    // A display change was served; the hook answers 0.
    virtual HRESULT DisplayChanged(const DisplayModeRecord& mode);
    virtual HRESULT SetRenderOption(uint8_t flag);

    // The begin-run hook, then the frame timers start at the engine clock.
    void BeginRun();
    // Size, both refresh bytes, both mode bytes, window mode, vsync; a mode change is requested.
    void SetDisplayMode(uint32_t width, uint32_t height, uint8_t refresh, uint8_t modeByte,
                        uint32_t windowMode, uint32_t vsync);
    void ResetFrameStatistics();
    void RestartFrameStatistics();

    // The step Update computes from a frame gap, the scale and the pause state.
    static float ComputeStep(float dt, float timeScale, bool paused);
    static const HuxFrameStatistics& GetFrameStatistics();

    XMetalRenderManager* GetRenderManager() const { return m_pRenderManager; }
    XCamera* GetCamera() const { return m_pCamera; }
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    uint32_t GetWindowMode() const { return m_windowMode; }
    uint32_t GetVSync() const { return m_vsync; }
    uint8_t GetRefreshA() const { return m_refreshA; }
    uint8_t GetRefreshB() const { return m_refreshB; }
    bool IsRunning() const { return m_running != 0; }
    bool IsToggleRequested() const { return m_toggleRequested != 0; }
    bool IsModeChangeRequested() const { return m_modeChangeRequested != 0; }
    bool IsResetRequested() const { return m_resetRequested != 0; }
    // The display request the application would send the render manager now.
    DisplayModeRecord MakeDisplayModeRecord() const;
    // The step the last Update computed.
    float GetLastStep() const { return m_lastStep; }

    static HuxClass* GetStaticClass();

protected:
    Hux3dAppBase();
    // Destroys the process's pool manager and its pools, releases the render manager and the
    // camera.
    ~Hux3dAppBase() override;

    // At most one per frame: a toggle, else a mode change, else a renderer reset.
    void ServeDisplayRequest();
    void CountFrame(float now);
    bool IsTaskManagerPaused() const;

    float m_timeScale = 1.0f;
    uint8_t m_running = 1;
    uint8_t m_userFlag = 0;
    uint32_t m_userValue = 0;
    uint32_t m_width = 1920;
    uint32_t m_height = 1080;
    uint32_t m_windowMode = 2; // 0 windowed, 1 full screen borderless, 2 full screen exclusive
    uint8_t m_modeFlagA = 0;
    uint8_t m_modeFlagB = 0;
    uint32_t m_vsync = 1;
    uint8_t m_modeByteA = 32;
    uint8_t m_modeByteB = 32;
    uint8_t m_refreshA = 30;
    uint8_t m_refreshB = 30;
    uint8_t m_toggleRequested = 0;
    uint8_t m_modeChangeRequested = 0;
    uint8_t m_resetRequested = 0;
    uint8_t m_renderEnabled = 1;
    AppBaseRenderTask m_renderTask;
    HuxPtr<XCamera> m_pCamera;
    HuxPtr<XMetalRenderManager> m_pRenderManager;
    float m_lastStep = 0.0f;
};
} // namespace HuxHelp
