#include "WorldSystem/Nodes/WS_SGNodeBranch.h"

#include "WorldSystem/Utility/WS_EditorTexture.h"
#include "WorldSystem/Utility/WS_NodeDraw.h"
#include "WorldSystem/WS_System.h"

WS_SGNodeBranch::WS_SGNodeBranch()
{
    Reset();
}

WS_SGNodeBranch* WS_SGNodeBranch::Clone() const
{
    return MakeCopy(*this);
}

void WS_SGNodeBranch::CopyFrom(const WS_SGNodeBranch& source)
{
    if (&source == this)
        return;
    WS_SGNodeBase::CopyFrom(source);
    m_pEditorTexture = source.m_pEditorTexture;
    m_Resources = source.m_Resources;
}

bool WS_SGNodeBranch::SerialiseIn(const rapidjson::Value& object)
{
    return ReadList(*this, object, "WS_SGNodeBranch");
}

bool WS_SGNodeBranch::SerialiseOut(Json::Value& object) const
{
    return WriteList(*this, object, "WS_SGNodeBranch");
}

void WS_SGNodeBranch::Reset()
{
    m_pEditorTexture = nullptr;
    WS_SGNodeBase::Reset();
    SetColour(1.0f, 0.0f, 1.0f, 1.0f);
    m_Resources.ClearPick();
}

void WS_SGNodeBranch::__ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                  float parentAngle)
{
    WS_SGNodeBase::__ED_Update(parentFlags, parentActive, parentMatrix, parentAngle);
    SetRenderPriority(kMaxRenderPriority, false);
}

bool WS_SGNodeBranch::Render()
{
    if (!WS_NodeDraw::EditorMarkersShown())
        return true;
    WS_SGNodeBase::Render();
    if (m_pEditorTexture == nullptr)
    {
        SetResID(WS_EditorTexture::MakeID(kIconTexture));
        m_pEditorTexture = WS_EditorTexture::Find(kIconTexture);
        if (WS_EditorTexture::GetAPIHandle(m_pEditorTexture) != nullptr)
        {
            SetWidth(static_cast<float>(WS_EditorTexture::GetWidth(m_pEditorTexture)));
            SetHeight(static_cast<float>(WS_EditorTexture::GetHeight(m_pEditorTexture)));
        }
    }
    HMetalTexture* handle = WS_EditorTexture::GetAPIHandle(m_pEditorTexture);
    if (handle == nullptr)
        return false;
    const XRect_T<float>& bounds = GetBounds();
    const float* colour = &GetColour().x;
    WS_NodeDraw::AddTexturedRect(GetTierLayer(), handle, static_cast<int32_t>(GetRenderPriority()), colour, 0,
                                 GetGlobalX() + bounds.left, GetGlobalY() + bounds.top, bounds.GetWidth(),
                                 bounds.GetHeight(), GetGlobalAngle());
    return true;
}

bool WS_SGNodeBranch::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    if (!WS_NodeDraw::EditorMarkersShown())
        return true;
    if (!isActive() || IsInvisible() || m_pEditorTexture == nullptr)
        return false;
    const XRect_T<float>& bounds = GetBounds();
    const uint32_t layer = useTier3Layer ? WS_System::GetTierRenderLayer(3) : GetTierLayer();
    const int32_t key = useTier3Layer ? 0 : static_cast<int32_t>(GetRenderPriority());
    WS_NodeDraw::AddTexturedRectUV(layer, WS_EditorTexture::GetAPIHandle(m_pEditorTexture), colour, key, 0,
                                   WS_EditorTexture::GetNormalisedUV(m_pEditorTexture),
                                   GetGlobalX() + bounds.left, GetGlobalY() + bounds.top, bounds.GetWidth(),
                                   bounds.GetHeight(), GetGlobalAngle());
    if (recurse)
        RenderChildrenWithColour(colour, useTier3Layer);
    return true;
}
