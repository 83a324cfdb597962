/*
 * Forwards the display calls to an inner display when one is set and to the logical display
 * otherwise, and drives the world's destruction update and the frame render. Render brackets the
 * frame with two pairs, the resource lock outside and the display selection inside, and undoes
 * them in reverse order.
 */
#include "Skurls/Render/XGameDisplay.h"

#include "WorldSystem/Driver/WS_System.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/display/XDisplayManager.h"
#include "Xrm/images/XResourceManager.h"

XDisplayBase* XGameDisplay::GetDeviceDisplay()
{
    return m_pInner != nullptr ? m_pInner->GetDeviceDisplay() : XDisplayLogical::GetDeviceDisplay();
}

int32_t XGameDisplay::SetSize(float width, float height)
{
    return m_pInner != nullptr ? m_pInner->SetSize(width, height) : XDisplayLogical::SetSize(width, height);
}

XDisplayContext* XGameDisplay::GetContext()
{
    return m_pInner != nullptr ? m_pInner->GetContext() : XDisplayLogical::GetContext();
}

void XGameDisplay::BeginFrame()
{
    if (m_pInner != nullptr)
        m_pInner->BeginFrame();
    else
        XDisplayLogical::BeginFrame();
}

void XGameDisplay::Update()
{
    WS_System* world = WS_System::GetInstance();
    if (world != nullptr && world->IsInitialised())
        world->__RT_UpdateDestruction();
}

bool XGameDisplay::Render(float frameTime)
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    if (renderer == nullptr)
        return false;
    XResourceManager* resources = XResourceManager::PeekInstance();
    // Decided once before the frame, so that Unlock matches Lock even if the released state
    // changes while rendering.
    const bool hold = resources != nullptr && resources->IsReleased();
    if (hold)
        resources->Lock();
    XDisplayManager* displays = XDisplayManager::GetInstance();
    // Release belongs to a successful Select only; a refused one skips the frame but still reaches
    // the Unlock below.
    const bool selected = displays->Select(GetId());
    if (selected)
    {
        renderer->RenderFrame(-1, -1, frameTime);
        displays->Release();
    }
    if (hold)
        resources->Unlock();
    return selected;
}
