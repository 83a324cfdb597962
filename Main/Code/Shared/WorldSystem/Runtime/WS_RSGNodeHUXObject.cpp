#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"

WS_RSGNodeHUXObject* WS_RSGNodeHUXObject::Clone() const
{
    return MakeCopy(*this);
}

void WS_RSGNodeHUXObject::CopyFrom(const WS_RSGNodeHUXObject& source)
{
    if (&source == this)
        return;
    WS_RSGNodeTrigger::CopyFrom(source);
    m_Filename.Set(source.m_Filename.GetBuffer());
    m_PictureName.Set(source.m_PictureName.GetBuffer());
    m_ReplacedTexture.Set(source.m_ReplacedTexture.GetBuffer());
    m_bIsVisible = source.m_bIsVisible;
    m_bCollidable = source.m_bCollidable;
}

void WS_RSGNodeHUXObject::SetPictureReplacement(const char* picture, const char* replacedTexture)
{
    m_PictureName.Set(picture);
    m_ReplacedTexture.Set(replacedTexture);
}
