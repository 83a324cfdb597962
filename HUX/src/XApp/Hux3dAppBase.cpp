/*
 * Drives the application frame by frame: Run starts the timers and calls Tick until the running
 * flag falls. A tick waits for the job pools, measures the gap since the previous tick and hands
 * it to Update, which turns it into a step, updates, serves one display request and renders.
 * Messages and setters only store values or raise flags; ServeDisplayRequest acts on the raised
 * requests after the frame's update, so a mode never changes in the middle of one. The statistics
 * and the previous tick's reading belong to the process, so all applications in it share them.
 */
#include "XApp/Hux3dAppBase.h"

#include <algorithm>
#include <atomic>

#include "XApp/HuxAppCreate.h"
#include "XApp/XAppModule.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/HuxClock.h"
#include "XS/actions/camera/XCamera.h"
#include "XRender/XMetalRenderManager.h"
#include "XT/XTThreadPool.h"
#include "XT/XTThreadPoolLocal.h"
#include "XT/XTThreadPoolManager.h"
#include "XTask/Message.h"
#include "XTask/TaskManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/images/XResourceManager.h"

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "Hux3dAppBase", 0, sizeof(HuxHelp::Hux3dAppBase), nullptr, &g_XAppModule, 0, 0, 0, nullptr};
// Runs during static initialisation and builds the class record through GetStaticClass, whose
// function-local static works whatever order the source files initialise in.
HuxClassRegistrar s_registrar(HuxHelp::Hux3dAppBase::GetStaticClass());

constexpr uint16_t kMsg_Quit = 0x100;
constexpr uint16_t kMsg_Windowed = 0x105;
constexpr uint16_t kMsg_FullScreen = 0x106;
constexpr uint16_t kMsg_Close = 0x200;
constexpr uint16_t kMsg_ToggleWindow = 0x201;

HuxHelp::HuxFrameStatistics s_statistics;
// The previous tick's clock reading, at the clock's precision.
double s_previousTick = 0.0;
// Null stands for the engine's own clock. constinit gives it that value before any dynamic
// initialiser runs, so the clock can be read that early.
constinit std::atomic<HuxHelp::HuxEngineClock> s_clock{nullptr};
} // namespace

namespace HuxHelp
{
void SetEngineClock(HuxEngineClock clock)
{
    // Relaxed is enough because only the pointer itself is passed on; no other data is published
    // with it.
    s_clock.store(clock, std::memory_order_relaxed);
}

double ReadEngineClock()
{
    // Loaded once, so the null test and the call use the same pointer even when another thread
    // swaps the clock between them.
    const HuxEngineClock clock = s_clock.load(std::memory_order_relaxed);
    return clock != nullptr ? clock() : static_cast<double>(HuxGetMicroseconds()) * 1e-6;
}

HuxClass* Hux3dAppBase::GetStaticClass()
{
    static HuxClass record(&kDescriptor, HuxAppBase::GetStaticClass(), nullptr);
    return &record;
}

HuxClass* Hux3dAppBase::GetClass()
{
    return GetStaticClass();
}

const HuxFrameStatistics& Hux3dAppBase::GetFrameStatistics()
{
    return s_statistics;
}

Hux3dAppBase::Hux3dAppBase() : m_renderTask(this) {}

Hux3dAppBase::~Hux3dAppBase()
{
    // The pools go first, while the render manager and the camera that a job can reach through the
    // application still exist.
    XTThreadPoolManager::DestroyInstance();
    m_pRenderManager.Reset();
    m_pCamera.Reset();
}

// ---- messages and simple operations ---------------------------------------------------------

int32_t Hux3dAppBase::HandleMessage(const Message* message)
{
    if (message == nullptr)
        return 1;
    switch (message->Type)
    {
    case kMsg_Quit:
    case kMsg_Close:
        m_running = 0;
        return 0;
    case kMsg_Windowed:
        m_windowMode = 0;
        break;
    case kMsg_FullScreen:
        m_windowMode = 1;
        break;
    case kMsg_ToggleWindow:
        // Only noted here; the switch itself happens in ServeDisplayRequest, after the frame's
        // update.
        m_toggleRequested = 1;
        break;
    default:
        break;
    }
    return 1;
}

float Hux3dAppBase::SetTimeScale(float scale)
{
    // The old scale is answered so that a caller can put it back later.
    const float previous = m_timeScale;
    m_timeScale = scale;
    return previous;
}

HRESULT Hux3dAppBase::Quit()
{
    // The frame in progress is not cut short: when UpdateFrame calls this, Update still renders,
    // and Run leaves its loop after that tick.
    m_running = 0;
    return S_OK;
}

HRESULT Hux3dAppBase::RequestRendererReset()
{
    m_resetRequested = 1;
    return S_OK;
}

HRESULT Hux3dAppBase::SetRenderOption(uint8_t)
{
    return S_OK;
}

HRESULT Hux3dAppBase::UpdateFrame(float)
{
    return S_OK;
}

HRESULT Hux3dAppBase::DisplayChanged(const DisplayModeRecord&)
{
    return S_OK;
}

void Hux3dAppBase::SetDisplayMode(uint32_t width, uint32_t height, uint8_t refresh, uint8_t modeByte,
                                  uint32_t windowMode, uint32_t vsync)
{
    m_width = width;
    m_height = height;
    m_refreshA = refresh;
    m_refreshB = refresh;
    m_modeByteA = modeByte;
    m_modeByteB = modeByte;
    m_windowMode = windowMode;
    m_vsync = vsync;
    // Several calls before the next update collapse into one change with the last values, as there
    // is one flag and one set of fields.
    m_modeChangeRequested = 1;
}

DisplayModeRecord Hux3dAppBase::MakeDisplayModeRecord() const
{
    DisplayModeRecord record;
    record.Width = m_width;
    record.Height = m_height;
    record.RefreshA = m_refreshA;
    record.RefreshB = m_refreshB;
    record.ModeByteA = m_modeByteA;
    record.ModeByteB = m_modeByteB;
    record.VSync = m_vsync;
    record.WindowMode = m_windowMode;
    record.ModeFlagA = m_modeFlagA;
    record.ModeFlagB = m_modeFlagB;
    return record;
}

// ---- set-up and shutdown ------------------------------------------------------------------

HRESULT Hux3dAppBase::Initialise(const HuxAppDesc* description)
{
    // Without a description the member defaults, 1920 by 1080, stand. The size has to be settled
    // before the display mode record is made from it below.
    if (description != nullptr)
    {
        m_width = description->Width;
        m_height = description->Height;
    }
    m_pRenderManager = HuxCreateObjectOf<XMetalRenderManager>();
    if (m_pRenderManager)
    {
        m_pRenderManager->SetResourceManagers(XGraphicalResourceManager::GetInstance(),
                                              XResourceManager::GetInstance());
        m_pRenderManager->SetPendingDisplayMode(MakeDisplayModeRecord());
    }
    m_pCamera = HuxCreateObjectOf<XCamera>();
    if (m_pCamera)
    {
        m_pCamera->SetEyePosition(7.0f, 10.0f, 4.0f);
        m_pCamera->SetLookAt(0.0f, 0.0f, 0.0f);
        m_pCamera->SetUpVector(0.0f, 1.0f, 0.0f);
        // The first two pairs span 1.28 by 0.96, a 4:3 shape, whatever the display size is.
        m_pCamera->SetFrustum(-0.64f, 0.64f, -0.48f, 0.48f, 1.0f, 1000.0f);
    }
    // The answer is S_OK even when the render manager or the camera could not be made, so users of
    // either pointer must test it.
    return S_OK;
}

HRESULT Hux3dAppBase::Shutdown()
{
    if (m_pRenderManager)
        m_pRenderManager->Shutdown();
    // From here GetRenderManager answers null; a second Shutdown finds no manager and does
    // nothing.
    m_pRenderManager.Reset();
    return S_OK;
}

HRESULT Hux3dAppBase::BeginRunHook()
{
    if (m_pRenderManager)
        return m_pRenderManager->BeginRun();
    return S_OK;
}

void Hux3dAppBase::BeginRun()
{
    BeginRunHook();
    const double now = ReadEngineClock();
    // The first tick measures its gap from here; left at 0, it would take the whole clock reading
    // for one frame.
    s_previousTick = now;
    s_statistics.PreviousTickTime = static_cast<float>(now);
    s_statistics.PreviousSampleTime = static_cast<float>(now);
    s_statistics.FrameCounter = 0;
}

HRESULT Hux3dAppBase::Run()
{
    BeginRun();
    while (m_running != 0)
        Tick();
    // Still held when Run returns; nothing here unlocks it.
    XResourceManager::GetInstance()->Lock();
    return S_OK;
}

// ---- the frame ----------------------------------------------------------------------------

int32_t Hux3dAppBase::Tick()
{
    if (m_running == 0)
        return 0;
    // Jobs the previous frame queued have finished before their results are read.
    XTThreadPoolManager::GetInstance()->GetLogicalPool()->Wait();
    XTThreadPool::GetInstance()->Wait();

    // The frame's length from the clock in double: the difference of two floats an uptime
    // apart would round it to the float's step there.
    const double now = ReadEngineClock();
    const float dt = static_cast<float>(now - s_previousTick);
    s_previousTick = now;
    s_statistics.PreviousTickTime = static_cast<float>(now);
    if (m_running != 0)
        Update(dt);
    CountFrame(static_cast<float>(now));
    return m_running != 0 ? 1 : 0;
}

float Hux3dAppBase::ComputeStep(float dt, float timeScale, bool paused)
{
    // A pause gives exactly 0, not kMinStep, so a step of 0 tells a paused frame from a very short
    // one.
    if (paused)
        return 0.0f;
    // A wall clock set back gives a negative gap; the game clock never runs backwards.
    float step = std::min(std::max(dt, 0.0f), kMaxStep) * timeScale;
    // The gap is clamped before scaling, so a gap of 0.5 at scale 2 gives 0.15 × 2 = 0.3, above
    // kMaxStep. Scale 0 or a negative gap ends as 0.001, and the negated test also catches a NaN,
    // which compares false with everything.
    if (!(step > 0.0f))
        step = kMinStep;
    return step;
}

bool Hux3dAppBase::IsTaskManagerPaused() const
{
    const TaskManager* manager = TaskManager::GetInstance();
    // With no task manager the game counts as running.
    return manager != nullptr && manager->IsPaused();
}

HRESULT Hux3dAppBase::Update(float dt)
{
    const float step = ComputeStep(dt, m_timeScale, IsTaskManagerPaused());
    m_lastStep = step;
    if (m_running != 0)
    {
        UpdateFrame(step);
        AfterUpdate();
        ServeDisplayRequest();
    }
    // Graphical jobs must be through before the deferred bundles are finished and the frame is
    // drawn. This happens with rendering switched off too, so bundles do not pile up.
    XTThreadPoolManager::GetInstance()->GetGraphicalPool()->Wait();
    if (XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance())
        resources->FinishDeferredBundles();
    if (m_renderEnabled != 0)
    {
        BeforeRender();
        if (m_pRenderManager)
            m_pRenderManager->RenderFrame(-1, -1, step);
        AfterRender();
    }
    return S_OK;
}

void Hux3dAppBase::ServeDisplayRequest()
{
    if (m_toggleRequested != 0)
    {
        // Both full screen modes toggle to windowed, but windowed goes to 1 only: starting from 2,
        // two toggles give 0 and then 1.
        m_windowMode = m_windowMode == 0 ? 1 : 0;
        XResourceManager* resources = XResourceManager::GetInstance();
        resources->Lock();
        if (m_pRenderManager)
            m_pRenderManager->ChangeWindowMode(m_windowMode);
        resources->Unlock();
        m_toggleRequested = 0;
        // Returning keeps it to one request a frame: a mode change or reset raised together with
        // the toggle keeps its flag and is served in a later frame.
        return;
    }
    // Without a render manager a mode change stays pending and does not hold up a reset, whereas
    // the toggle and the reset clear their flags either way.
    if (m_modeChangeRequested != 0 && m_pRenderManager)
    {
        DisplayModeRecord record;
        m_pRenderManager->GetDisplayMode(&record);
        // Compared before the new mode is set, while the manager still reports the old one. A
        // change of refresh, mode bytes or vsync alone is sent on but does not call
        // DisplayChanged.
        const bool changed =
            record.Width != m_width || record.Height != m_height || record.WindowMode != m_windowMode;
        record = MakeDisplayModeRecord();
        m_pRenderManager->SetDisplayMode(record);
        if (changed)
            DisplayChanged(record);
        m_modeChangeRequested = 0;
        return;
    }
    if (m_resetRequested != 0)
    {
        if (m_pRenderManager)
            m_pRenderManager->Reset();
        m_resetRequested = 0;
    }
}

// ---- frame statistics ---------------------------------------------------------------------

void Hux3dAppBase::CountFrame(float now)
{
    HuxFrameStatistics& stats = s_statistics;
    ++stats.FrameCounter;
    // -1 means no sample has started, so the first frame only sets the baseline.
    if (stats.FramesAtPreviousSample < 0)
    {
        stats.FramesAtPreviousSample = stats.FrameCounter;
        stats.PreviousSampleTime = now;
        return;
    }
    // One sample a second into the ring; the sums follow the ring's contents.
    const float seconds = now - stats.PreviousSampleTime;
    if (seconds < 1.0f)
        return;
    HuxFrameStatistics::Sample& slot = stats.Samples[stats.SampleIndex];
    // The slot's old sample leaves the sums before it is overwritten; unused slots hold zeros, so
    // the first round subtracts nothing.
    stats.FrameSum -= static_cast<float>(slot.Frames);
    stats.SecondsSum -= slot.Seconds;
    // With the baseline at frame 1 and the counter at 61 after one second, the sample is 60
    // frames. A single slow frame of 2.5 seconds makes one sample of 2.5 seconds, not several.
    slot.Frames = stats.FrameCounter - static_cast<uint32_t>(stats.FramesAtPreviousSample);
    slot.Seconds = seconds;
    stats.FrameSum += static_cast<float>(slot.Frames);
    stats.SecondsSum += slot.Seconds;
    stats.SampleIndex = (stats.SampleIndex + 1) % HuxFrameStatistics::kSampleCount;
    stats.FramesAtPreviousSample = stats.FrameCounter;
    stats.PreviousSampleTime = now;
}

void Hux3dAppBase::ResetFrameStatistics()
{
    s_statistics.MinimumFrameTime = 1000.0f;
    s_statistics.MaximumFrameTime = 0.0f;
    // The counter runs on and only its value is noted; the ring and its sums are not touched.
    s_statistics.FramesAtReset = s_statistics.FrameCounter;
    s_statistics.ResetValid = 1;
}

void Hux3dAppBase::RestartFrameStatistics()
{
    ResetFrameStatistics();
}
} // namespace HuxHelp
