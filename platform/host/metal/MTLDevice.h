// The device of the host's Metal layer: makes command queues, buffers, textures, samplers,
// depth-stencil and pipeline states, and holds the default shader library. Each device runs on
// one back end, chosen when it is made: Vulkan (the work runs on a Vulkan 1.3 device, on the
// GPU or on the CPU driver) or recording (nothing runs; every call goes to a log for tests,
// which may also make it fail on purpose). MTLCreateSystemDefaultDevice gives the process's
// device on the back end the host options pick.
//
// How the calls map to Vulkan: buffers are host-visible memory (contents is the mapped memory);
// textures are optimally tiled images kept in the general layout, written and read through
// staging copies that wait for the queue; a pipeline state is a graphics pipeline for dynamic
// rendering with one layout of push descriptors (MetalShaderSlots.h), made again for line or
// point primitives and line fill when first drawn that way; a depth-stencil state, culling,
// winding, viewport (flipped to Metal's y-up clip space), scissor, depth bias and stencil
// reference are dynamic state; a render pass is a dynamic-rendering pass behind a full memory
// barrier; a command buffer is recorded and submitted by its queue's thread with a fence, and
// its handlers run on that thread once the fence signals. ETC2 and EAC textures the Vulkan
// device cannot sample are decoded to RGBA8 (or 16-bit red and red-green for EAC R11 and RG11)
// as they are uploaded, and getBytes still answers the blocks given.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "metal/MTLBuffer.h"
#include "metal/MTLDepthStencilState.h"
#include "metal/MTLRenderPipelineState.h"
#include "metal/MTLSamplerState.h"
#include "metal/MTLTexture.h"
#include "metal/MetalBackend.h"

namespace host
{
class MTLCommandQueue;
class MTLLibrary;

// Failures the recording back end makes on purpose.
struct MTLRecordingFaults
{
    // MTLCreateDevice answers null.
    bool noDevice = false;
    // The default library lacks these functions.
    std::set<std::string> missingFunctions;
    // Pipelines with these labels ("*": every pipeline) fail to build.
    std::set<std::string> failingPipelines;
};

struct MTLDeviceOptions
{
    MTLBackendKind backend = MTLBackendKind::Vulkan;
    MTLRecordingFaults faults;
    // Vulkan: decode ETC2 and EAC textures even when the device could sample them.
    bool decodeCompressedTextures = false;
    // Vulkan: the first this many copies of texture bytes (replaceRegion, getBytes) fail, as on
    // a device that was lost.
    uint32_t failingTransfers = 0;
};

class MTLDevice
{
public:
    MTLDevice(std::shared_ptr<MetalBackend> backend, const MTLDeviceOptions& options);
    ~MTLDevice();
    MTLDevice(const MTLDevice&) = delete;
    MTLDevice& operator=(const MTLDevice&) = delete;

    const std::string& name() const { return m_name; }
    // The longest buffer the device makes.
    uint64_t maxBufferLength() const { return m_limits.maxBufferLength; }
    std::shared_ptr<MTLCommandQueue> newCommandQueue();
    // The application's default library, the same object on every call.
    std::shared_ptr<MTLLibrary> newDefaultLibrary();
    // Null, with the reason logged, for a length of 0 or beyond maxBufferLength, or when the
    // memory cannot be had.
    std::shared_ptr<MTLBuffer> newBufferWithLength(size_t length, MTLResourceOptions options);
    std::shared_ptr<MTLBuffer> newBufferWithBytes(const void* bytes, size_t length, MTLResourceOptions options);
    // Null, with the reason logged, for a format, type or size the layer cannot make (a side of
    // 0 or beyond GetMaxTextureDimension2D).
    std::shared_ptr<MTLTexture> newTextureWithDescriptor(const MTLTextureDescriptor& descriptor);
    // Null, with the reason logged, for a level-of-detail clamp that is not a number, or values
    // the back end cannot sample with.
    std::shared_ptr<MTLSamplerState> newSamplerStateWithDescriptor(const MTLSamplerDescriptor& descriptor);
    std::shared_ptr<MTLDepthStencilState> newDepthStencilStateWithDescriptor(
        const MTLDepthStencilDescriptor& descriptor);
    // Null when the pipeline cannot be built; error (when given) receives the reason.
    std::shared_ptr<MTLRenderPipelineState> newRenderPipelineStateWithDescriptor(
        const MTLRenderPipelineDescriptor& descriptor, std::string* error);

    // Host only.
    MTLBackendKind GetBackendKind() const { return m_backend->GetKind(); }
    // The widest and tallest texture the device makes.
    uint32_t GetMaxTextureDimension2D() const { return m_limits.maxTextureDimension2D; }
    // Objects of a kind made by this device and not yet released.
    int64_t GetLiveObjectCount(MTLObjectKind kind) const { return m_counts->GetLive(kind); }
    // The recording back end's log ("" for the others).
    std::string GetRecordingLog() const;
    void ClearRecordingLog();

private:
    void Log(const std::string& line);

    std::shared_ptr<MetalBackend> m_backend;
    std::shared_ptr<MetalObjectCounts> m_counts;
    MTLDeviceOptions m_options;
    std::string m_name;
    MetalDeviceLimits m_limits;
    std::shared_ptr<MTLLibrary> m_defaultLibrary;
};

// A device on the back end the options name; null when that back end cannot start here (no
// Vulkan device, the recording fault noDevice, or MTLBackendKind::None).
std::shared_ptr<MTLDevice> MTLCreateDevice(const MTLDeviceOptions& options);
// The process's device, made on first call on the back end the host options chose (logged
// once), or null when the host has no Metal.
std::shared_ptr<MTLDevice> MTLCreateSystemDefaultDevice();
} // namespace host
