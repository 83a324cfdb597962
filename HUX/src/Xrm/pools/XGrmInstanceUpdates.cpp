#include "Xrm/pools/XGrmInstanceUpdates.h"

#include <algorithm>

#include "XT/XTThreadPoolLocal.h"
#include "Xrm/instances/IXResourceInstance.h"
#include "Xrm/XrmLocks.h"
#include "Xrm/pools/XGRM_UpdateInstanceTask.h"

namespace
{
// Hierarchies are shallow; a longer chain of parents (a loop) counts as this deep.
constexpr uint32_t kMaxAncestors = 64;

uint32_t AncestorsOf(IXResourceInstance* instance)
{
    uint32_t count = 0;
    for (IXResourceInstance* at = instance->GetParent(); at != nullptr && count < kMaxAncestors;
         at = at->GetParent())
        ++count;
    return count;
}
} // namespace

XGrmInstanceUpdates::XGrmInstanceUpdates()
{
    m_lock.Initialise();
    m_deferred.reserve(XGRM_UpdateInstanceTask::kRecordCount);
}

bool XGrmInstanceUpdates::Contains(const List& list, IXResourceInstance* instance)
{
    return std::find(list.begin(), list.end(), instance) != list.end();
}

bool XGrmInstanceUpdates::RemoveFrom(List& list, IXResourceInstance* instance)
{
    auto it = std::find(list.begin(), list.end(), instance);
    if (it == list.end())
        return false;
    // Order is not kept: the last entry fills the gap.
    *it = list.back();
    list.pop_back();
    return true;
}

HRESULT XGrmInstanceUpdates::Register(IXResourceInstance* instance)
{
    if (instance == nullptr)
        return E_FAIL;
    XrmSectionLock guard(m_lock);
    // A registration cancels an unregistration the running batch deferred, whether or not the
    // instance is in a list now: the later call is the one that holds.
    RemoveFrom(m_removal, instance);
    if (Contains(m_main, instance) || Contains(m_staging, instance) || Contains(m_sceneFlag, instance))
        return S_OK;
    // Every registration may need a job record in one frame.
    if (m_main.size() + m_staging.size() + m_sceneFlag.size() >= kMaxRegistered)
        return E_FAIL;
    if (instance->GetSceneFlag() != 0)
        m_sceneFlag.push_back(instance);
    else if (m_isolated)
        m_staging.push_back(instance);
    else
        m_main.push_back(instance);
    return S_OK;
}

HRESULT XGrmInstanceUpdates::Unregister(IXResourceInstance* instance)
{
    XrmSectionLock guard(m_lock);
    if (m_updating)
    {
        if (!Contains(m_removal, instance))
            m_removal.push_back(instance);
        return S_OK;
    }
    if (RemoveFrom(m_main, instance) || RemoveFrom(m_staging, instance) || RemoveFrom(m_sceneFlag, instance))
        return S_OK;
    return E_FAIL;
}

uint32_t XGrmInstanceUpdates::SetIsolated(bool on)
{
    XrmSectionLock guard(m_lock);
    if (m_isolated == on)
        return 1;
    m_isolated = on;
    return 0;
}

void XGrmInstanceUpdates::BeginBatch()
{
    XrmSectionLock guard(m_lock);
    m_updating = true;
}

void XGrmInstanceUpdates::EndBatch()
{
    XrmSectionLock guard(m_lock);
    m_updating = false;
    // Outside a batch Unregister leaves the removal list alone.
    for (IXResourceInstance* instance : m_removal)
        Unregister(instance);
    m_removal.clear();
}

void XGrmInstanceUpdates::MergeStaging()
{
    m_main.insert(m_main.end(), m_staging.begin(), m_staging.end());
    m_staging.clear();
}

void XGrmInstanceUpdates::UpdateInstances(float elapsed, float realTime)
{
    // The lock is recursive: an instance may register others from its update. Entries it
    // appends are updated from the next frame on (the counts are taken first).
    XrmSectionLock guard(m_lock);
    const size_t sceneCount = m_sceneFlag.size();
    for (size_t i = 0; i < sceneCount; ++i)
        m_sceneFlag[i]->Update(realTime);
    if (m_isolated)
    {
        const size_t count = m_staging.size();
        for (size_t i = 0; i < count; ++i)
            m_staging[i]->Update(elapsed);
        return;
    }
    MergeStaging();
    const size_t count = m_main.size();
    for (size_t i = 0; i < count; ++i)
        m_main[i]->Update(elapsed);
}

uint32_t XGrmInstanceUpdates::AddJobs(XTThreadPoolLocal* pool, void* owner, float realTime)
{
    XGRM_UpdateInstanceTask* jobs = XGRM_UpdateInstanceTask::GetRecords();
    uint32_t used = 0;
    auto add = [&](IXResourceInstance* instance)
    {
        // Registration stops at the record count, so every registered instance has one.
        if (used >= XGRM_UpdateInstanceTask::kRecordCount)
            return;
        XGRM_UpdateInstanceTask& job = jobs[used++];
        job.Fill(owner, instance, realTime);
        pool->AddTask(&job);
    };
    XrmSectionLock guard(m_lock);
    for (IXResourceInstance* instance : m_sceneFlag)
        add(instance);
    if (!m_isolated)
        MergeStaging();
    for (IXResourceInstance* instance : m_isolated ? m_staging : m_main)
        add(instance);
    return used;
}

void XGrmInstanceUpdates::RunDeferredSteps(uint32_t count)
{
    XGRM_UpdateInstanceTask* jobs = XGRM_UpdateInstanceTask::GetRecords();
    m_deferred.clear();
    for (uint32_t i = 0; i < count && i < XGRM_UpdateInstanceTask::kRecordCount; ++i)
    {
        if (jobs[i].GetAfterJoinStep() != nullptr && jobs[i].GetInstance() != nullptr)
            m_deferred.push_back(uint64_t(AncestorsOf(jobs[i].GetInstance())) << 32 | i);
    }
    std::sort(m_deferred.begin(), m_deferred.end());
    for (uint64_t entry : m_deferred)
    {
        XGRM_UpdateInstanceTask& job = jobs[static_cast<uint32_t>(entry)];
        job.GetAfterJoinStep()(job.GetInstance());
    }
    m_deferred.clear();
}

void XGrmInstanceUpdates::ClearJobs(uint32_t count)
{
    XGRM_UpdateInstanceTask* jobs = XGRM_UpdateInstanceTask::GetRecords();
    for (uint32_t i = 0; i < count && i < XGRM_UpdateInstanceTask::kRecordCount; ++i)
        jobs[i].Clear();
}
