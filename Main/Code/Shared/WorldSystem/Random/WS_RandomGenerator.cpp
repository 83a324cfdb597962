#include "WorldSystem/Random/WS_RandomGenerator.h"

#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/Random/GlobalRandInfo.h"
#include "WorldSystem/Random/WS_RandomNumberGenerator.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_Prefab.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Theme.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XApp/LogicalRandom.h"
#include "XBase/HuxClock.h"
#include "XTask/TaskManager.h"

GlobalRandInfo g_GlobalRandInfo;

namespace
{
// The file name without its folders and extension.
XString BareName(const char* path)
{
    const char* start = path;
    for (const char* c = path; *c != '\0'; ++c)
        if (*c == '/' || *c == '\\' || *c == ':')
            start = c + 1;
    const char* end = start;
    for (const char* c = start; *c != '\0'; ++c)
        if (*c == '.')
            end = c;
    if (end == start)
        end = start + std::strlen(start);
    XString name;
    name = std::string(start, end).c_str();
    return name;
}

// The task manager's update type is "scheduled" while it lives.
class ScheduledUpdate
{
public:
    ScheduledUpdate() : m_tasks(TaskManager::GetInstance())
    {
        if (m_tasks != nullptr)
        {
            m_previous = m_tasks->GetUpdateType();
            m_tasks->SetUpdateType(kTaskUpdate_Scheduled);
        }
    }
    ~ScheduledUpdate()
    {
        if (m_tasks != nullptr)
            m_tasks->SetUpdateType(m_previous);
    }
    ScheduledUpdate(const ScheduledUpdate&) = delete;
    ScheduledUpdate& operator=(const ScheduledUpdate&) = delete;

private:
    TaskManager* m_tasks;
    TaskUpdateEnum m_previous = kTaskUpdate_Idle;
};

// The generator once made, so that waiting for its job never makes one. Set once, by the
// constructor: the job's thread asks for the instance too.
std::atomic<WS_RandomGenerator*> s_made{nullptr};
} // namespace

WS_RandomGenerator* WS_RandomGenerator::GetInstance()
{
    static WS_RandomGenerator* const s_instance = new WS_RandomGenerator;
    return s_instance;
}

void WS_RandomGenerator::WaitForJob()
{
    // The join is what makes the thread's last reads happen before the caller's next writes.
    if (WS_RandomGenerator* made = s_made.load(std::memory_order_acquire))
        made->Join();
}

WS_RandomGenerator::WS_RandomGenerator() : XTThread("XTThread_Generic")
{
    Reset();
    SetState(kState_Created);
    WS_System::GetInstance()->GetWorldSceneGraph().SetEmptyingHook(&WS_RandomGenerator::OnWorldGraphEmptying);
    s_made.store(this, std::memory_order_release);
}

void WS_RandomGenerator::OnWorldGraphEmptying()
{
    WS_RandomGenerator* generator = GetInstance();
    // The placed pieces and the processed starts are nodes of the world graph: deleted under
    // the pool they would be destroyed twice, and a new start at a freed address skipped.
    generator->Join();
    generator->ReleaseGeneratedLevel();
    // An emptied world has no buildings left to register.
    generator->m_pFinished = nullptr;
}

WS_RandomGenerator::~WS_RandomGenerator()
{
    Reset();
}

void WS_RandomGenerator::Reset()
{
    m_pTarget = nullptr;
    m_pFinished = nullptr;
    m_pPending = nullptr;
    m_CurrentTheme = "";
    m_PreviousTheme = "";
    m_RequestedTheme = "";
    m_LowerSubZ = 0.0f;
    m_UpperSubZ = 0.0f;
}

bool WS_RandomGenerator::IsIdle() const
{
    const uint8_t state = GetState();
    return state == kState_Idle || state == kState_Created;
}

void WS_RandomGenerator::StartJob()
{
    if (WS_System::GetInstance()->isEditorMode())
    {
        Run(nullptr);
        return;
    }
    // The last job's thread may still be on its way out after its final store: wait for it,
    // or the start would find it running and start nothing.
    Join();
    Start(nullptr);
}

bool WS_RandomGenerator::AreThemesRegistered() const
{
    return m_bThemesRegistered && m_ThemeTables == WSRM_System::GetInstance()->GetTablesGeneration();
}

void WS_RandomGenerator::StartThemeRegistration()
{
    if (AreThemesRegistered() || !IsIdle())
        return;
    if (m_bThemesRegistered)
    {
        // The pools' prefabs and textures were read from tables that are gone.
        ReleaseGeneratedLevel();
        m_pFinished = nullptr;
        m_ResourceManager.Clear();
    }
    m_ThemeTables = WSRM_System::GetInstance()->GetTablesGeneration();
    SetCPUPriority(kCPUPriority);
    SetCPUAffinity(kCPUAffinity);
    m_bThemesRegistered = true;
    SetState(kState_RegisteringThemes);
    StartJob();
}

void WS_RandomGenerator::RequestTheme(const char* theme)
{
    if (GetState() != kState_Idle || theme == nullptr)
        return;
    if (!m_CurrentTheme.IsEmpty() && m_CurrentTheme != theme)
    {
        m_PreviousTheme = m_CurrentTheme;
        SetState(kState_ThemeChanged);
    }
    else
        SetState(kState_LoadingTextures);
    m_RequestedTheme = theme;
    m_CurrentTheme = theme;
    const bool editor = WS_System::GetInstance()->isEditorMode();
    if (!AreThemesRegistered())
    {
        // The registration job owns the databases until it ends; the textures are queued after.
        m_bThemeTexturesPending = true;
        StartThemeRegistration();
        if (!editor)
            return;
        m_bThemeTexturesPending = false;
    }
    m_ResourceManager.LoadThemeTextures(m_CurrentTheme, editor);
    if (editor)
        SetState(kState_Idle);
}

void WS_RandomGenerator::RequestGenerate(WS_SceneGraph* graph, uint8_t buildings, int32_t mapSize, bool clearFirst)
{
    // Without a target the request could never leave its state (the update generates only
    // into a target), and every later request would be dropped.
    if (graph == nullptr || m_CurrentTheme.IsEmpty() || GetState() != kState_Idle)
        return;
    m_pTarget = graph;
    m_LowerSubZ = 0.0f;
    m_UpperSubZ = 0.0f;
    m_Buildings = buildings;
    m_MapSize = mapSize;
    if (clearFirst && IsResolved())
    {
        m_pPending = graph;
        SetState(kState_ReleaseThenGenerate);
    }
    else
        SetState(kState_GenerateRequested);
}

void WS_RandomGenerator::RequestRelease(WS_SceneGraph* graph)
{
    if (GetState() != kState_Idle)
        return;
    m_pTarget = graph;
    SetState(kState_ReleaseRequested);
}

void WS_RandomGenerator::ReleaseGeneratedLevel()
{
    m_ResourceManager.ReleaseAllRandomPrefabs();
    m_ProcessedStarts.clear();
}

void WS_RandomGenerator::ReleaseThemeResources(const char* theme)
{
    if (WS_System::GetInstance()->GetWorldInfo().IsFortMode())
        WS_Utility::ExecuteOnWorldSceneGraph<WS_SGNodeBase>([](WS_SGNodeBase* node) { node->ReleaseResources(); });
    if (theme != nullptr)
    {
        ReleaseGeneratedLevel();
        const XString name(theme);
        m_ResourceManager.ReleaseThemeResources(name);
        if (m_CurrentTheme == name)
            m_CurrentTheme = "";
        return;
    }
    m_ResourceManager.ReleaseThemeResources(m_CurrentTheme);
    m_CurrentTheme = "";
}

void WS_RandomGenerator::ChooseWorldSeed(uint32_t seed)
{
    ScheduledUpdate scheduled;
    if (seed == 0xFFFFFFFFu)
        seed = LogicalRandom::GetUint() % 2147483647u;
    WS_System::GetInstance()->GetWorldInfo().SetWorldSeed(seed);
}

void WS_RandomGenerator::Update()
{
    RegisterFinishedBuildings();
    switch (GetState())
    {
    case kState_LoadingTextures:
        if (!m_ResourceManager.ProcessPendingTextures())
            SetState(kState_Idle);
        break;
    case kState_Idle:
        // The finished job's thread is on its way out once it has stored idle: reap it.
        Join();
        // The theme asked for while the themes were registering: its textures now.
        if (m_bThemeTexturesPending)
        {
            m_bThemeTexturesPending = false;
            m_ResourceManager.LoadThemeTextures(m_CurrentTheme, false);
            SetState(kState_LoadingTextures);
        }
        break;
    case kState_GenerateRequested:
        if (m_pTarget == nullptr)
            break;
        WS_RandomNumberGenerator::GetInstance()->SetWorldSeed(WS_System::GetInstance()->GetWorldInfo().GetWorldSeed());
        SetState(WS_System::GetInstance()->GetWorldInfo().IsFortMode() ? kState_GeneratingFort : kState_Generating);
        StartJob();
        break;
    case kState_ReleaseRequested:
        ReleaseGeneratedLevel();
        m_pTarget = nullptr;
        SetState(kState_Idle);
        break;
    case kState_ReleaseThenGenerate:
        ReleaseGeneratedLevel();
        m_pTarget = m_pPending;
        m_pPending = nullptr;
        SetState(kState_GenerateRequested);
        break;
    case kState_ThemeChanged:
        ReleaseGeneratedLevel();
        m_pTarget = nullptr;
        m_ResourceManager.ReleaseThemeResources(m_PreviousTheme);
        m_PreviousTheme = "";
        SetState(m_CurrentTheme.IsEmpty() ? kState_Idle : kState_LoadingTextures);
        break;
    default:
        break;
    }
}

void WS_RandomGenerator::RegisterAllThemes()
{
    WSRM_ThemeManager& themes = WSRM_System::GetInstance()->GetThemeManager();
    const uint32_t bound = themes.GetUID().GetOptimizedLoopMax();
    for (uint32_t i = 0; i < bound; ++i)
        if (const WSRM_Theme* theme = themes.GetAt(i))
            RegisterTheme(theme->GetName());
}

void WS_RandomGenerator::RegisterTheme(const char* theme)
{
    WSRM_System* resources = WSRM_System::GetInstance();
    const WSRM_Theme* entry = resources->GetThemeManager().FindByName(theme);
    if (entry == nullptr)
        return;
    const bool fort = std::strcmp(theme, "fort") == 0;
    const uint16_t type = fort ? g_XIDTypeNumbers.RM_TYPE_PREFAB_LAND : g_XIDTypeNumbers.RM_TYPE_PREFAB_RANDOM_GROUP;
    WSRM_Manager* prefabs = resources->GetManager(g_XIDTypeNumbers.RM_TYPE_PREFAB);
    if (prefabs == nullptr)
        return;
    const XString name(theme);
    const uint32_t bound = prefabs->GetLoopMax();
    for (uint32_t i = 0; i < bound; ++i)
    {
        const auto* prefab = dynamic_cast<const WSRM_Prefab*>(prefabs->GetAt(i));
        if (prefab == nullptr || prefab->GetThemeID() != *entry->GetID() || prefab->GetID()->GetType() != type ||
            prefab->GetFileName() == nullptr)
            continue;
        RandomResourceDef def;
        def.m_Filename = BareName(prefab->GetFileName());
        m_ResourceManager.GetRandomPrefab(type, name, def, true, false, false, true);
        if (fort)
        {
            def.m_bFlipped = true;
            m_ResourceManager.GetRandomPrefab(type, name, def, true, false, false, true);
        }
        WS_System::GetInstance()->LoadingGraphicalCallback();
    }
}

void WS_RandomGenerator::FinishGeneration()
{
    m_pTarget->SetIsRandomLand(true);
    // The building registry is the driver's, updated on the main thread every frame: the
    // level's buildings are registered there once the job is over, never from the job.
    m_pFinished = m_pTarget;
    if (WS_System::GetInstance()->isEditorMode())
        RegisterFinishedBuildings();
    m_pTarget = nullptr;
    // Raised only now: the graph is complete, and the picture must not walk it while it changes.
    WS_System::GetInstance()->RequestRandomGenerationDump();
}

int WS_RandomGenerator::Run(void*)
{
    switch (GetState())
    {
    case kState_RegisteringThemes:
        // The flag was raised by the start, on the caller's thread, which reads it unguarded.
        RegisterAllThemes();
        SetState(kState_Idle);
        break;
    case kState_Generating:
    case kState_GeneratingFort:
    {
        const uint32_t start = static_cast<uint32_t>(HuxGetTickCount());
        if (GetState() == kState_GeneratingFort)
            GenerateFortMode(m_pTarget);
        else
            Generate();
        FinishGeneration();
        m_LastGenerationMs = static_cast<uint32_t>(HuxGetTickCount()) - start;
        SetState(kState_Idle);
        break;
    }
    default:
        break;
    }
    return 0;
}

void WS_RandomGenerator::RegisterFinishedBuildings()
{
    // Only once the job has handed the graph back (the state byte's release makes its writes
    // visible here).
    if (IsJobRunning() || m_pFinished == nullptr)
        return;
    m_pFinished->RegisterBuildings(nullptr);
    m_pFinished = nullptr;
}

void WS_RandomGenerator::OnExit(int)
{
}
