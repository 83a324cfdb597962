#include "WorldSystem/Nodes/WS_SGNodeMarker.h"

#include "WorldSystem/Utility/WS_EditorTexture.h"

void WS_SGNodeMarker::CopyMarkerFrom(const WS_SGNodeMarker& source)
{
    WS_SGNodeBase::CopyFrom(source);
    m_pEditorTexture = source.m_pEditorTexture;
}

void WS_SGNodeMarker::Reset()
{
    m_pEditorTexture = nullptr;
    WS_SGNodeBase::Reset();
}

WSRM_Texture* WS_SGNodeMarker::FindIcon()
{
    SetResID(WS_EditorTexture::MakeID(m_IconIndex));
    m_pEditorTexture = WS_EditorTexture::Find(m_IconIndex);
    return m_pEditorTexture;
}

HMetalTexture* WS_SGNodeMarker::GetIconHandle() const
{
    return WS_EditorTexture::GetAPIHandle(m_pEditorTexture);
}

float WS_SGNodeMarker::GetIconWidth() const
{
    return static_cast<float>(WS_EditorTexture::GetWidth(m_pEditorTexture));
}

float WS_SGNodeMarker::GetIconHeight() const
{
    return static_cast<float>(WS_EditorTexture::GetHeight(m_pEditorTexture));
}

const float* WS_SGNodeMarker::GetIconUV() const
{
    return WS_EditorTexture::GetNormalisedUV(m_pEditorTexture);
}
