#include "XRender/display/XDisplayLogical.h"

bool XDisplayLogical::IsReachedFrom(const XDisplayBase* display) const
{
    // Every chain is built through SetParent, so it has no loop and fewer links than there are
    // displays; the bound only stops a walk that something else corrupted.
    constexpr int kMostLinks = 1024;
    for (int link = 0; display != nullptr && link < kMostLinks; ++link)
    {
        if (display == this)
            return true;
        const XDisplayLogical* logical = dynamic_cast<const XDisplayLogical*>(display);
        display = logical != nullptr ? logical->GetParent() : nullptr;
    }
    return display != nullptr;
}

bool XDisplayLogical::SetParent(XDisplayBase* parent)
{
    if (IsReachedFrom(parent))
        return false;
    m_pParent = parent;
    return true;
}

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
