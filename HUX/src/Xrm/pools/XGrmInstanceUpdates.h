// XGrmInstanceUpdates: the graphical resource manager's per-frame update of live instances.
// Instances register once; each frame updates them on the calling thread (UpdateInstances) or
// as one job each on a pool (AddJobs, then the owner kicks and waits). Three lists hold the
// registrations: main (the frame's step), staging (registered while isolated updates are on,
// the only list updated then) and scene-flag (wall-clock time). An instance unregistered while
// a batch runs is removed when the batch ends. At most 5,000 instances are registered, the
// number of job records. Registration may come from any thread; the lists have their own lock.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxTypes.h"
#include "XT/XTCriticalSection.h"

class IXResourceInstance;
class XTThreadPoolLocal;

class XGrmInstanceUpdates
{
public:
    static constexpr uint32_t kMaxRegistered = 5000;

    XGrmInstanceUpdates();
    XGrmInstanceUpdates(const XGrmInstanceUpdates&) = delete;
    XGrmInstanceUpdates& operator=(const XGrmInstanceUpdates&) = delete;

    // Appends to the scene-flag list when the instance's scene flag is set, else to staging
    // while isolated updates are on, else to main. An instance already registered stays where
    // it is. Either way an instance waiting for removal at the end of this batch no longer
    // waits. S_OK; E_FAIL when 5,000 are registered already or for a null instance.
    HRESULT Register(IXResourceInstance* instance);
    // While a batch runs: noted for removal at its end (once), S_OK. Otherwise removed from the
    // first list that holds it, its last entry moved into the gap; E_FAIL when in none.
    HRESULT Unregister(IXResourceInstance* instance);

    // 1 when the state was already so, else 0.
    uint32_t SetIsolated(bool on);
    uint32_t IsIsolated() const { return m_isolated ? 1u : 0u; }
    bool IsUpdating() const { return m_updating; }

    // Marks a batch running: unregistrations are deferred from here.
    void BeginBatch();
    // Ends the batch and carries out the deferred unregistrations.
    void EndBatch();

    // The calling thread's frame: every scene-flag instance with realTime; then, isolated,
    // every staging instance with elapsed, else staging merged into main and every main
    // instance with elapsed.
    void UpdateInstances(float elapsed, float realTime);
    // The threaded frame: a job record, filled {owner, instance, realTime}, added to the pool
    // for every scene-flag instance and for every main instance (staging merged first) or,
    // isolated, every staging instance. Answers the records used, from the first on.
    uint32_t AddJobs(XTThreadPoolLocal* pool, void* owner, float realTime);
    // After the join, on the calling thread: the steps the first count jobs deferred, the
    // instances with fewer ancestors first (parents before their children), in job order
    // among equals.
    void RunDeferredSteps(uint32_t count);
    // Clears the first count job records.
    static void ClearJobs(uint32_t count);

    uint32_t GetMainCount() const { return static_cast<uint32_t>(m_main.size()); }
    uint32_t GetStagingCount() const { return static_cast<uint32_t>(m_staging.size()); }
    uint32_t GetSceneFlagCount() const { return static_cast<uint32_t>(m_sceneFlag.size()); }
    uint32_t GetRemovalCount() const { return static_cast<uint32_t>(m_removal.size()); }

private:
    using List = std::vector<IXResourceInstance*>;

    static bool Contains(const List& list, IXResourceInstance* instance);
    static bool RemoveFrom(List& list, IXResourceInstance* instance);
    void MergeStaging();

    XTCriticalSection m_lock;
    List m_main;
    List m_staging;
    List m_sceneFlag;
    List m_removal;
    // The deferred steps of one frame as (ancestors << 32 | job); sized once.
    std::vector<uint64_t> m_deferred;
    bool m_updating = false;
    bool m_isolated = false;
};
