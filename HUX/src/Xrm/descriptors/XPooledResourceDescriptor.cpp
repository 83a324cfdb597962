/*
 * Moves instance records between a kind's fixed pool and the callers, and keeps the two live
 * counts in step. TakePooledInstance takes the pool lock twice, once to pop a record and once to
 * count it, with the initialisation between. GivePooledInstanceBack does its whole work under one
 * hold. The two walking methods pass the descriptor itself along, because one pool serves all
 * descriptors of its kind.
 */
#include "Xrm/descriptors/XPooledResourceDescriptor.h"

#include "XT/XTCriticalSection.h"
#include "Xrm/XrmLocks.h"
#include "Xrm/bundles/XGrmNumberedBundles.h"
#include "Xrm/instances/XResourceInstance.h"
#include "Xrm/pools/XGrmInstancePool.h"

XTCriticalSection& XPooledResourceDescriptor::GetPoolLock()
{
    // Never destroyed: instances given back during the process's last teardown (an exit
    // handler, after the statics made since have gone) still take it.
    static XTCriticalSection* const s_lock = new XTCriticalSection;
    return *s_lock;
}

int32_t XPooledResourceDescriptor::FindFirstInstance()
{
    return XResourceInstance::FindLiveRecord(GetResourceType(), this, 0);
}

IXResourceInstance* XPooledResourceDescriptor::NextInstance(int32_t* cursor)
{
    return XResourceInstance::NextLiveRecord(GetResourceType(), this, cursor);
}

HRESULT XPooledResourceDescriptor::TakePooledInstance(IXResourceInstance** instance, const char* sceneList,
                                                      uint32_t sceneFlag)
{
    XGrmInstancePool* pool = XGrmInstancePools::Get(GetResourceType());
    if (instance == nullptr || pool == nullptr)
        return E_FAIL;
    XResourceInstance* record = nullptr;
    {
        XrmSectionLock guard(GetPoolLock());
        uint16_t index = 0;
        if (FAILED(pool->Take(&index)))
            return E_FAIL;
        // The guard's scope ends after this, so Initialise below runs without the lock.
        record = pool->GetRecord(index);
    }
    record->AddRef();
    if (*instance != nullptr)
        (*instance)->Release();
    *instance = record;
    // A failed record stays in the reference and goes back to the pool when it is released.
    const HRESULT hr = record->Initialise(this, sceneList, sceneFlag);
    if (FAILED(hr))
        return hr;
    // Counting waits for success, so a record that failed to initialise must come back with
    // counted false.
    XrmSectionLock guard(GetPoolLock());
    XGrmNumberedBundles::AddLive(m_sectionId, 1);
    AddToInstanceCount(1);
    return S_OK;
}

HRESULT XPooledResourceDescriptor::GivePooledInstanceBack(IXResourceInstance* instance, bool counted)
{
    if (instance == nullptr)
        return E_POINTER;
    XrmSectionLock guard(GetPoolLock());
    // The descriptor's count is modulo 32768: taking 1 from 0 would leave 32767, so an uncounted
    // instance must skip this.
    if (counted)
    {
        AddToInstanceCount(-1);
        XGrmNumberedBundles::AddLive(instance->GetSectionId(), -1);
    }
    if (XGrmInstancePool* pool = XGrmInstancePools::Get(GetResourceType()))
        pool->GiveBack(instance->GetPoolIndex());
    return S_OK;
}
