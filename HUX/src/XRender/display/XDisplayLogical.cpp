#include "XRender/display/XDisplayLogical.h"

void XDisplayLogical::Reset()
{
    XDisplayBase::Reset();
    m_pParent = nullptr;
}

XDisplayBase* XDisplayLogical::GetDeviceDisplay()
{
    return m_pParent != nullptr ? m_pParent->GetDeviceDisplay() : nullptr;
}

int32_t XDisplayLogical::SetSize(float width, float height)
{
    return m_pParent != nullptr ? m_pParent->SetSize(width, height) : 0;
}

XDisplayContext* XDisplayLogical::GetContext()
{
    return m_pParent != nullptr ? m_pParent->GetContext() : nullptr;
}

void XDisplayLogical::BeginFrame()
{
    if (m_pParent != nullptr)
        m_pParent->BeginFrame();
}
