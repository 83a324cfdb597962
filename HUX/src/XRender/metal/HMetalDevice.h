// HMetalDevice: the one object through which the engine makes Metal objects. It owns the Metal
// device, the application's default shader library and the command queue; it hands out a wrapper
// (HMetalRes) for everything it makes and lists each live one (command buffers in list B, every
// other wrapper in list A, under one recursive mutex, so any thread may make and release them);
// it caches pipeline, depth-stencil and sampler states and shader functions so that equal
// descriptions give the same object for the whole run; and it holds the shader name tables and
// the shared quad index buffer. The singleton exists from the first GetInstance and makes
// nothing until the application shell's Metal set-up has run Initialise with its view.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "XRender/metal/HMetalKeys.h"
#include "metal/MTLTypes.h"

namespace host
{
class MTKView;
class MTLCommandQueue;
class MTLDevice;
class MTLLibrary;
} // namespace host

class HMetalBuffer;
class HMetalCommandBuffer;
class HMetalDepthStencilState;
class HMetalFunction;
class HMetalNameTables;
class HMetalRenderEncoder;
class HMetalRenderPass;
class HMetalRenderPipelineState;
class HMetalRes;
class HMetalSamplerState;
class HMetalTexture;
struct HMetalDeviceState;
struct HMetalPipelineFormats;

class HMetalDevice
{
public:
    // The quads of the shared 16-bit quad index buffer.
    static constexpr uint32_t kQuadCount = 10922;
    // Longest shader function name the function cache keeps.
    static constexpr uint32_t kMaxFunctionName = 63;
    // How long WaitUntilGpuIdle waits for tracked command buffers by default.
    static constexpr uint32_t kGpuIdleTimeoutMs = 2000;
    // How long a caller that must have the frame's pixels (a tool or test reading them back)
    // waits: a software GPU on a loaded machine can take seconds over a first frame's pipelines.
    static constexpr uint32_t kReadBackWaitMs = 120000;

    // The singleton, made (uninitialised) on first call; never destroyed.
    static HMetalDevice* GetInstance();
    // The name hash of the device's tables (HMetalHashName).
    static uint64_t HashName(const char* name);

    // Once: the system default Metal device (given to the view), its command queue and default
    // library, the lists and caches, the name tables and every function they name. E_FAIL,
    // nothing changed, when the host has no Metal device.
    int32_t Initialise(host::MTKView* view);
    // The same on the device given (a test's device on the back end it chose).
    int32_t Initialise(host::MTKView* view, const std::shared_ptr<host::MTLDevice>& device);
    bool IsInitialised() const { return m_initialised.load(std::memory_order_acquire); }
    // Host only: frees every wrapper and cached state and goes back to uninitialised, so a test
    // can start over; the host Metal device's live-object counts then return to zero.
    void Shutdown();

    // ---- states, cached for the whole run ----
    // Null when uninitialised or when the key's pipeline cannot be built (reported once per key).
    // A key that takes its formats from its render pass gets the pipeline of the formats the
    // pass has now; while the pass lacks a colour attachment the key counts, null, and nothing
    // is built or kept (reported once a frame).
    HMetalRenderPipelineState* CreateRenderPipelineState(const PipelineKey& key);
    HMetalDepthStencilState* CreateDepthStencilState(const DepthStencilKey& key);
    HMetalSamplerState* CreateSamplerState(const SamplerKey& key);

    // ---- buffers and textures (made again in place when an existing wrapper is given) ----
    // Null when uninitialised, and when no existing wrapper was given and the Metal object could
    // not be made; an existing wrapper whose Metal object could not be made is marked invalid.
    HMetalBuffer* CreateBuffer(HMetalBuffer* existing, uint32_t length, host::MTLResourceOptions options);
    HMetalBuffer* CreateBufferWithBytes(HMetalBuffer* existing, const void* bytes, uint32_t length);
    HMetalTexture* CreateTexture(HMetalTexture* existing, const TextureDesc& desc);

    // ---- per-frame wrappers ----
    // A render pass around an empty descriptor, labelled; null when uninitialised.
    HMetalRenderPass* CreateRenderPass(const char* label);
    // A command buffer of the queue, tracked or not (IsGpuIdle waits for tracked ones).
    HMetalCommandBuffer* CreateCommandBuffer(bool tracked);
    // An encoder recording the render pass into the command buffer; null, with the reason
    // logged by the Metal layer, when the command buffer refuses one.
    HMetalRenderEncoder* CreateRenderEncoder(HMetalCommandBuffer* commandBuffer,
                                             HMetalRenderPass* renderPass);

    // ---- shader functions and name tables ----
    // The function of an engine program name (through the function-name table) or of a library
    // function name; null when the library has none (nothing kept) or the name is too long.
    HMetalFunction* GetFunction(const char* name);
    // Writes the buffer index, offset and size of the shader's uniform; all untouched when not
    // found.
    void FindUniform(const char* shaderName, const char* uniformName, int32_t* bufferIndex, int32_t* offset,
                     int32_t* size = nullptr) const;
    // -1 when not found or uninitialised.
    int32_t FindTextureIndex(const char* shaderName, const char* textureName) const;
    // The bytes of the shader's uniform layout; 0 for none.
    int32_t GetUniformLayoutSize(const char* shaderName) const;
    // -1 when ready is false or the table has no index for the name.
    int32_t GetVertexAttributeIndex(bool ready, const char* shaderName, const char* attributeName) const;
    // Null when uninitialised.
    const HMetalNameTables* GetNameTables() const;

    // ---- shared index buffers ----
    // 10922 quads of six 16-bit indices (4i+2, 4i+1, 4i, 4i+3, 4i+2, 4i), made on first call.
    HMetalBuffer* GetQuadIndexBuffer();
    // Made and stored by the primitive system and the transparent-effects batch.
    HMetalBuffer* GetLineIndexBuffer() const { return m_pLineIndexBuffer; }
    void SetLineIndexBuffer(HMetalBuffer* buffer) { m_pLineIndexBuffer = buffer; }
    HMetalBuffer* GetQuadIndexBuffer32() const { return m_pQuadIndexBuffer32; }
    void SetQuadIndexBuffer32(HMetalBuffer* buffer) { m_pQuadIndexBuffer32 = buffer; }

    // ---- lists, frames and the drawable ----
    // 0 while a tracked command buffer of list B has not completed; 1 otherwise and when
    // uninitialised.
    int32_t IsGpuIdle() const;
    // Waits, checking every millisecond, until IsGpuIdle; after timeoutMs it reports the
    // command buffers still running, stops waiting for them and answers false, so the frame goes
    // on and later frames do not wait for them again.
    bool WaitUntilGpuIdle(uint32_t timeoutMs = kGpuIdleTimeoutMs);
    // IsGpuIdle, also counting every buffer of list B committed through its Commit, tracked or
    // not: 1 once all the work handed to the queue so far has completed.
    int32_t IsQueueIdle() const;
    // WaitUntilGpuIdle for IsQueueIdle. A frame that rewrites what earlier frames' commands
    // read waits so, whichever display those frames were for.
    bool WaitUntilQueueIdle(uint32_t timeoutMs = kGpuIdleTimeoutMs);
    // Frees a render pass, command buffer, encoder, texture or buffer wrapper; the last entry of
    // its list takes its place (and id). Any other kind, null, or a wrapper not in its list is
    // left alone.
    void ReleaseTexture(HMetalRes* wrapper);
    // Colour attachment 0 = the view's current drawable, depth = its depth texture, stencil = the
    // same when the view's depth format has stencil; 1 when there is no view, else 0.
    int32_t BindDrawable(HMetalRenderPass* renderPass);
    // Wrappers listed: list A (all but command buffers) and list B.
    uint32_t GetListCount(bool commandBuffers) const;
    HMetalRes* GetListEntry(bool commandBuffers, uint32_t index) const;
    // Grows whenever a texture is listed or unlisted or takes another id: a texture key taken
    // under one count holds while the count stays.
    uint32_t GetTextureIdCount() const { return m_textureIds.load(std::memory_order_acquire); }

    uint32_t GetFrameNumber() const { return m_frameNumber.load(std::memory_order_relaxed); }
    // Grows each time the device is initialised: a wrapper kept from an earlier run is gone.
    uint32_t GetGeneration() const { return m_generation; }
    void IncrementFrameNumber() { m_frameNumber.fetch_add(1, std::memory_order_relaxed); }

    // The objects behind the device (null when uninitialised).
    const std::shared_ptr<host::MTLDevice>& GetMTLDevice() const;
    const std::shared_ptr<host::MTLCommandQueue>& GetCommandQueue() const;
    const std::shared_ptr<host::MTLLibrary>& GetLibrary() const;
    host::MTKView* GetView() const;
    // The view is going: frames no longer reach it.
    void DetachView(const host::MTKView* view);
    // A view made after the device was initialised (the program run again in one process, its
    // first view detached): frames reach it and it is given the device. Nothing when
    // uninitialised or for a null view.
    void AttachView(host::MTKView* view);

    // A wrapper's side: its destructor takes it out of its list.
    void Unlist(HMetalRes* wrapper);

private:
    HMetalDevice();
    ~HMetalDevice() = delete;

    template <class Wrapper> Wrapper* MakeWrapper();
    void List(HMetalRes* wrapper);
    void LoadFunctions();
    HMetalFunction* CreateFunction(const char* name, uint64_t hash);
    // The state of a key built for the formats, cached; null (cached too) when it fails.
    HMetalRenderPipelineState* BuildPipeline(const PipelineKey& key, const HMetalPipelineFormats& formats);
    void FreeAll();
    // Whether a wait counts the buffer while it has not completed.
    typedef bool (*AwaitRule)(const HMetalCommandBuffer* buffer);
    int32_t IsIdle(AwaitRule awaits) const;
    bool WaitUntilIdle(AwaitRule awaits, uint32_t timeoutMs);

    HMetalDeviceState* m_pState = nullptr;
    std::atomic<bool> m_initialised{false};
    std::atomic<uint32_t> m_textureIds{0};
    HMetalBuffer* m_pQuadIndexBuffer = nullptr;
    HMetalBuffer* m_pLineIndexBuffer = nullptr;
    HMetalBuffer* m_pQuadIndexBuffer32 = nullptr;
    std::atomic<uint32_t> m_frameNumber{0};
    uint32_t m_generation = 0;
};
