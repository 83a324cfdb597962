/*
 * Owns the Metal device, queue and library, and keeps account of the wrappers made from them.
 * Until Initialise has built the shared state, creation returns null, the accessors return empty
 * values and the idle checks report idle; Shutdown frees whatever is left. Command buffers are
 * listed in listB and other wrappers in listA, each holding its index as its id so that removal
 * needs no search. One recursive mutex guards both lists. The idle checks and waits walk listB
 * under it and read flags that Metal's completion handlers set.
 */
#include "XRender/metal/HMetalDevice.h"

#include <chrono>
#include <thread>

#include "XRender/XRenderModule.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalCommandBuffer.h"
#include "XRender/metal/HMetalDepthStencilState.h"
#include "XRender/metal/HMetalDeviceState.h"
#include "XRender/metal/HMetalFunction.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XRender/metal/HMetalRenderPipelineState.h"
#include "XRender/metal/HMetalSamplerState.h"
#include "XRender/metal/HMetalTexture.h"
#include "metal/CAMetalDrawable.h"
#include "metal/MTKView.h"
#include "metal/MTLCommandBuffer.h"
#include "metal/MTLCommandQueue.h"
#include "metal/MTLDevice.h"
#include "metal/MTLLibrary.h"
#include "metal/MTLRenderCommandEncoder.h"

namespace
{
// The accessors return references, so their answers without a device need objects that outlive the
// call.
const std::shared_ptr<host::MTLDevice> s_noDevice;
const std::shared_ptr<host::MTLCommandQueue> s_noQueue;
const std::shared_ptr<host::MTLLibrary> s_noLibrary;

// The kinds a caller may free. Pipelines, depth-stencil states, samplers and functions are left
// out because the caches own them: freeing one here would leave its cache entry dangling, and
// FreeAll would delete it again.
bool IsReleasable(int32_t kind)
{
    return kind == kHMetalRes_RenderPass || kind == kHMetalRes_CommandBuffer ||
           kind == kHMetalRes_RenderEncoder || kind == kHMetalRes_Texture || kind == kHMetalRes_Buffer;
}
} // namespace

HMetalDevice::HMetalDevice() = default;

HMetalDevice* HMetalDevice::GetInstance()
{
    // Never destroyed: wrappers may still be released while the process tears down.
    static HMetalDevice* const s_pInstance = new HMetalDevice;
    return s_pInstance;
}

uint64_t HMetalDevice::HashName(const char* name)
{
    return HMetalHashName(name);
}

int32_t HMetalDevice::Initialise(host::MTKView* view)
{
    // Tested here as well as in the overload, so that a repeated call does not create a default
    // device just to drop it.
    if (IsInitialised())
        return 0;
    return Initialise(view, host::MTLCreateSystemDefaultDevice());
}

int32_t HMetalDevice::Initialise(host::MTKView* view, const std::shared_ptr<host::MTLDevice>& device)
{
    // A second call succeeds but ignores its view and device; a new view goes through AttachView.
    if (IsInitialised())
        return 0;
    // Fails before anything is allocated, so the call can be repeated. The cast makes the code
    // negative (-2147467259), against 0 for success.
    if (!device)
        return static_cast<int32_t>(0x80004005);
    m_pState = new HMetalDeviceState;
    HMetalDeviceState& state = *m_pState;
    state.depthStencils.reserve(HMetalDeviceState::kDepthStencils);
    state.samplers.reserve(HMetalDeviceState::kSamplers);
    state.functions.reserve(HMetalDeviceState::kFunctions);
    // Capacity, not a limit: both lists still grow beyond it.
    state.listA.reserve(HMetalDeviceState::kListA);
    state.listB.reserve(HMetalDeviceState::kListB);
    state.device = device;
    state.view = view;
    if (view != nullptr)
        view->setDevice(device);
    state.queue = device->newCommandQueue();
    state.library = device->newDefaultLibrary();
    // Shutdown does not reset this, so a generation remembered from before a shutdown no longer
    // matches after the next Initialise.
    ++m_generation;
    // Raised once the device, queue and library are in place, since the accessors read them as
    // soon as it is set.
    m_initialised.store(true, std::memory_order_release);
    state.tables.Install();
    LoadFunctions();
    return 0;
}

void HMetalDevice::Shutdown()
{
    if (!IsInitialised())
        return;
    // Must run while m_pState still exists: the wrappers' destructors come back to Unlist, which
    // uses its mutex and lists.
    FreeAll();
    m_initialised.store(false, std::memory_order_release);
    delete m_pState;
    m_pState = nullptr;
}

void HMetalDevice::FreeAll()
{
    HMetalDeviceState& state = *m_pState;
    // The caches go before the lists. A cached wrapper that is also listed leaves its list when
    // deleted here, so the loop at the end cannot delete it a second time.
    for (size_t i = 0; i < state.pipelines.GetCount(); ++i)
        delete state.pipelines.GetEntry(static_cast<uint32_t>(i)).state;
    state.pipelines.Clear();
    for (auto& entry : state.depthStencils)
        delete entry.second;
    state.depthStencils.clear();
    for (auto& entry : state.samplers)
        delete entry.second;
    state.samplers.clear();
    for (HMetalFunctionCacheEntry& entry : state.functions)
        delete entry.function;
    state.functions.clear();
    // Cleared, not deleted: buffer wrappers belong to listA, which the loop below empties.
    m_pQuadIndexBuffer = nullptr;
    m_pLineIndexBuffer = nullptr;
    m_pQuadIndexBuffer32 = nullptr;
    // Each wrapper's destructor takes it out of its list.
    for (std::vector<HMetalRes*>* list : {&state.listB, &state.listA})
    {
        // Ends only because each delete shortens the list through Unlist. Taking the last entry
        // also means no other wrapper has to move.
        while (!list->empty())
            delete list->back();
    }
}

// ---- the lists ------------------------------------------------------------------------------

void HMetalDevice::List(HMetalRes* wrapper)
{
    std::lock_guard<std::recursive_mutex> guard(m_pState->mutex);
    std::vector<HMetalRes*>& list =
        wrapper->GetKind() == kHMetalRes_CommandBuffer ? m_pState->listB : m_pState->listA;
    // The size before the push is the index the wrapper is about to get: the third one listed gets
    // id 2.
    wrapper->SetId(static_cast<int32_t>(list.size()));
    list.push_back(wrapper);
    m_pState->listed.insert(wrapper);
    // Advances whenever a texture gains, loses or changes an id, so a reader can tell that ids it
    // noted earlier may be stale.
    if (wrapper->GetKindNow() == kHMetalRes_Texture)
        m_textureIds.fetch_add(1, std::memory_order_acq_rel);
}

void HMetalDevice::Unlist(HMetalRes* wrapper)
{
    const int32_t id = wrapper->GetId();
    wrapper->SetId(-1);
    if (m_pState == nullptr || id < 0)
        return;
    std::lock_guard<std::recursive_mutex> guard(m_pState->mutex);
    std::vector<HMetalRes*>& list =
        wrapper->GetKindNow() == kHMetalRes_CommandBuffer ? m_pState->listB : m_pState->listA;
    // Proves that the slot really holds this wrapper before anything is moved; otherwise another
    // wrapper would be dropped from the list.
    if (static_cast<size_t>(id) >= list.size() || list[id] != wrapper)
        return;
    m_pState->listed.erase(wrapper);
    // The last entry fills the slot, so a release costs the same whatever the list's length.
    HMetalRes* last = list.back();
    // With ids 0 to 4, removing 1 puts the wrapper from slot 4 into slot 1 and gives it id 1. Ids
    // therefore hold only until the next release and must not be kept as lasting handles.
    list[id] = last;
    last->SetId(id);
    list.pop_back();
    // Two cases change a texture's id: the removed wrapper was a texture, or a texture was moved
    // into the freed slot.
    if (wrapper->GetKindNow() == kHMetalRes_Texture || (last != wrapper && last->GetKindNow() == kHMetalRes_Texture))
        m_textureIds.fetch_add(1, std::memory_order_acq_rel);
}

// Frees any of the kinds IsReleasable accepts, not just textures. Null, unlisted and cached
// wrappers are ignored, so releasing the same pointer twice in a row does nothing the second time.
void HMetalDevice::ReleaseTexture(HMetalRes* wrapper)
{
    if (wrapper == nullptr || !IsInitialised())
        return;
    {
        std::lock_guard<std::recursive_mutex> guard(m_pState->mutex);
        // Only a listed wrapper is read: one released before (or freed by a shutdown) is gone.
        if (m_pState->listed.count(wrapper) == 0 || !IsReleasable(wrapper->GetKind()))
            return;
        const std::vector<HMetalRes*>& list =
            wrapper->GetKind() == kHMetalRes_CommandBuffer ? m_pState->listB : m_pState->listA;
        const int32_t id = wrapper->GetId();
        if (id < 0 || static_cast<size_t>(id) >= list.size() || list[id] != wrapper)
            return;
    }
    // The shared index buffers can be released like any other, so the device's own pointers are
    // cleared before the delete leaves them dangling.
    if (wrapper == m_pQuadIndexBuffer)
        m_pQuadIndexBuffer = nullptr;
    if (wrapper == m_pLineIndexBuffer)
        m_pLineIndexBuffer = nullptr;
    if (wrapper == m_pQuadIndexBuffer32)
        m_pQuadIndexBuffer32 = nullptr;
    // Outside the lock: the wrapper lets its Metal object go.
    delete wrapper;
}

uint32_t HMetalDevice::GetListCount(bool commandBuffers) const
{
    if (!IsInitialised())
        return 0;
    std::lock_guard<std::recursive_mutex> guard(m_pState->mutex);
    return static_cast<uint32_t>(commandBuffers ? m_pState->listB.size() : m_pState->listA.size());
}

// Releasing an entry moves the last one into its place, so a forward walk that releases as it goes
// skips entries; walk from the highest index down instead. The lock covers only the lookup, not
// later use of the wrapper.
HMetalRes* HMetalDevice::GetListEntry(bool commandBuffers, uint32_t index) const
{
    if (!IsInitialised())
        return nullptr;
    std::lock_guard<std::recursive_mutex> guard(m_pState->mutex);
    const std::vector<HMetalRes*>& list = commandBuffers ? m_pState->listB : m_pState->listA;
    return index < list.size() ? list[index] : nullptr;
}

// ---- per-frame wrappers ---------------------------------------------------------------------

HMetalRenderPass* HMetalDevice::CreateRenderPass(const char* label)
{
    if (!IsInitialised())
        return nullptr;
    HMetalRenderPass* pass = MakeWrapper<HMetalRenderPass>();
    pass->GetImpl()->label = label != nullptr ? label : "";
    pass->SetValid(true);
    return pass;
}

HMetalCommandBuffer* HMetalDevice::CreateCommandBuffer(bool tracked)
{
    if (!IsInitialised())
        return nullptr;
    HMetalCommandBuffer* buffer = MakeWrapper<HMetalCommandBuffer>();
    buffer->GetImpl()->commandBuffer = m_pState->queue->commandBuffer();
    buffer->SetTracked(tracked);
    // When the queue gives no buffer, the caller still gets a wrapper, marked invalid rather than
    // null. Commit and CreateRenderEncoder both test for the missing Metal buffer.
    buffer->SetValid(buffer->GetMTLCommandBuffer() != nullptr);
    return buffer;
}

HMetalRenderEncoder* HMetalDevice::CreateRenderEncoder(HMetalCommandBuffer* commandBuffer,
                                                       HMetalRenderPass* renderPass)
{
    if (!IsInitialised() || commandBuffer == nullptr || renderPass == nullptr ||
        !commandBuffer->GetMTLCommandBuffer())
        return nullptr;
    // The encoder is made before its wrapper, so a failure leaves no empty wrapper in the list.
    std::shared_ptr<host::MTLRenderCommandEncoder> encoder =
        commandBuffer->GetMTLCommandBuffer()->renderCommandEncoderWithDescriptor(renderPass->GetDescriptor());
    if (!encoder)
        return nullptr;
    HMetalRenderEncoder* wrapper = MakeWrapper<HMetalRenderEncoder>();
    wrapper->GetState().encoder = encoder;
    wrapper->GetState().renderPass = renderPass;
    wrapper->SetValid(true);
    return wrapper;
}

// ---- the GPU and the drawable ---------------------------------------------------------------

namespace
{
bool AwaitsTracked(const HMetalCommandBuffer* buffer)
{
    return buffer->IsTracked();
}

// The wider rule: with a finished tracked buffer and an untracked one still running after Commit,
// IsGpuIdle returns 1 and IsQueueIdle returns 0.
bool AwaitsTrackedOrCommitted(const HMetalCommandBuffer* buffer)
{
    return buffer->IsTracked() || buffer->IsAwaited();
}
} // namespace

int32_t HMetalDevice::IsIdle(AwaitRule awaits) const
{
    // No device counts as idle, so the waits return true at once instead of running to their
    // timeout.
    if (!IsInitialised())
        return 1;
    std::lock_guard<std::recursive_mutex> guard(m_pState->mutex);
    for (const HMetalRes* entry : m_pState->listB)
    {
        // The cast holds because List puts only command buffers into listB.
        const HMetalCommandBuffer* buffer = static_cast<const HMetalCommandBuffer*>(entry);
        if (awaits(buffer) && !buffer->IsCompleted())
            return 0;
    }
    return 1;
}

bool HMetalDevice::WaitUntilIdle(AwaitRule awaits, uint32_t timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Idleness is tested before the deadline, so a timeout of 0 still makes one check and succeeds
    // if nothing is pending.
    while (IsIdle(awaits) == 0)
    {
        if (std::chrono::steady_clock::now() >= deadline)
        {
            // A buffer the GPU never finishes must not stop every frame from here on.
            std::lock_guard<std::recursive_mutex> guard(m_pState->mutex);
            for (HMetalRes* entry : m_pState->listB)
            {
                HMetalCommandBuffer* buffer = static_cast<HMetalCommandBuffer*>(entry);
                // Tested again because a buffer may have completed since IsIdle looked; only those
                // still pending are given up on.
                if (!awaits(buffer) || buffer->IsCompleted())
                    continue;
                XRenderLogError(
                    "Metal device: command buffer %d has not completed after %u ms; no longer waiting for it",
                    buffer->GetId(), timeoutMs);
                // Clears both the tracked and the awaited flag, so neither kind of wait counts
                // this buffer again, whichever one timed out.
                buffer->GiveUp();
            }
            return false;
        }
        // Sleeps without the lock, so other threads can list and release wrappers during the wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

int32_t HMetalDevice::IsGpuIdle() const
{
    return IsIdle(&AwaitsTracked);
}

bool HMetalDevice::WaitUntilGpuIdle(uint32_t timeoutMs)
{
    return WaitUntilIdle(&AwaitsTracked, timeoutMs);
}

int32_t HMetalDevice::IsQueueIdle() const
{
    return IsIdle(&AwaitsTrackedOrCommitted);
}

bool HMetalDevice::WaitUntilQueueIdle(uint32_t timeoutMs)
{
    return WaitUntilIdle(&AwaitsTrackedOrCommitted, timeoutMs);
}

// Returns 1 only when there is no view. A null render pass gives 0 with nothing bound, and so does
// a view without a drawable, which leaves the colour texture null; 0 does not prove there is
// something to draw into.
int32_t HMetalDevice::BindDrawable(HMetalRenderPass* renderPass)
{
    host::MTKView* view = GetView();
    if (view == nullptr)
        return 1;
    if (renderPass == nullptr)
        return 0;
    host::MTLRenderPassDescriptor& descriptor = renderPass->GetDescriptor();
    std::shared_ptr<host::CAMetalDrawable> drawable = view->currentDrawable();
    descriptor.colorAttachments[0].texture = drawable ? drawable->texture() : nullptr;
    std::shared_ptr<host::MTLTexture> depth = view->depthStencilTexture();
    descriptor.depthAttachment.texture = depth;
    // Depth and stencil share one texture, but only in the combined format. With a depth-only
    // format the stencil attachment must stay empty, as Metal rejects a texture that has no
    // stencil part there.
    descriptor.stencilAttachment.texture =
        view->depthStencilPixelFormat() == host::MTLPixelFormatDepth32Float_Stencil8 ? depth : nullptr;
    return 0;
}

// ---- accessors ------------------------------------------------------------------------------

const HMetalNameTables* HMetalDevice::GetNameTables() const
{
    return IsInitialised() ? &m_pState->tables : nullptr;
}

const std::shared_ptr<host::MTLDevice>& HMetalDevice::GetMTLDevice() const
{
    // The reference points into the state that Shutdown deletes; a caller that needs the device
    // for longer must copy the shared pointer.
    return IsInitialised() ? m_pState->device : s_noDevice;
}

const std::shared_ptr<host::MTLCommandQueue>& HMetalDevice::GetCommandQueue() const
{
    return IsInitialised() ? m_pState->queue : s_noQueue;
}

const std::shared_ptr<host::MTLLibrary>& HMetalDevice::GetLibrary() const
{
    return IsInitialised() ? m_pState->library : s_noLibrary;
}

host::MTKView* HMetalDevice::GetView() const
{
    return IsInitialised() ? m_pState->view : nullptr;
}

void HMetalDevice::DetachView(const host::MTKView* view)
{
    // Only the current view is detached: if B was attached after A, a late detach of A leaves B in
    // place.
    if (IsInitialised() && m_pState->view == view)
        m_pState->view = nullptr;
}

// Replaces the current view without touching the old one. Null is ignored, so clearing the view is
// left to DetachView.
void HMetalDevice::AttachView(host::MTKView* view)
{
    if (!IsInitialised() || view == nullptr)
        return;
    m_pState->view = view;
    // The view needs the same device as the queue, since Metal objects cannot be mixed between
    // devices.
    view->setDevice(m_pState->device);
}
