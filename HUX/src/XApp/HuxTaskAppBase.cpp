#include "XApp/HuxTaskAppBase.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "XApp/HuxAppCreate.h"
#include "XApp/TimerService.h"
#include "XApp/XAppModule.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/HuxLogRouting.h"
#include "XCtr/XActionClass.h"
#include "XMovie/MovieService.h"
#include "XTask/TaskManager.h"
#include "Xrm/data/XDataResourceManager.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/images/XResourceManager.h"
#include "XRender/XMetalRenderManager.h"
#include "online/XHttpManager.h"

namespace
{
// The records of record's parent chain (itself first) not yet initialised.
void CollectUninitialised(HuxClass* record, std::vector<HuxClass*>& out)
{
    out.clear();
    for (HuxClass* at = record; at != nullptr && !at->IsInitialised(); at = at->GetParent())
    {
        // A chain that loops back on itself ends there (a root is its own parent).
        if (std::find(out.begin(), out.end(), at) != out.end())
            break;
        out.push_back(at);
    }
}

constexpr HuxClassDescriptor kDescriptor = {
    "HuxTaskAppBase", 0, sizeof(HuxHelp::HuxTaskAppBase), nullptr, &g_XAppModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(HuxHelp::HuxTaskAppBase::GetStaticClass());

// The log mask while classes initialise: errors only.
constexpr uint32_t kClassInitialisationLogFlags = 20;

constinit std::atomic<HuxHelp::HuxTaskAppBase*> s_pInstance{nullptr};
constinit std::atomic<const CLSID*> s_pInputServiceClassId{nullptr};
} // namespace

namespace HuxHelp
{
HuxClass* HuxTaskAppBase::GetStaticClass()
{
    static HuxClass record(&kDescriptor, Hux3dAppBase::GetStaticClass(), nullptr);
    return &record;
}

HuxClass* HuxTaskAppBase::GetClass()
{
    return GetStaticClass();
}

HuxTaskAppBase* HuxTaskAppBase::GetInstance()
{
    return s_pInstance.load(std::memory_order_acquire);
}

void HuxTaskAppBase::SetInputServiceClassId(const CLSID* classId)
{
    s_pInputServiceClassId.store(classId, std::memory_order_release);
}

IXUnknown* GetAnalyticsManager(uint32_t)
{
    return nullptr;
}

HuxTaskAppBase::HuxTaskAppBase()
{
    s_pInstance.store(this, std::memory_order_release);
}

HuxTaskAppBase::~HuxTaskAppBase()
{
    if (m_pTaskManager)
        m_pTaskManager->SetResources(nullptr);
    m_pTaskManager.Reset();
    m_pDataResourceManager.Reset();
    m_pGraphicalResources.Reset();
    m_pInputService.Reset();
    m_pMovieService.Reset();
    m_pHttpManager.Reset();
    m_pGraphicalRoot.Reset();
    HuxTaskAppBase* self = this;
    s_pInstance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

// ---- initialisation -------------------------------------------------------------------------

void HuxTaskAppBase::InitialisePendingClasses()
{
    const uint32_t savedFlags = HuxGetDebugOutputFlags();
    HuxSetDebugOutputFlags(kClassInitialisationLogFlags);
    // One rebuild of the action tables after every class is in, not one per class.
    XActionClass::SetRebuildDeferred(true);
    // A class whose initialisation fails stays on the pending list; it is skipped from then on,
    // or the list would never empty.
    std::vector<HuxClass*> failed;
    // Parents initialised on the way count too, or the line would not add up to what waited.
    std::vector<HuxClass*> chain;
    uint32_t initialised = 0;
    for (;;)
    {
        HuxClass* next = HuxClass::GetPendingHead();
        while (next != nullptr && std::find(failed.begin(), failed.end(), next) != failed.end())
            next = next->GetLink();
        if (next == nullptr)
            break;
        CollectUninitialised(next, chain);
        if (FAILED(HuxClass::Initialise(next)))
            failed.push_back(next);
        initialised += static_cast<uint32_t>(std::count_if(
            chain.begin(), chain.end(), [](const HuxClass* record) { return record->IsInitialised(); }));
    }
    XActionClass::SetRebuildDeferred(false);
    XActionClass::RebuildAll();
    HuxSetDebugOutputFlags(savedFlags);
    for (HuxClass* record : failed)
    {
        const HuxClassDescriptor* descriptor = record->GetDescriptor();
        XAppLogError("class %s could not be initialised",
                     descriptor != nullptr && descriptor->name != nullptr ? descriptor->name : "(unnamed)");
    }
    XAppLog("class initialisation: %u classes initialised, %u failed", initialised,
            static_cast<uint32_t>(failed.size()));
}

BaseTask* HuxTaskAppBase::AddRootTask(BaseTask* task)
{
    if (task == nullptr || !m_pTaskManager)
        return nullptr;
    // The table takes its own reference; the caller's pointer keeps one too.
    HuxPtr<BaseTask> hold(task);
    if (m_pTaskManager->AddTask(task, kTaskHandle_Root) == kTaskHandle_None)
    {
        XAppLogError("the task of class %s could not be added under the root",
                     task->GetClass() != nullptr && task->GetClass()->GetDescriptor() != nullptr
                         ? task->GetClass()->GetDescriptor()->name
                         : "(unnamed)");
        return nullptr;
    }
    return task;
}

HRESULT HuxTaskAppBase::Initialise(const HuxAppDesc* description)
{
    InitialisePendingClasses();

    XResourceManager::GetInstance();
    // Made here, before the renderer that draws its resources: its pools take their sizes from
    // the engine settings as it is built, and the task manager's frame hooks find it from the
    // first frame on.
    m_pGraphicalResources = XGraphicalResourceManager::GetInstance();
    m_pDataResourceManager = HuxCreateObjectOf<XDataResourceManager>();

    m_pTaskManager = HuxCreateObjectOf<TaskManager>();
    if (m_pTaskManager)
    {
        if (FAILED(m_pTaskManager->Initialise()))
            XAppLogError("the task manager could not be initialised; no task will run");
        m_pTaskManager->SetUseUpdateFlags(description != nullptr ? description->UseUpdateFlags : 0);
        m_pTaskManager->SetResources(&m_resourceHooks);
        AddRootTask(HuxCreateObjectOf<TimerService>());
    }

    Hux3dAppBase::Initialise(description);
    if (description != nullptr)
        InitialiseRendering(&description->RenderSettings, &description->RenderFlagA,
                            &description->RenderFlagB);
    else
        InitialiseRendering(nullptr, nullptr, nullptr);

    if (m_inputEnabled != 0)
        EnableInputService(true);
    XAppLog("task application: %u x %u, %s scheduling", m_width, m_height,
            m_pTaskManager && m_pTaskManager->UsesUpdateFlags() ? "flag-driven" : "kind-driven");
    return S_OK;
}

HRESULT HuxTaskAppBase::InitialiseRendering(const HuxRenderSettings* settings, const uint8_t* flagA,
                                            const uint8_t* flagB)
{
    XMetalRenderManager* manager = GetRenderManager();
    m_pGraphicalRoot = manager != nullptr ? manager->GetRootObject() : nullptr;
    OnRendererReady();
    // The render manager reads its resource options as a record of two bytes: the two flags,
    // by name, wherever they lie.
    const uint8_t resourceOptions[2] = {flagA != nullptr ? *flagA : uint8_t(0),
                                        flagB != nullptr ? *flagB : uint8_t(0)};
    if (manager != nullptr)
        manager->Initialise(settings, flagA != nullptr || flagB != nullptr ? resourceOptions : nullptr, flagB);
    if (m_pDataResourceManager)
        m_pDataResourceManager->Initialise();
    return S_OK;
}

void HuxTaskAppBase::EnableInputService(bool flag)
{
    m_inputEnabled = flag ? 1 : 0;
    if (!flag)
        return;
    const CLSID* classId = s_pInputServiceClassId.load(std::memory_order_acquire);
    if (classId == nullptr || !m_pTaskManager)
        return;
    IXUnknown* object = Huxmo::GetInstance()->CreateInstance(classId);
    if (object == nullptr)
        return;
    IXSerializable* serializable = nullptr;
    if (FAILED(object->QueryInterface(&IID_IXSerializable, reinterpret_cast<void**>(&serializable))) ||
        serializable == nullptr)
    {
        object->AddRef();
        object->Release();
        return;
    }
    BaseTask* task = static_cast<BaseTask*>(serializable);
    m_pInputService = AddRootTask(task);
    serializable->Release();
}

HRESULT HuxTaskAppBase::CreateHttpManager(const HuxScript::Datum* config)
{
    m_pHttpManager = HuxCreateObjectOf<XHttpManager>();
    if (!m_pHttpManager)
        return E_FAIL;
    return m_pHttpManager->Initialise(config);
}

HRESULT HuxTaskAppBase::CreateAnalyticsManager(const HuxScript::Datum*)
{
    return S_OK;
}

HRESULT HuxTaskAppBase::BindRenderPasses(const char* names, IXUnknown* object)
{
    XMetalRenderManager* manager = GetRenderManager();
    return manager != nullptr ? manager->BindRenderPasses(names, object) : E_FAIL;
}

HRESULT HuxTaskAppBase::SetRenderOption(uint8_t flag)
{
    XMetalRenderManager* manager = GetRenderManager();
    return manager != nullptr ? manager->SetOptionBit(flag) : S_OK;
}

// ---- shutdown -------------------------------------------------------------------------------

HRESULT HuxTaskAppBase::Shutdown()
{
    XAppLog("task application: %u frames, game time %.3f s, task time %.3f s",
            GetFrameStatistics().FrameCounter, m_gameClock,
            static_cast<double>(m_pTaskManager ? m_pTaskManager->GetTaskTime() : 0.0f));
    if (m_pTaskManager)
    {
        TaskTable& table = m_pTaskManager->GetTable();
        if (table.IsBuilt())
        {
            for (TaskHandle child = table.GetFirstChild(kTaskHandle_Root); child != kTaskHandle_None;
                 child = table.GetFirstChild(kTaskHandle_Root))
                table.Remove(child);
        }
        table.ReleasePending();
    }
    m_pInputService.Reset();
    if (m_pRenderManager)
        m_pRenderManager->Shutdown();
    m_pRenderManager.Reset();
    // Its bundles are unloaded and its idle pools freed before the registry lets it go.
    if (m_pGraphicalResources)
        m_pGraphicalResources->Shutdown();
    m_pGraphicalResources.Reset();
    Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager);
    if (m_pHttpManager)
        m_pHttpManager->Shutdown();
    XAppLog("task application: shut down");
    return S_OK;
}

// ---- time, pause and the frame ----------------------------------------------------------------

HRESULT HuxTaskAppBase::Reschedule(float time)
{
    if (m_pTaskManager)
        m_pTaskManager->Reschedule(time);
    m_gameClock = time;
    return S_OK;
}

HRESULT HuxTaskAppBase::Pause()
{
    ++m_pauseCount;
    if (m_pauseCount != 1)
        return S_FALSE;
    if (m_pTaskManager)
        m_pTaskManager->RequestPause();
    return S_OK;
}

HRESULT HuxTaskAppBase::Resume()
{
    // Without a pause to end, the count must not wrap round to four thousand million pauses.
    if (m_pauseCount == 0)
        return S_FALSE;
    --m_pauseCount;
    if (m_pauseCount != 0)
        return S_FALSE;
    if (m_pTaskManager)
        m_pTaskManager->RequestResume();
    return S_OK;
}

HRESULT HuxTaskAppBase::UpdateFrame(float step)
{
    const bool paused = m_pTaskManager && m_pTaskManager->IsPaused();
    // The task clock is summed in double: a float clock would round each frame's step away
    // more and more as the uptime grows, and the logic steps taken from it with it.
    if (paused)
        m_pausedClock += step;
    else
        m_gameClock += step;
    const double time = paused ? m_gameClock + m_pausedClock : m_gameClock;
    if (m_pTaskManager)
        m_pTaskManager->Update(time);
    if (m_pHttpManager)
    {
        const float milliseconds = step * 1000.0f;
        m_pHttpManager->Update(milliseconds > 0.0f ? static_cast<uint32_t>(milliseconds) : 0u);
    }
    return S_OK;
}
} // namespace HuxHelp
