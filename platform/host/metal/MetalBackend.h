// What a back end of the host's Metal layer provides behind the public classes: the memory of
// buffers and textures, sampler and pipeline objects, and the execution of a committed command
// buffer. Two exist: Vulkan (vulkan/), which runs the work on a Vulkan 1.3 device, and recording
// (recording/), which runs nothing and writes every call to a log. The device picks one when it
// is made; its objects keep it alive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "metal/MTLBuffer.h"
#include "metal/MTLRenderPipelineState.h"
#include "metal/MTLSamplerState.h"
#include "metal/MTLTexture.h"

namespace host
{
class MTLCommandBuffer;
class MetalCallLog;

enum class MTLBackendKind
{
    None,
    Vulkan,
    Recording,
};

// The largest objects a back end makes: a side of a two-dimensional texture, and a buffer's
// length in bytes. The device refuses anything larger before the back end sees it.
struct MetalDeviceLimits
{
    uint32_t maxTextureDimension2D = 0;
    uint64_t maxBufferLength = 0;
};

class MetalSamplerImpl
{
public:
    virtual ~MetalSamplerImpl() = default;
};

class MetalBackend
{
public:
    virtual ~MetalBackend() = default;

    virtual MTLBackendKind GetKind() const = 0;
    virtual std::string GetDeviceName() const = 0;
    virtual MetalDeviceLimits GetLimits() const = 0;
    // Each answers null with the reason in error when it cannot make the object.
    virtual std::unique_ptr<MetalBufferImpl> MakeBuffer(size_t length, std::string* error) = 0;
    virtual std::unique_ptr<MetalTextureImpl> MakeTexture(const MTLTextureDescriptor& descriptor,
                                                          std::string* error) = 0;
    virtual std::unique_ptr<MetalSamplerImpl> MakeSampler(const MTLSamplerDescriptor& descriptor,
                                                          std::string* error) = 0;
    // The descriptor has passed CheckRenderPipelineDescriptor.
    virtual std::unique_ptr<MetalPipelineImpl> MakePipeline(const MTLRenderPipelineDescriptor& descriptor,
                                                            const MetalPipelineBindings& bindings,
                                                            std::string* error) = 0;
    // Runs a committed command buffer's passes and returns once they have finished; false when
    // the device failed them.
    virtual bool Execute(MTLCommandBuffer& buffer) = 0;
    // True: each queue runs its buffers on a thread of its own; false: on the committing thread.
    virtual bool RunsOnOwnThread() const = 0;
    // The recording back end's log; null for the others.
    virtual MetalCallLog* GetCallLog() { return nullptr; }
};
} // namespace host
