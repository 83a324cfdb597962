// The scene side of the graphical resource manager: the render scene script whose layers the
// resources are placed in, kept across a change of pipeline.
#include <vector>

#include "XRender/scenescript/SceneScript.h"
#include "XS/nodes/XGroup.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace
{
XGroup* GroupOf(SceneLayer* layer)
{
    return layer != nullptr ? layer->GetGroup() : nullptr;
}
} // namespace

HRESULT XGraphicalResourceManager::SetSceneScript(SceneScript* script)
{
    if (m_sceneScript != nullptr && script != nullptr && script != m_sceneScript.Get())
    {
        for (uint32_t i = 0; i < m_sceneScript->GetLayerCount(); ++i)
        {
            SceneLayer* old = m_sceneScript->GetLayer(i);
            XGroup* from = GroupOf(old);
            XGroup* to = GroupOf(script->FindLayer(old->GetName()));
            if (from == nullptr || to == nullptr || from->GetChildCount() == 0)
                continue;
            // The old layer's children go in front of the new layer's own, in their order.
            std::vector<HuxPtr<IXSerializable>> order;
            for (uint32_t c = 0; c < from->GetChildCount(); ++c)
                order.emplace_back(from->GetChild(c));
            for (uint32_t c = 0; c < to->GetChildCount(); ++c)
                order.emplace_back(to->GetChild(c));
            const uint32_t offset = XFieldOffsetOf(&XInteriorNode::m_children);
            XContainer::RemoveArrayFieldItems(to, offset, 0, to->GetChildCount());
            for (const HuxPtr<IXSerializable>& child : order)
                to->AddChild(child.Get());
        }
    }
    m_sceneScript = script;
    return S_OK;
}

XGroup* XGraphicalResourceManager::GetLayerRootGroup(const char* layer)
{
    if (m_sceneScript == nullptr || layer == nullptr)
        return nullptr;
    return GroupOf(m_sceneScript->FindLayer(layer));
}
