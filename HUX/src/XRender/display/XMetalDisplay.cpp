/*
 * Ends each frame by committing a command buffer that presents the view's drawable, and remembers
 * that buffer together with the device generation it was made in. The next frame releases it
 * before making another.
 */
#include "XRender/display/XMetalDisplay.h"

#include "XRender/display/XDisplayManager.h"
#include "XRender/metal/HMetalCommandBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "metal/CAMetalDrawable.h"
#include "metal/MTKView.h"
#include "metal/MTLCommandBuffer.h"

namespace
{
// The latest present's buffer, and the device run it belongs to: a device started over has
// freed it.
HMetalCommandBuffer* s_pPresentBuffer = nullptr;
uint32_t s_presentGeneration = 0;
} // namespace

XMetalDisplay::~XMetalDisplay()
{
    // The base's Reset calls the virtual GetContext, which still reaches m_context here; in the
    // base's destructor the context would be gone.
    XMetalDisplay::Reset();
    m_context.Reset();
}

void XMetalDisplay::Reset()
{
    XDisplayBase::Reset();
}

int32_t XMetalDisplay::Initialise(uint32_t id, void*, uint32_t)
{
    if (id == 0)
    {
        XDisplayManager::Report("XMetalDisplay::Initialise --> Invalid Display ID when initialising");
        return 3;
    }
    SetId(id);
    SetFlag(kFlag_Initialised);
    return 0;
}

HMetalCommandBuffer* XMetalDisplay::GetPresentCommandBuffer()
{
    // The generation is compared before the pointer is handed out, so a buffer from an earlier
    // device run is never released again.
    return s_presentGeneration == HMetalDevice::GetInstance()->GetGeneration() ? s_pPresentBuffer : nullptr;
}

void XMetalDisplay::BeginFrame()
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    if (!device->IsInitialised())
        return;
    device->IncrementFrameNumber();
    host::MTKView* view = device->GetView();
    if (view == nullptr)
        return;
    if (HMetalCommandBuffer* previous = GetPresentCommandBuffer())
        device->ReleaseTexture(previous);
    HMetalCommandBuffer* buffer = device->CreateCommandBuffer(true);
    // Stored before the check, so a failed creation leaves null and not the buffer just released.
    s_pPresentBuffer = buffer;
    s_presentGeneration = device->GetGeneration();
    if (buffer == nullptr || !buffer->GetMTLCommandBuffer())
        return;
    buffer->SetView(view);
    // Metal needs the present scheduled before the commit; without a drawable the buffer is still
    // committed.
    if (std::shared_ptr<host::CAMetalDrawable> drawable = view->currentDrawable())
        buffer->GetMTLCommandBuffer()->presentDrawable(drawable);
    buffer->Commit();
}
