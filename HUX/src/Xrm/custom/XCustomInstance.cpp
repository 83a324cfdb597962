/*
 * Builds the scene graph through which one instance shows its descriptor's custom graph.
 * Initialise makes a new root group, hangs the graph or a copy of it below and attaches the
 * instance to its scene layers; GetContent and SetContent then work on that group's children.
 * Destroy runs the base class's part and queues the instance with the manager, while Shutdown
 * gives it back to the descriptor.
 */
#include "Xrm/custom/XCustomInstance.h"

#include <atomic>

#include "XBase/Huxmo.h"
#include "XS/actions/clone/IXCloneAction.h"
#include "XS/actions/clone/XCloneAction.h"
#include "XS/core/XSNew.h"
#include "XS/nodes/XGroup.h"
#include "XS/shaders/XShader.h"
#include "XS/transforms/XTransform.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/custom/XCustomDescriptor.h"

namespace
{
// Relaxed order keeps both counts exact but orders no other memory, so a reader can conclude
// nothing from them about an instance's state.
std::atomic<uint32_t> g_records{0};
std::atomic<uint32_t> g_initialised{0};

// A copy of the graph for one instance: everything copied but the shaders, which the copies
// share. Null when no clone action can be made.
HuxPtr<IXSerializable> CloneGraph(IXSerializable* graph)
{
    HuxPtr<IXCloneAction> clone;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCloneAction, &IID_IXCloneAction, clone.ReceiveVoid());
    XContainer* root = XContainer::FromSerializable(graph);
    if (clone == nullptr || root == nullptr)
        return nullptr;
    // Mode and shared class are set before Apply, which does the copying.
    clone->SetCloneMode(IXCloneAction::kCloneAll);
    clone->AddSharedClass(XShader::GetStaticClass());
    if (FAILED(clone->Apply(root)) || clone->GetCloneResult() == nullptr)
        return nullptr;
    return HuxPtr<IXSerializable>(static_cast<IXSerializable*>(clone->GetCloneResult()));
}
} // namespace

XCustomInstance::XCustomInstance()
{
    g_records.fetch_add(1, std::memory_order_relaxed);
}

XCustomInstance::~XCustomInstance()
{
    g_records.fetch_sub(1, std::memory_order_relaxed);
}

uint32_t XCustomInstance::GetLiveCount()
{
    return g_records.load(std::memory_order_relaxed);
}

uint32_t XCustomInstance::GetInitialisedCount()
{
    return g_initialised.load(std::memory_order_relaxed);
}

HRESULT XCustomInstance::Initialise(IXBaseResourceDescriptor* descriptor, const char* sceneList,
                                    uint32_t sceneFlag)
{
    XResourceInstance::Initialise(descriptor, sceneList, sceneFlag);
    m_transformCached = 1;
    m_descriptor = descriptor;

    // A descriptor of another class gives null here: the instance still gets its group, transform
    // and layers, but no content.
    XCustomDescriptor* custom =
        descriptor != nullptr && descriptor->GetClass() == XCustomDescriptor::GetStaticClass()
            ? static_cast<XCustomDescriptor*>(descriptor)
            : nullptr;
    HuxPtr<IXSerializable> graph(custom != nullptr ? custom->GetCustomGraph() : nullptr);
    m_cloned = 0;
    // Only bit 0 counts: Flags 0x3 asks for a copy, 0x2 shares the graph.
    if (custom != nullptr && (custom->GetFlags() & XCustomDescriptor::kFlagCloneGraph) != 0 &&
        graph != nullptr)
    {
        HuxPtr<IXSerializable> copy = CloneGraph(graph);
        // When copying fails, the instance falls back to the shared graph and m_cloned stays 0, so
        // the field tells which of the two it shows.
        if (copy != nullptr)
        {
            graph = copy;
            m_cloned = 1;
        }
    }

    HuxPtr<XGroup> group;
    group.Attach(XSNew<XGroup>());
    ReplaceRootGroup(group);
    if (group != nullptr)
    {
        // For the resource id "Door" the group is called "Instance-C-Door".
        group->m_name = "Instance-C-";
        if (descriptor != nullptr)
            group->m_name += descriptor->GetResourceId();
    }
    // Puts the scale, position and rotation held in the members onto the transform of the newly
    // made root.
    if (XTransform* transform = GetRootTransform())
    {
        transform->SetScale(m_scale);
        transform->SetTranslate(m_position);
        transform->SetRotate(m_rotation);
    }
    if (group != nullptr && graph != nullptr)
        group->AddChild(graph.Get());
    // The first negative id ends the list: with 2, 5, -1 the instance joins layers 2 and 5, and an
    // id after the -1 is not looked at.
    for (uint32_t i = 0; i < kMaxSceneLayers && m_sceneLayerIds[i] >= 0; ++i)
        AttachToScene(static_cast<uint32_t>(m_sceneLayerIds[i]));

    SetVisibleBit(true);
    m_pParent = nullptr;
    g_initialised.fetch_add(1, std::memory_order_relaxed);
    return S_OK;
}

uint8_t XCustomInstance::GetSectionId()
{
    // The 0 given without a descriptor cannot be told from a real section 0.
    return m_descriptor != nullptr ? *m_descriptor->GetSectionId() : 0;
}

HRESULT XCustomInstance::Shutdown()
{
    if (m_descriptor != nullptr)
        m_descriptor->ReleaseInstance(this);
    // Takes back the one that Initialise added, so the count holds only while the two calls are
    // paired.
    g_initialised.fetch_sub(1, std::memory_order_relaxed);
    return S_OK;
}

HRESULT XCustomInstance::Destroy()
{
    const HRESULT hr = XGraphBasedInstance::Destroy();
    // Without a manager nothing is queued; the base class's result is returned either way.
    if (XGraphicalResourceManager* manager = XGraphicalResourceManager::PeekInstance())
        manager->QueueDestroyedInstance(this);
    return hr;
}

IXSerializable* XCustomInstance::GetContent()
{
    if (m_rootGroup == nullptr || m_rootGroup->GetChildCount() == 0)
        return nullptr;
    // The first child is the content; Initialise's graph lands there because the group is new.
    return m_rootGroup->GetChild(0);
}

HRESULT XCustomInstance::SetContent(IXSerializable* node)
{
    if (m_rootGroup == nullptr)
        return E_FAIL;
    // Removes every child, not just the first, so the new node lands at index 0, where GetContent
    // looks. A null node leaves the group empty and succeeds.
    XContainer::RemoveArrayFieldItems(m_rootGroup, XFieldOffsetOf(&XInteriorNode::m_children), 0,
                                      m_rootGroup->GetChildCount());
    return node != nullptr ? m_rootGroup->AddChild(node) : S_OK;
}
