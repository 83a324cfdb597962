// The random node's life, its JSON object and its editor drawing; the choice of candidates and
// the searches are in WS_SGNodeRandomChoice.cpp.
#include "WorldSystem/Nodes/WS_SGNodeRandom.h"

#include <json/value.h>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Nodes/WS_NodeJson.h"
#include "WorldSystem/Utility/WS_NodeDraw.h"

WS_SGNodeRandom::WS_SGNodeRandom() : WS_SGNodeMarker(kIconTexture)
{
    Reset();
}

WS_SGNodeRandom* WS_SGNodeRandom::Clone() const
{
    return MakeCopy(*this);
}

void WS_SGNodeRandom::CopyFrom(const WS_SGNodeRandom& source)
{
    if (&source == this)
        return;
    // Must come first: it clones the children that ChildAt looks up on this node below.
    CopyMarkerFrom(source);
    m_State = source.m_State;
    m_uWorldContextId = source.m_uWorldContextId;
    // The copy shows its own copy of the shown candidate, and its order names its own copies of
    // the candidates: the base copy clones the children in reverse order.
    m_pResolvedChild = nullptr;
    // Null when the source's candidate is no longer among its children, so a stale pointer is
    // never matched and the copy shows nothing.
    const WS_SGNodePrefab* shown = source.GetResolvedChild();
    const uint32_t count = source.CountChildren();
    for (uint32_t k = 0; k < count && shown != nullptr; ++k)
        if (source.ChildAt(k) == shown)
            m_pResolvedChild = dynamic_cast<WS_SGNodePrefab*>(ChildAt(CopiedIndex(k, count)));
    // The position is copied unchanged while the entries are remapped, so the copy goes on to the
    // same candidate as its source would.
    m_OrderPosition = source.m_OrderPosition;
    m_Order = source.m_Order;
    // With three children, an order of 2, 0, 1 becomes 0, 2, 1. An index beyond the current
    // children is kept as it is and still finds no child.
    for (uint32_t& k : m_Order)
        k = CopiedIndex(k, count);
    m_CandidateCount = source.m_CandidateCount;
    m_bShuffled = source.m_bShuffled;
}

bool WS_SGNodeRandom::SerialiseIn(const rapidjson::Value& object)
{
    const rapidjson::Value* block = WS_NodeJson::ReadBaseThenMember(*this, object, "WS_SGNodeRandom");
    if (block == nullptr)
        return false;
    // Only the context is stored in the document; the order and the shown candidate are not, so
    // they have to be made again by a shuffle.
    m_uWorldContextId = WSJson::getUInt(*block, "m_uWorldContextId", 0);
    return true;
}

bool WS_SGNodeRandom::SerialiseOut(Json::Value& object) const
{
    Json::Value* block = WS_NodeJson::WriteBaseThenMember(*this, object, "WS_SGNodeRandom");
    if (block == nullptr)
        return false;
    (*block)["m_uWorldContextId"] = Json::Value(m_uWorldContextId);
    return true;
}

void WS_SGNodeRandom::Reset()
{
    m_uWorldContextId = 0;
    m_pResolvedChild = nullptr;
    WS_SGNodeMarker::Reset();
    SetColour(1.0f, 1.0f, 1.0f, 1.0f);
    m_CandidateCount = 0;
    // Forces the next ResetSelection or SelectNext to shuffle, which rewrites the old order and
    // position before they are used.
    m_bShuffled = false;
    m_State = kState_NotResolved;
}

void WS_SGNodeRandom::__ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                  float parentAngle)
{
    // Done before the base update so the matrices are built from the origin; a resolved node that
    // was moved is put back on each update.
    if (m_State == kState_Resolved || m_State == kState_Reset)
        SetTranslation(0.0f, 0.0f);
    WS_SGNodeBase::__ED_Update(parentFlags, parentActive, parentMatrix, parentAngle);
}

void WS_SGNodeRandom::__RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                  float parentAngle)
{
    // Same rule as in the editor update: the shown candidate must not be shifted by the place
    // where the icon stood.
    if (m_State == kState_Resolved || m_State == kState_Reset)
        SetTranslation(0.0f, 0.0f);
    WS_SGNodeBase::__RT_Update(parentFlags, parentActive, parentMatrix, parentAngle);
}

bool WS_SGNodeRandom::Render()
{
    if (!WS_NodeDraw::EditorMarkersShown())
        return true;
    // The icon is skipped once a choice was made or cleared; the base draw runs instead and its
    // answer is not passed on.
    if (m_State == kState_Resolved || m_State == kState_Reset)
    {
        WS_SGNodeBase::Render();
        return true;
    }
    if (!TakeIdAndSizeToIcon())
        return false;
    const uint32_t layer = GetTierLayer();
    if (!WS_NodeDraw::IsLayerActive(layer))
        return false;
    const XRect_T<float>& bounds = GetBounds();
    // The bounds are relative to the node, so its global position is added: a left edge of -16 on
    // a node at 100 draws from 84.
    WS_NodeDraw::AddRect(layer, static_cast<int32_t>(GetRenderPriority()), &GetColour().x, 0,
                         GetGlobalX() + bounds.left, GetGlobalY() + bounds.top, bounds.GetWidth(),
                         bounds.GetHeight(), GetGlobalAngle());
    return true;
}

bool WS_SGNodeRandom::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    if (m_State == kState_Reset)
        return false;
    // If the shown candidate has since been removed, GetResolvedChild gives null and the call
    // falls through to the icon, as for an unresolved node.
    if (m_State == kState_Resolved)
        if (WS_SGNodePrefab* shown = GetResolvedChild())
            return shown->RenderWithColour(colour, useTier3Layer, recurse);
    return DrawCornerIconWithColour(colour, useTier3Layer, recurse);
}
