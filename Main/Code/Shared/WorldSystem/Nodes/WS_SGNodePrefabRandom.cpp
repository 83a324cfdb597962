/*
 * Forwards drawing, queries and attachment searches to the one local random node that matches the
 * current world context. That node is looked up afresh on each call, so a change of context takes
 * effect at once and no pointer to it is kept. ResolveRandom has to run before the shown
 * candidate, its id or the searches give a result, because it is what makes the random node pick a
 * child. The prefab then takes that candidate's width and height as its own.
 */
#include "WorldSystem/Nodes/WS_SGNodePrefabRandom.h"

#include <json/value.h>

#include "WorldSystem/Nodes/WS_SGNodeRandom.h"
#include "WorldSystem/Nodes/WS_SGNodeTexture.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "WorldSystem/Driver/WS_System.h"

WS_SGNodePrefabRandom::WS_SGNodePrefabRandom()
{
    Reset();
}

WS_SGNodePrefabRandom* WS_SGNodePrefabRandom::Clone() const
{
    return MakeCopy(*this);
}

void WS_SGNodePrefabRandom::CopyFrom(const WS_SGNodePrefabRandom& source)
{
    WS_SGNodePrefab::CopyFrom(source);
}

bool WS_SGNodePrefabRandom::SerialiseOut(Json::Value& object) const
{
    if (!WritePrefabPart(object))
        return false;
    object["WS_SGNodePrefabRandom"]["nothing_here_yet"] = Json::Value(0);
    return true;
}

WS_SGNodeRandom* WS_SGNodePrefabRandom::GetActiveRandomNode() const
{
    const uint32_t context = WS_System::GetInstance()->GetWorldInfo().GetCurrentWorldContext();
    WS_SGNodeBase* const* table = m_LocalSceneGraph.GetList();
    const uint32_t end = m_LocalSceneGraph.GetListEnd();
    // Slots may be empty: the cast of a null entry gives null and is passed over. If two random
    // nodes share a context, the first in the table wins.
    for (uint32_t i = 0; i < end; ++i)
        if (auto* random = dynamic_cast<WS_SGNodeRandom*>(table[i]))
            if (random->GetWorldContextId() == context)
                return random;
    return nullptr;
}

bool WS_SGNodePrefabRandom::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    WS_SGNodeRandom* active = GetActiveRandomNode();
    return active != nullptr && active->RenderWithColour(colour, useTier3Layer, recurse);
}

bool WS_SGNodePrefabRandom::ResolveRandom()
{
    // Nodes of the other contexts are reset too, so none of their candidates stays visible. The
    // reset keeps an existing order, so with three prefab candidates three calls show each one
    // once before any repeats.
    ForEachLocalNode([](WS_SGNodeBase* node) {
        if (auto* random = dynamic_cast<WS_SGNodeRandom*>(node))
            random->ResetSelection();
    });
    DirtyAllSet();
    WS_SGNodeRandom* active = GetActiveRandomNode();
    if (active == nullptr || !active->SelectNext())
        return false;
    // The resolved child can't be null here, because SelectNext returned true only after finding
    // it among the children.
    const XRect_T<float>& extents = active->GetResolvedChild()->GetBounds();
    SetWidth(extents.GetWidth());
    SetHeight(extents.GetHeight());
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
    // This is the count of the last shuffle, so it is 0 until the node has first been resolved or
    // reset through ResolveRandom.
    WS_SGNodeRandom* active = GetActiveRandomNode();
    return active != nullptr ? active->GetChildCount() : 0;
}

WS_SGNodeBase* WS_SGNodePrefabRandom::FindRandomBranchNode(const XVector2f& direction, float tolerance,
                                                           float minimum) const
{
    WS_SGNodeRandom* active = GetActiveRandomNode();
    // The null root makes the random node search its shown candidate.
    return active != nullptr ? active->FindRandomBranchNode(direction, tolerance, minimum, nullptr) : nullptr;
}

WS_SGNodeBase* WS_SGNodePrefabRandom::FindRandomPlacementNode(const XVector2f& direction, float tolerance,
                                                              float minimum) const
{
    WS_SGNodeRandom* active = GetActiveRandomNode();
    return active != nullptr ? active->FindRandomPlacementNode(direction, tolerance, minimum, nullptr) : nullptr;
}

void WS_SGNodePrefabRandom::SetMaxSize(float maxWidth, float maxHeight)
{
    WS_SGNodeRandom* active = GetActiveRandomNode();
    if (active == nullptr)
        return;
    WS_Utility::ExecuteOnNodesType<WS_SGNodeTexture>(active, [&](WS_SGNodeTexture* texture) {
        // Height first, then width, each keeping the proportions and the centre.
        float width = texture->GetWidth();
        float height = texture->GetHeight();
        // With limits 80 by 50, a 200 by 100 texture first becomes 100 by 50 here, then 80 by 40
        // below. Smaller textures are never enlarged.
        if (height > maxHeight)
        {
            // The width is scaled first, while height still holds the old value.
            width = width * maxHeight / height;
            height = maxHeight;
            texture->SetHeight(height);
            texture->SetWidth(width);
        }
        // Tests the width already reduced above. Shrinking it lowers the height further, so the
        // height limit still holds afterwards.
        if (width > maxWidth)
        {
            height = height * maxWidth / width;
            width = maxWidth;
            texture->SetWidth(width);
            texture->SetHeight(height);
        }
    });
}
