/*
 * Sets up and tears down pooled anchor instances, each an empty group with a transform. Initialise
 * rebuilds the whole state on every use, since a record outlives the instance it serves. Shutdown
 * hands the record back through the descriptor, while Destroy leaves the update list, tears the
 * graph down and queues the record at the manager. Two process-wide counters track constructed
 * records and initialised instances separately.
 */
#include "Xrm/null/XNullInstance.h"

#include <atomic>

#include "XRender/scenescript/SceneScript.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSNew.h"
#include "XS/nodes/XGroup.h"
#include "XS/transforms/XTransform.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace
{
std::atomic<uint32_t> g_records{0};
std::atomic<uint32_t> g_initialised{0};
} // namespace

XNullInstance::XNullInstance()
{
    g_records.fetch_add(1, std::memory_order_relaxed);
}

XNullInstance::~XNullInstance()
{
    g_records.fetch_sub(1, std::memory_order_relaxed);
}

uint32_t XNullInstance::GetLiveCount()
{
    return g_records.load(std::memory_order_relaxed);
}

uint32_t XNullInstance::GetInitialisedCount()
{
    return g_initialised.load(std::memory_order_relaxed);
}

HRESULT XNullInstance::Initialise(IXBaseResourceDescriptor* descriptor, const char* sceneLayer,
                                  uint32_t sceneFlag)
{
    XResourceInstance::Initialise(descriptor, sceneLayer, sceneFlag);
    m_transformCached = 1;

    HuxPtr<XGroup> group;
    group.Attach(XSNew<XGroup>());
    ReplaceRootGroup(group);
    if (group != nullptr)
    {
        group->m_name = "Instance-N-";
        if (descriptor != nullptr)
            group->m_name += descriptor->GetResourceId();
    }
    ResetTransform();
    if (XTransform* transform = GetRootTransform())
    {
        transform->SetScale(m_scale);
        transform->SetTranslate(m_position);
        transform->SetRotate(m_rotation);
    }
    m_descriptor = descriptor;

    // The whole text names one layer; an unknown name leaves the instance in none.
    SceneScript* script = GetSceneScript();
    // Finding no layer is no error: the group stays unattached, and the call still returns S_OK
    // and counts the instance.
    SceneLayer* layer = script != nullptr && sceneLayer != nullptr ? script->FindLayer(sceneLayer) : nullptr;
    if (layer != nullptr && layer->GetGroup() != nullptr && group != nullptr)
        layer->GetGroup()->AddChild(group.Get());

    SetVisibleBit(true);
    m_pParent = nullptr;
    m_transformChanged = 1;
    // Cleared on each use, because a mark kept from an earlier one would make Destroy unregister
    // an instance that was not registered this time.
    m_updateRegistered = 0;
    g_initialised.fetch_add(1, std::memory_order_relaxed);
    return S_OK;
}

uint8_t XNullInstance::GetSectionId()
{
    return m_descriptor != nullptr ? *m_descriptor->GetSectionId() : 0;
}

HRESULT XNullInstance::Shutdown()
{
    // The record may be handed out again once this returns, so only the process-wide count is
    // touched afterwards.
    if (m_descriptor != nullptr)
        m_descriptor->ReleaseInstance(this);
    // Needs one earlier Initialise per call: the count is unsigned, so 0 minus 1 would wrap to
    // 4294967295.
    g_initialised.fetch_sub(1, std::memory_order_relaxed);
    return S_OK;
}

HRESULT XNullInstance::Destroy()
{
    XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance();
    if (m_updateRegistered != 0 && manager != nullptr)
        manager->UnregisterUpdatable(this);
    // Runs even without a manager; its result is what the caller gets, whatever the queueing does.
    const HRESULT hr = XGraphBasedInstance::Destroy();
    if (manager != nullptr)
        manager->QueueDestroyedInstance(this);
    return hr;
}

XTransform* XNullInstance::MarkTransformClean()
{
    m_transformChanged = 0;
    XTransform* transform = GetRootTransform();
    if (transform != nullptr)
        XSClearChanged(transform);
    return transform;
}
