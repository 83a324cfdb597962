/*
 * Owns the loaded graphical resources and routes requests for them. Names are resolved through
 * m_trie to descriptors, which make the instances; destroyed instances wait in a queue until
 * ShutdownQueuedInstances shuts them down. Instance pools are sized while the manager is not
 * initialised, and the two update functions do nothing until it is. m_queueLock guards the
 * instance queue, while m_lock guards the program library and the lending of texture maps. The
 * constructor also installs lookup functions through which drawing code reaches programs, textures
 * and the scene script.
 */
#include "Xrm/XGraphicalResourceManager.h"

#include "XBase/HuxClassRegistrar.h"
#include "XBase/HuxClock.h"
#include "XBase/HuxSingletonClass.h"
#include "XBase/Huxmo.h"
#include "XRender/draw/XDrawProgramLookup.h"
#include "XRender/scenescript/SceneScript.h"
#include "XRender/world/XWorldResources.h"
#include "XS/actions/IXCullSortAction.h"
#include "XS/environment/XFog.h"
#include "XS/nodes/XInteriorNode.h"
#include "XS/programs/XShaderProgLibraryFolder.h"
#include "XS/textures/XTextureMap.h"
#include "Xrm/XrmLocks.h"
#include "Xrm/XrmModule.h"
#include "Xrm/bitmaps/XBitmapDescriptor.h"
#include "Xrm/bundles/XGrmNumberedBundles.h"
#include "Xrm/instances/IXResourceInstance.h"
#include "Xrm/instances/XrmNodeSearch.h"
#include "Xrm/pools/XGRM_UpdateInstanceTask.h"
#include "Xrm/pools/XGrmInstancePool.h"
#include "Xrm/pools/XGrmInstanceSettings.h"
#include "Xrm/sprites/XSpriteSetInstance.h"

const CLSID CLSID_XGraphicalResourceManager = {
    0xD22C035C, 0xEE5A, 0x42E1, {0xB2, 0xBF, 0x33, 0x62, 0x94, 0x3D, 0xBE, 0x5B}};
const IID IID_IXGraphicalResourceManager = {
    0x5D39A0C7, 0x12F4, 0x4E6B, {0x8C, 0x51, 0xA9, 0x3E, 0x60, 0x2B, 0xD7, 0x14}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XGraphicalResourceManager",
                                            0,
                                            sizeof(XGraphicalResourceManager),
                                            &CLSID_XGraphicalResourceManager,
                                            &g_XrmModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
// Defined ahead of the registrar because objects in one source file are constructed in order, and
// the registrar is given this record's address.
HuxSingletonClass g_record(&kDescriptor, &g_record, &HuxSingletonFactory<XGraphicalResourceManager>::Create);
const HuxClassRegistrar g_registrar(&g_record);

} // namespace

XGraphicalResourceManager* XGraphicalResourceManager::GetInstance()
{
    return HuxSingletonFactory<XGraphicalResourceManager>::GetInstance();
}

XGraphicalResourceManager* XGraphicalResourceManager::PeekInstance()
{
    return HuxSingletonFactory<XGraphicalResourceManager>::PeekInstance();
}

HuxClass* XGraphicalResourceManager::GetStaticClass()
{
    return &g_record;
}

HRESULT QueryGraphicalResource(const char* name, IXResourceInstance** instance, const char* sceneList,
                               uint32_t sceneFlag)
{
    XGraphicalResourceManager* manager = XGraphicalResourceManager::GetInstance();
    // A missing manager gives the same E_FAIL as an unknown name, so callers have one failure to
    // handle.
    return manager != nullptr ? manager->QueryResource(name, instance, sceneList, sceneFlag) : E_FAIL;
}

IXBaseResourceDescriptor* FindGraphicalResource(const char* name)
{
    XGraphicalResourceManager* manager = XGraphicalResourceManager::GetInstance();
    return manager != nullptr ? manager->FindResource(name) : nullptr;
}

// ---- construction and destruction -----------------------------------------------------------

namespace
{
// The draw actions' way to the program library, which lies above them.
XPsProg* FindProgramForDrawing(const char* name, uint32_t kind)
{
    XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
    return manager != nullptr ? manager->FindShader(name, kind) : nullptr;
}

// The game geometry sets' way to the textures of loaded bitmaps ("DamagedLand", "WaterBump", ...):
// the texture map with a reference of its own, which the caller releases.
XTextureMap* FindTextureForDrawing(const char* name)
{
    XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
    return manager != nullptr ? manager->LendBitmapTextureMap(name) : nullptr;
}

// Theirs to the scene script, whose occluder pass the damage set tells apart.
SceneScript* FindSceneScriptForDrawing()
{
    XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
    return manager != nullptr ? manager->GetSceneScript() : nullptr;
}
} // namespace

XGraphicalResourceManager::XGraphicalResourceManager()
{
    // First, because every access to the queue through QueueDestroyedInstance or
    // ShutdownQueuedInstances takes this lock.
    m_queueLock.Initialise();
    // Must come before the instance settings: it clears m_initialised, and SetInstanceLimit
    // refuses any change while that is set.
    Reset();
    m_search = XrmMakeSearchAction();
    ApplyInstanceSettings(GetEngineSettings());
    // Made with no reference: the pointer takes the first.
    if (IXUnknown* root = Huxmo::GetInstance()->CreateInstance(&CLSID_XInteriorNode))
        m_rootNode =
            static_cast<XInteriorNode*>(XContainer::FromSerializable(static_cast<IXSerializable*>(root)));
    ClearInstanceQueue();
    // Installed last, when the search action, the pools and the root node have been set up, since
    // drawing code can reach the manager through these from here on.
    XDrawSetProgramLookup(&FindProgramForDrawing);
    XWorldSetTextureResourceLookup(&FindTextureForDrawing);
    XWorldSetSceneScriptLookup(&FindSceneScriptForDrawing);
}

XGraphicalResourceManager::~XGraphicalResourceManager()
{
    // Each lookup is cleared only while it is still the one installed here; a function set by
    // someone else since then stays in place.
    if (XDrawGetProgramLookup() == &FindProgramForDrawing)
        XDrawSetProgramLookup(nullptr);
    if (XWorldGetTextureResourceLookup() == &FindTextureForDrawing)
        XWorldSetTextureResourceLookup(nullptr);
    if (XWorldGetSceneScriptLookup() == &FindSceneScriptForDrawing)
        XWorldSetSceneScriptLookup(nullptr);
    // Queued instances are shut down while the bundles still exist; the loops below take the
    // descriptors away.
    ShutdownQueuedInstances();
    // Takes the head of the list each time, and so relies on DestroyBundle moving m_bundles on to
    // the next record.
    while (m_bundles != nullptr)
        DestroyBundle(m_bundles);
    while (m_descriptionFiles != nullptr)
    {
        // The head moves on before the record is deleted, as its next pointer is gone afterwards.
        XGrmDescriptionFileRecord* record = m_descriptionFiles;
        m_descriptionFiles = record->next;
        if (record->descriptor != nullptr)
        {
            // Withdrawn before it is unloaded, while the descriptor is still whole.
            Withdraw(record->descriptor);
            record->descriptor->Unload();
        }
        delete record;
    }
    m_table.Clear();
    HuxSingletonFactory<XGraphicalResourceManager>::Forget(this);
}

void XGraphicalResourceManager::Reset()
{
    m_table.Clear();
    m_table.ResetStatistics();
    XGrmNumberedBundles::Reset();
    m_initialised = false;
    m_updates.SetIsolated(false);
    SetBundleNaming(nullptr, nullptr, 0);
    // The callback is process-wide, so this also drops one that was set before this manager was
    // made.
    SetProgressCallback(nullptr);
}

void XGraphicalResourceManager::ApplyInstanceSettings(const EngineSetting* table)
{
    const XGrmInstanceLimits limits = XGrmReadInstanceLimits(table);
    for (uint32_t kind = 0; kind < kResourceTypeCount; ++kind)
    {
        // Kinds the settings do not mention keep the pool they have. A limit that is refused does
        // not stop the kinds after it.
        if (limits.set[kind])
            SetInstanceLimit(kind, limits.count[kind]);
    }
}

// ---- the instance queue ---------------------------------------------------------------------

HRESULT XGraphicalResourceManager::QueueDestroyedInstance(IXResourceInstance* instance)
{
    if (instance == nullptr)
        return S_OK;
    XrmSectionLock guard(m_queueLock);
    m_instanceQueue.push_back(instance);
    return S_OK;
}

HRESULT XGraphicalResourceManager::ShutdownQueuedInstances()
{
    // Held for the whole pass, so other threads that queue an instance wait until it ends. An
    // instance that queues another from its Shutdown takes the lock again on this thread, which
    // the lock has to allow.
    XrmSectionLock guard(m_queueLock);
    // An instance's shutdown may queue another; it is shut down in the same pass.
    for (size_t i = 0; i < m_instanceQueue.size(); ++i)
    {
        // Read by index, with the size checked again each round: a push during Shutdown may move
        // the vector's storage and would invalidate an iterator.
        IXResourceInstance* instance = m_instanceQueue[i];
        // The slot is emptied before Shutdown runs, so the queue no longer refers to an instance
        // that has gone back to its pool.
        m_instanceQueue[i] = nullptr;
        if (instance == nullptr)
            continue;
        // Game code may have registered it, or left it registered with its flags cleared: a
        // record back in its pool is never updated again.
        m_updates.Unregister(instance);
        instance->Shutdown();
    }
    m_instanceQueue.clear();
    return S_OK;
}

uint32_t XGraphicalResourceManager::GetQueuedInstanceCount()
{
    XrmSectionLock guard(m_queueLock);
    return static_cast<uint32_t>(m_instanceQueue.size());
}

// ---- life cycle -----------------------------------------------------------------------------

HRESULT XGraphicalResourceManager::Initialise(IXCullSortAction* cullSort, const uint8_t* config)
{
    // Repeating the call with the same action changes nothing, not even the config bytes. A
    // different action runs the whole setup again and replaces the fog.
    if (m_initialised && m_cullSort.Get() == cullSort)
        return S_OK;
    // Only the first two bytes are used, so the caller must supply at least two; null keeps the
    // present values.
    if (config != nullptr)
    {
        m_config[0] = config[0];
        m_config[1] = config[1];
    }
    m_initialised = true;
    m_cullSort = cullSort;
    if (cullSort != nullptr)
    {
        // One bin per pass pair of the scene layers and a last, closed one.
        cullSort->SetBinCount(kBinCount);
        cullSort->SetRenderBinTarget(0, 0);
        cullSort->SetRenderBinTarget(1, 1);
        // Stops one short of the end: with n bins, 0 to n - 2 are left unsorted and n - 1 is the
        // closed one.
        for (uint32_t bin = 0; bin + 1 < kBinCount; ++bin)
            cullSort->SetBinSortMode(bin, kBinSortMode_None);
        cullSort->SetBinSortMode(kBinCount - 1, kBinSortMode_Closed);
    }
    HuxPtr<XFog> fog;
    // Comes without a reference, like the root node, so the smart pointer takes the first. If the
    // fog cannot be made, m_fog becomes null and Initialise still succeeds.
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XFog);
    if (made != nullptr)
    {
        fog = static_cast<XFog*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made)));
        fog->m_enable = true;
    }
    m_fog = fog;
    return S_OK;
}

HRESULT XGraphicalResourceManager::Shutdown()
{
    if (!m_initialised)
        return S_OK;
    // Marks every numbered bundle for automatic unloading, so that the call after the loop
    // considers them all and not just those the game had marked.
    for (uint32_t n = 0; n < XGrmNumberedBundles::kCount; ++n)
        SetAutomaticUnload(static_cast<uint8_t>(n), 1);
    UnloadAutomaticBundles();
    bool inUse = false;
    for (uint32_t kind = 0; kind < kResourceTypeCount; ++kind)
        inUse = inUse || XGrmInstancePools::Get(kind)->IsInUse();
    // One more pass when some pool still has instances out. There is no third; pools in use after
    // this are dealt with at the end.
    if (inUse)
        UnloadAutomaticBundles();
    // From here Update and UpdateThreaded return at once, and SetInstanceLimit accepts changes
    // again.
    m_initialised = false;
    ClearDescriptorTable();
    for (uint32_t kind = 0; kind < kResourceTypeCount; ++kind)
    {
        XGrmInstancePool* pool = XGrmInstancePools::Get(kind);
        // A pool with live instances is kept, since destroying it would take the storage from
        // under them.
        if (!pool->IsInUse())
            pool->Destroy();
    }
    return S_OK;
}

HRESULT XGraphicalResourceManager::ClearDescriptorTable()
{
    m_table.Clear();
    return S_OK;
}

// ---- instance pools -------------------------------------------------------------------------

HRESULT XGraphicalResourceManager::SetInstanceLimit(uint32_t kind, uint16_t count)
{
    XGrmInstancePool* pool = XGrmInstancePools::Get(kind);
    // Limits can change only before Initialise or after Shutdown, and only while no instance of
    // the kind is out, because a new size means a new pool.
    if (pool == nullptr || m_initialised || pool->IsInUse())
        return E_FAIL;
    // The sprite-set instances build their pool themselves.
    if (kind == kResourceType_SpriteSet)
        return XSpriteSetInstance::SetPoolCapacity(count);
    // The bitmap pool is rebuilt even at its present size.
    if (kind != kResourceType_Bitmap && count == pool->GetCapacity())
        return S_OK;
    // Handled before the class is looked up, so a limit of 0 succeeds even for a kind that has no
    // instance class.
    if (count == 0)
    {
        pool->Destroy();
        return S_OK;
    }
    // A kind without an instance class keeps an empty pool: its descriptors make no instances.
    const XGrmPoolClass* poolClass = XGrmInstancePools::GetKindClass(kind);
    if (poolClass == nullptr)
    {
        pool->Destroy();
        return E_FAIL;
    }
    return pool->Build(poolClass, count);
}

uint32_t XGraphicalResourceManager::GetInstanceCapacity(uint32_t kind)
{
    const XGrmInstancePool* pool = XGrmInstancePools::Get(kind);
    return pool != nullptr ? pool->GetCapacity() : 0;
}

uint32_t XGraphicalResourceManager::GetInstancesFree(uint32_t kind)
{
    const XGrmInstancePool* pool = XGrmInstancePools::Get(kind);
    return pool != nullptr ? pool->GetFree() : 0;
}

// ---- the per-frame update -------------------------------------------------------------------

float XGraphicalResourceManager::RealStep(int64_t* previous)
{
    const int64_t now = HuxGetMicroseconds();
    // A negative time means there was no earlier call; the first step is then 0 rather than the
    // whole clock reading.
    const int64_t before = *previous < 0 ? now : *previous;
    *previous = now;
    // Subtracted as integers and scaled as a double, so a large clock value costs no precision:
    // 16,667 microseconds become about 0.0167 seconds.
    const float step = static_cast<float>(static_cast<double>(now - before) * 1e-6);
    // After a long pause, such as a load, the step is cut to the limit instead of making
    // animations jump by the full time.
    return step > kMaxRealStep ? kMaxRealStep : step;
}

HRESULT XGraphicalResourceManager::Update(float elapsed)
{
    if (!m_initialised)
        return S_OK;
    // Opened before the unloading, so that both the unloading and the instance updates fall inside
    // one batch.
    m_updates.BeginBatch();
    UnloadAutomaticBundles();
    // Measured by the clock, apart from the caller's elapsed time; the instances are given both.
    // UpdateThreaded keeps its own previous time, so neither function shortens the other's step.
    const float real = RealStep(&m_updatePrevious);
    m_updates.UpdateInstances(elapsed, real);
    m_updates.EndBatch();
    return S_OK;
}

HRESULT XGraphicalResourceManager::UpdateThreaded()
{
    if (!m_initialised)
        return S_OK;
    // The workers start on the first threaded update after Initialise; a game that calls only
    // Update never starts them.
    if (!m_updatePool.IsStarted())
    {
        m_updatePool.SetName("AnimTP");
        m_updatePool.Start(kUpdateWorkers, -1, 300);
    }
    const float real = RealStep(&m_threadedPrevious);
    // The count answered here drives the rest of the function: whether the pool is kicked, how
    // many deferred steps run and how many jobs are cleared.
    const uint32_t jobs = m_updates.AddJobs(&m_updatePool, this, real);
    m_updates.BeginBatch();
    UnloadAutomaticBundles();
    if (jobs > 0)
    {
        // Kicked after the automatic unloading is done, and waited for before the deferred steps,
        // which run on this thread once the workers have finished.
        m_updatePool.Kick();
        m_updatePool.Wait();
        m_updates.RunDeferredSteps(jobs);
    }
    m_updates.EndBatch();
    // Comes last because the deferred steps are run by the same job count. With 0 jobs the batch
    // is still closed.
    XGrmInstanceUpdates::ClearJobs(jobs);
    return S_OK;
}

// ---- finding resources ----------------------------------------------------------------------

HRESULT XGraphicalResourceManager::QueryResource(const char* name, IXResourceInstance** instance,
                                                 const char* sceneList, uint32_t sceneFlag)
{
    IXBaseResourceDescriptor* descriptor = m_trie.Find(name);
    if (descriptor == nullptr)
        return E_FAIL;
    return descriptor->CreateInstance(instance, sceneList, sceneFlag);
}

HRESULT XGraphicalResourceManager::QueryResourceMatching(const char* prefix, const char* pattern,
                                                         IXResourceInstance** instance, const char* sceneList,
                                                         uint32_t sceneFlag)
{
    IXBaseResourceDescriptor* descriptor = nullptr;
    const HRESULT hr = m_trie.FindMatching(prefix, pattern, &descriptor);
    // A search may succeed without finding a descriptor, so both the result and the pointer are
    // tested. Every failure reaches the caller as E_FAIL.
    if (FAILED(hr) || descriptor == nullptr)
        return E_FAIL;
    return descriptor->CreateInstance(instance, sceneList, sceneFlag);
}

HRESULT XGraphicalResourceManager::IsResourceAbsent(const char* name)
{
    IXBaseResourceDescriptor* descriptor = nullptr;
    // The answer is the search's own result code; the descriptor found is dropped.
    return m_trie.Find(name, &descriptor);
}

HRESULT XGraphicalResourceManager::ProbeDescriptorTable(const char* name)
{
    // The index is needed only for the call. This asks the descriptor table, whereas the query
    // functions above go through m_trie.
    uint32_t index = 0;
    const HRESULT hr = m_table.Lookup(name, &index);
    return FAILED(hr) ? hr : E_NOTIMPL;
}

uint32_t XGraphicalResourceManager::GetNumberedBundleLimit()
{
    return XGrmNumberedBundles::kCount;
}

uint32_t XGraphicalResourceManager::NextDescriptor(uint32_t* cursor, IXBaseResourceDescriptor** descriptor)
{
    // Start with a cursor of 0. With descriptors at 3 and 7 the calls answer 3 (cursor 4), then 7
    // (cursor 8), then 0 with the cursor at the table size. Empty slots are skipped.
    for (uint32_t index = *cursor; index < XGrmDescriptorTable::kSize; ++index)
    {
        if (IXBaseResourceDescriptor* found = m_table.At(index))
        {
            *descriptor = found;
            *cursor = index + 1;
            return 1;
        }
    }
    if (*cursor < XGrmDescriptorTable::kSize)
        *cursor = XGrmDescriptorTable::kSize;
    // The descriptor argument is left as it was, so callers must test the return value.
    return 0;
}

uint32_t XGraphicalResourceManager::CountResourcesOfType(uint32_t type)
{
    uint32_t count = 0;
    // Walks the bundle list alone, not the records in m_descriptionFiles, and skips empty places
    // in a bundle's descriptor list.
    for (XGrmBundleRecord* record = m_bundles; record != nullptr; record = record->next)
    {
        for (const HuxPtr<IXBaseResourceDescriptor>& descriptor : record->descriptors)
            count += descriptor != nullptr && descriptor->GetResourceType() == type ? 1 : 0;
    }
    return count;
}

uint32_t XGraphicalResourceManager::GetResourceOfType(uint32_t type, uint32_t n,
                                                      IXBaseResourceDescriptor** out)
{
    for (XGrmBundleRecord* record = m_bundles; record != nullptr; record = record->next)
    {
        for (const HuxPtr<IXBaseResourceDescriptor>& descriptor : record->descriptors)
        {
            // The type is tested first, so n goes down only on a match: with n at 2, two matches
            // lower it to 0 and the third is answered. Any n below CountResourcesOfType finds one,
            // as both functions walk the same lists.
            if (descriptor != nullptr && descriptor->GetResourceType() == type && n-- == 0)
            {
                *out = descriptor;
                return 1;
            }
        }
    }
    return 0;
}

// ---- progress -------------------------------------------------------------------------------

namespace
{
// Process-wide, as every load of the process reports through it.
XGrmProgressFunc g_progress = nullptr;

void ForwardProgress(int32_t done, int32_t total)
{
    // Copied to a local first, so the pointer that was tested is the one that gets called.
    if (XGrmProgressFunc callback = g_progress)
        callback(done, total);
}
} // namespace

XGrmProgressFunc XGraphicalResourceManager::SetProgressCallback(XGrmProgressFunc callback)
{
    // The old callback is handed back so that a caller can put it in place again after its own
    // load.
    XGrmProgressFunc previous = g_progress;
    g_progress = callback;
    return previous;
}

XGrmProgressFunc XGraphicalResourceManager::GetProgressCallback()
{
    return g_progress;
}

XGrmProgressFunc XGraphicalResourceManager::GetProgressForwarder()
{
    // Whoever keeps this pointer need not follow later changes of the callback, because it is
    // looked up at each report.
    return &ForwardProgress;
}

HRESULT XGraphicalResourceManager::ReportProgress(int32_t done, int32_t total)
{
    ForwardProgress(done, total);
    return S_OK;
}

HRESULT XGraphicalResourceManager::Synchronise()
{
    // Taking and releasing the lock waits until its present holder is done. Nothing is held
    // afterwards, so work on another thread may start again at once.
    m_lock.Lock();
    m_lock.Unlock();
    return S_OK;
}

// ---- the program library ------------------------------------------------------------------

HRESULT XGraphicalResourceManager::LoadShaderProgramLibrary(const char* path)
{
    // Held for the whole load, so a program lookup from another thread waits and never sees a
    // library half read. The other program functions below take the same lock.
    XrmMutexLock guard(m_lock);
    return m_programs.LoadShaderProgramLibrary(path, &ForwardReaderProgress);
}

XTextureMap* XGraphicalResourceManager::LendBitmapTextureMap(const char* name)
{
    XrmMutexLock guard(m_lock);
    IXBaseResourceDescriptor* found = m_trie.Find(name);
    // The class has to match exactly, which is what makes the cast below valid; a resource of
    // another kind under that name gives null.
    if (found == nullptr || found->GetClass() != XBitmapDescriptor::GetStaticClass())
        return nullptr;
    XTextureMap* map = static_cast<XBitmapDescriptor*>(found)->GetTextureMap();
    // Added while the lock is still held, so the caller owns its reference before another holder
    // of the lock can act.
    if (map != nullptr)
        map->AddRef();
    return map;
}

XPsProg* XGraphicalResourceManager::FindShaderProgram(const char* name, uint32_t kind)
{
    XrmMutexLock guard(m_lock);
    return m_programs.FindShaderProgram(name, kind);
}

HRESULT XGraphicalResourceManager::SetShaderProgramSource(const char* name, const char* text)
{
    XrmMutexLock guard(m_lock);
    return m_programs.SetShaderProgramSource(name, text);
}

HRESULT XGraphicalResourceManager::AddShaderProgram(const char* name, XPsProg* program)
{
    XrmMutexLock guard(m_lock);
    return m_programs.AddShaderProgram(name, program);
}

XShaderProgLibraryFolder* XGraphicalResourceManager::GetShaderProgramLibrary()
{
    // The lock covers fetching the pointer, not what the caller then does with the library.
    XrmMutexLock guard(m_lock);
    return m_programs.GetLibrary();
}
