#include "WorldSystem/Nodes/WS_SGNodePrefabRandom.h"

#include "WorldSystem/Nodes/WS_SGNodeRandom.h"
#include "WorldSystem/Nodes/WS_SGNodeTexture.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "WorldSystem/WS_System.h"

WS_SGNodePrefabRandom* WS_SGNodePrefabRandom::Clone() const
{
    return MakeCopy(*this);
}

WS_SGNodeRandom* WS_SGNodePrefabRandom::GetActiveRandomNode() const
{
    const uint32_t context = WS_System::GetInstance()->GetWorldInfo().GetCurrentWorldContext();
    const uint32_t bound = m_LocalSceneGraph.GetUID().GetOptimizedLoopMax();
    for (uint32_t i = 0; i < bound; ++i)
        if (auto* random = dynamic_cast<WS_SGNodeRandom*>(m_LocalSceneGraph.GetNode(i)))
            if (random->GetWorldContextId() == context)
                return random;
    return nullptr;
}

bool WS_SGNodePrefabRandom::ResolveRandom()
{
    const uint32_t bound = m_LocalSceneGraph.GetUID().GetOptimizedLoopMax();
    for (uint32_t i = 0; i < bound; ++i)
        if (auto* random = dynamic_cast<WS_SGNodeRandom*>(m_LocalSceneGraph.GetNode(i)))
            random->ResetSelection();
    DirtySet(kWSDirty_All);
    WS_SGNodeRandom* active = GetActiveRandomNode();
    if (active == nullptr || !active->SelectNext())
        return false;
    const WS_SGNodeBase* shown = active->GetResolvedChild();
    SetWidth(shown->GetWidth());
    SetHeight(shown->GetHeight());
    return true;
}

WS_SGNodeBase* WS_SGNodePrefabRandom::GetCurrentlyActiveNode() const
{
    WS_SGNodeRandom* active = GetActiveRandomNode();
    return active != nullptr ? active->GetResolvedChild() : nullptr;
}

uint32_t WS_SGNodePrefabRandom::GetActiveNodeID() const
{
    const WS_SGNodeBase* shown = GetCurrentlyActiveNode();
    return shown != nullptr ? shown->GetResID().GetFull() : 0;
}

uint32_t WS_SGNodePrefabRandom::GetRandomResourceCount() const
{
    WS_SGNodeRandom* active = GetActiveRandomNode();
    return active != nullptr ? active->GetChildCount() : 0;
}

WS_SGNodeBase* WS_SGNodePrefabRandom::FindRandomBranchNode(const XVector2f& direction, float tolerance,
                                                           float minimum) const
{
    WS_SGNodeRandom* active = GetActiveRandomNode();
    return active != nullptr ? active->FindRandomBranchNode(direction, tolerance, minimum, nullptr) : nullptr;
}

WS_SGNodeBase* WS_SGNodePrefabRandom::FindRandomPlacementNode(const XVector2f& direction, float tolerance,
                                                              float minimum) const
{
    WS_SGNodeRandom* active = GetActiveRandomNode();
    return active != nullptr ? active->FindRandomPlacementNode(direction, tolerance, minimum, nullptr) : nullptr;
}

bool WS_SGNodePrefabRandom::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    WS_SGNodeRandom* active = GetActiveRandomNode();
    return active != nullptr && active->RenderWithColour(colour, useTier3Layer, recurse);
}

void WS_SGNodePrefabRandom::SetMaxSize(float maxWidth, float maxHeight)
{
    WS_SGNodeRandom* active = GetActiveRandomNode();
    if (active == nullptr)
        return;
    WS_Utility::ExecuteOnNodesType<WS_SGNodeTexture>(active, [&](WS_SGNodeTexture* texture) {
        if (texture->GetHeight() > maxHeight)
        {
            texture->SetWidth(texture->GetWidth() * maxHeight / texture->GetHeight());
            texture->SetHeight(maxHeight);
        }
        if (texture->GetWidth() > maxWidth)
        {
            texture->SetHeight(texture->GetHeight() * maxWidth / texture->GetWidth());
            texture->SetWidth(maxWidth);
        }
    });
}
