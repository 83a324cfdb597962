/*
 * Checks each request for a Metal object, has the back end build what the object needs, and wraps
 * the result in a shared object counted in the device's tally. A refused buffer, texture, sampler
 * or pipeline comes back as null with the reason sent to NSLog, and the call log, where the back
 * end keeps one, gets a line for success and failure alike. Devices themselves come from the two
 * free functions at the end: one builds a back end from given options, the other makes the
 * process's device once and shares it.
 */
#include "metal/MTLDevice.h"

#include <cmath>
#include <cstring>
#include <mutex>

#include "host/HostOptions.h"
#include "host/NSLog.h"
#include "metal/MTLCommandQueue.h"
#include "metal/MTLLibrary.h"
#include "metal/MetalCallLog.h"
#include "metal/recording/RecordingBackend.h"
#include "metal/vulkan/VulkanBackend.h"

namespace host
{
namespace
{
// Lets a creation line end in "-> nil" when nothing was made, so callers can log before knowing
// whether they succeeded.
std::string Named(const std::shared_ptr<MetalObject>& object)
{
    return object ? object->GetLogName() : std::string("nil");
}
} // namespace

// Initialisers run in the order the header declares the members, and this list relies on it: the
// name and limits are read through m_backend because the parameter has already been moved from,
// and m_counts must exist before the default library is made with it. The back end must not be
// null, as it is dereferenced here.
MTLDevice::MTLDevice(std::shared_ptr<MetalBackend> backend, const MTLDeviceOptions& options)
    : m_backend(std::move(backend)), m_counts(std::make_shared<MetalObjectCounts>()), m_options(options),
      m_name(m_backend->GetDeviceName()), m_limits(m_backend->GetLimits()),
      m_defaultLibrary(std::make_shared<MTLLibrary>(m_counts, options.faults.missingFunctions))
{
}

MTLDevice::~MTLDevice() = default;

// Does nothing when the back end has no call log; the callers build their text either way.
void MTLDevice::Log(const std::string& line)
{
    if (MetalCallLog* log = m_backend->GetCallLog())
        log->Add(line);
}

std::string MTLDevice::GetRecordingLog() const
{
    MetalCallLog* log = m_backend->GetCallLog();
    return log != nullptr ? log->GetText() : std::string();
}

void MTLDevice::ClearRecordingLog()
{
    if (MetalCallLog* log = m_backend->GetCallLog())
        log->Clear();
}

std::shared_ptr<MTLCommandQueue> MTLDevice::newCommandQueue()
{
    // The queue shares the back end but holds the device as a plain pointer, so a queue does not
    // keep its device alive.
    auto queue = std::make_shared<MTLCommandQueue>(m_counts, this, m_backend);
    Log("newCommandQueue -> " + queue->GetLogName());
    return queue;
}

std::shared_ptr<MTLLibrary> MTLDevice::newDefaultLibrary()
{
    return m_defaultLibrary;
}

std::shared_ptr<MTLBuffer> MTLDevice::newBufferWithLength(size_t length, MTLResourceOptions options)
{
    std::shared_ptr<MTLBuffer> buffer;
    std::string error;
    // The first test that fails supplies the reason, and the back end is asked only after the
    // others pass. A length equal to the limit is accepted. If the back end returns null, buffer
    // stays null and the text it put in error is what gets logged.
    if (length == 0)
        error = "a buffer needs a length";
    else if (length > m_limits.maxBufferLength)
        error = "the device's buffers hold at most " + std::to_string(m_limits.maxBufferLength) + " bytes";
    else if (std::unique_ptr<MetalBufferImpl> impl = m_backend->MakeBuffer(length, &error))
        buffer = std::make_shared<MTLBuffer>(m_counts, length, options, std::move(impl));
    if (!buffer)
        NSLog("newBufferWithLength %zu: %s", length, error.c_str());
    Log("newBufferWithLength " + std::to_string(length) + " options=" + std::to_string(options) + " -> " +
        Named(buffer));
    return buffer;
}

std::shared_ptr<MTLBuffer> MTLDevice::newBufferWithBytes(const void* bytes, size_t length, MTLResourceOptions options)
{
    // The call log shows this as a newBufferWithLength call, since that method does the checks and
    // the logging. Null bytes skip the copy and still return the buffer.
    std::shared_ptr<MTLBuffer> buffer = newBufferWithLength(length, options);
    if (buffer && bytes != nullptr)
        std::memcpy(buffer->contents(), bytes, length);
    return buffer;
}

std::shared_ptr<MTLTexture> MTLDevice::newTextureWithDescriptor(const MTLTextureDescriptor& descriptor)
{
    std::shared_ptr<MTLTexture> texture;
    std::string error;
    const MTLPixelFormatInfo* info = MTLPixelFormatGetInfo(descriptor.pixelFormat);
    // Counts the levels of a full mip chain by halving the longer side, rounding down, until it
    // reaches 1. For 8x3 the side goes 8, 4, 2, 1, which gives 4 levels; for 5x5 it goes 5, 2, 1,
    // which gives 3. A side of 0 or 1 never enters the loop and leaves 1.
    uint32_t maxLevels = 1;
    for (uint32_t side = std::max(descriptor.width, descriptor.height); side > 1; side /= 2)
        ++maxLevels;
    if (info == nullptr)
        error = "pixel format " + std::to_string(descriptor.pixelFormat) + " is not supported";
    else if (descriptor.textureType != MTLTextureType2D || descriptor.sampleCount != 1)
        error = "only single-sampled two-dimensional textures are supported";
    else if (descriptor.width == 0 || descriptor.height == 0)
        error = "a texture needs a width and a height";
    else if (descriptor.width > m_limits.maxTextureDimension2D ||
             descriptor.height > m_limits.maxTextureDimension2D)
        error = "the device's textures are at most " + std::to_string(m_limits.maxTextureDimension2D) +
                " pixels wide and tall";
    else if (descriptor.mipmapLevelCount == 0 || descriptor.mipmapLevelCount > maxLevels)
        error = "the mip level count is out of range";
    else if (std::unique_ptr<MetalTextureImpl> impl = m_backend->MakeTexture(descriptor, &error))
        texture = std::make_shared<MTLTexture>(m_counts, descriptor, std::move(impl));
    if (!texture)
        NSLog("newTextureWithDescriptor: %s", error.c_str());
    Log("newTextureWithDescriptor format=" + std::to_string(descriptor.pixelFormat) + " " +
        std::to_string(descriptor.width) + "x" + std::to_string(descriptor.height) +
        " levels=" + std::to_string(descriptor.mipmapLevelCount) + " usage=" + std::to_string(descriptor.usage) +
        " storage=" + std::to_string(descriptor.storageMode) + " -> " + Named(texture));
    return texture;
}

std::shared_ptr<MTLSamplerState> MTLDevice::newSamplerStateWithDescriptor(const MTLSamplerDescriptor& descriptor)
{
    std::shared_ptr<MTLSamplerState> sampler;
    std::string error;
    // NaN compares false with every number, so an ordinary range test could let it through; it is
    // caught here before the back end sees the descriptor.
    if (std::isnan(descriptor.lodMinClamp) || std::isnan(descriptor.lodMaxClamp))
        error = "a level-of-detail clamp is not a number";
    else if (std::unique_ptr<MetalSamplerImpl> impl = m_backend->MakeSampler(descriptor, &error))
        sampler = std::make_shared<MTLSamplerState>(m_counts, descriptor, std::move(impl));
    if (!sampler)
        NSLog("newSamplerStateWithDescriptor: %s", error.c_str());
    Log("newSamplerStateWithDescriptor min=" + std::to_string(descriptor.minFilter) +
        " mag=" + std::to_string(descriptor.magFilter) + " mip=" + std::to_string(descriptor.mipFilter) +
        " address=" + std::to_string(descriptor.sAddressMode) + "," + std::to_string(descriptor.tAddressMode) + "," +
        std::to_string(descriptor.rAddressMode) + " -> " + Named(sampler));
    return sampler;
}

std::shared_ptr<MTLDepthStencilState> MTLDevice::newDepthStencilStateWithDescriptor(
    const MTLDepthStencilDescriptor& descriptor)
{
    // Nothing is asked of the back end, so unlike the other states this one has no refusal path
    // and no null result.
    auto state = std::make_shared<MTLDepthStencilState>(m_counts, descriptor);
    const MTLStencilDescriptor& front = descriptor.frontFaceStencil;
    Log("newDepthStencilStateWithDescriptor depth=" + std::to_string(descriptor.depthCompareFunction) +
        " write=" + std::to_string(descriptor.depthWriteEnabled ? 1 : 0) +
        " stencil=" + std::to_string(front.stencilCompareFunction) + "," +
        std::to_string(front.stencilFailureOperation) + "," + std::to_string(front.depthFailureOperation) + "," +
        std::to_string(front.depthStencilPassOperation) + " masks=" + std::to_string(front.readMask) + "," +
        std::to_string(front.writeMask) + " -> " + state->GetLogName());
    return state;
}

std::shared_ptr<MTLRenderPipelineState> MTLDevice::newRenderPipelineStateWithDescriptor(
    const MTLRenderPipelineDescriptor& descriptor, std::string* error)
{
    std::shared_ptr<MTLRenderPipelineState> pipeline;
    MetalPipelineBindings bindings;
    // An empty reason means "go on" from here down. The check also receives the bindings that the
    // back end and the finished pipeline state are then given.
    std::string reason = CheckRenderPipelineDescriptor(descriptor, &bindings);
    const std::set<std::string>& failing = m_options.faults.failingPipelines;
    // Tested only once the descriptor has passed, so a real mistake keeps its own reason. With
    // failingPipelines holding just "Sky", a pipeline labelled "Sky" fails and one labelled "Sea"
    // is built.
    if (reason.empty() && (failing.count("*") != 0 || failing.count(descriptor.label) != 0))
        reason = "injected failure";
    if (reason.empty())
    {
        if (std::unique_ptr<MetalPipelineImpl> impl = m_backend->MakePipeline(descriptor, bindings, &reason))
            pipeline = std::make_shared<MTLRenderPipelineState>(m_counts, descriptor, bindings, std::move(impl));
    }
    if (!pipeline)
        NSLog("Failed to create render pipeline state '%s': %s", descriptor.label.c_str(), reason.c_str());
    // Success clears the caller's string, so text left from an earlier failure does not linger.
    if (error != nullptr)
        *error = pipeline ? std::string() : reason;
    std::string line = "newRenderPipelineStateWithDescriptor '" + descriptor.label + "' vertex=" +
                       (descriptor.vertexFunction ? descriptor.vertexFunction->name() : "nil") +
                       " fragment=" + (descriptor.fragmentFunction ? descriptor.fragmentFunction->name() : "nil");
    // Unused slots are skipped but the others keep their index: with attachments 0 and 2 set, the
    // line has colour0 and colour2.
    for (uint32_t i = 0; i < MTLRenderPipelineDescriptor::kMaxColorAttachments; ++i)
    {
        const MTLRenderPipelineColorAttachmentDescriptor& c = descriptor.colorAttachments[i];
        if (c.pixelFormat == MTLPixelFormatInvalid)
            continue;
        line += " colour" + std::to_string(i) + "=" + std::to_string(c.pixelFormat);
        // Written as operation(source,destination), first for colour and then for alpha.
        if (c.blendingEnabled)
            line += " blend=" + std::to_string(c.rgbBlendOperation) + "(" + std::to_string(c.sourceRGBBlendFactor) +
                    "," + std::to_string(c.destinationRGBBlendFactor) + ")," + std::to_string(c.alphaBlendOperation) +
                    "(" + std::to_string(c.sourceAlphaBlendFactor) + "," +
                    std::to_string(c.destinationAlphaBlendFactor) + ")";
        line += " mask=" + std::to_string(c.writeMask);
    }
    line += " depth=" + std::to_string(descriptor.depthAttachmentPixelFormat) +
            " stencil=" + std::to_string(descriptor.stencilAttachmentPixelFormat) + " -> " + Named(pipeline);
    if (!pipeline)
        line += " (" + reason + ")";
    Log(line);
    return pipeline;
}

std::shared_ptr<MTLDevice> MTLCreateDevice(const MTLDeviceOptions& options)
{
    // Stays null for a kind neither branch takes, and for Recording with the noDevice fault; that
    // fault has no effect on Vulkan.
    std::shared_ptr<MetalBackend> backend;
    std::string error;
    if (options.backend == MTLBackendKind::Vulkan)
        backend = MakeVulkanBackend(options.decodeCompressedTextures, options.failingTransfers, &error);
    else if (options.backend == MTLBackendKind::Recording && !options.faults.noDevice)
        backend = MakeRecordingBackend();
    if (!backend)
        return nullptr;
    return std::make_shared<MTLDevice>(std::move(backend), options);
}

std::shared_ptr<MTLDevice> MTLCreateSystemDefaultDevice()
{
    // Asked on every call and ahead of the once flag, so a "no" here does not use up the single
    // attempt below.
    if (!IsMetalAvailable())
        return nullptr;
    // One device for the process, as the phone has one GPU.
    static std::once_flag once;
    // Being static, it keeps the device alive after callers drop theirs, and the lambda can assign
    // it without a capture. A null result is kept too: once the attempt has returned, later calls
    // get the same null without trying again.
    static std::shared_ptr<MTLDevice> device;
    std::call_once(once,
                   []
                   {
                       const HostMetalChoice choice = GetMetalChoice();
                       MTLDeviceOptions options;
                       std::string why;
                       // Any choice other than Recording tries Vulkan first.
                       if (choice != HostMetalChoice::Recording)
                       {
                           options.backend = MTLBackendKind::Vulkan;
                           device = MTLCreateDevice(options);
                       }
                       // Only Automatic falls back. When Vulkan was asked for by name and cannot
                       // start, the device stays null, so the caller is not quietly given a back
                       // end that draws nothing.
                       if (!device && choice == HostMetalChoice::Automatic)
                       {
                           options.backend = MTLBackendKind::Recording;
                           device = MTLCreateDevice(options);
                           why = ", as the machine has no usable Vulkan device";
                       }
                       if (!device && choice == HostMetalChoice::Recording)
                       {
                           options.backend = MTLBackendKind::Recording;
                           device = MTLCreateDevice(options);
                       }
                       // The suffix is empty unless the fallback ran, so the logged line tells a
                       // chosen recording back end from one used for want of Vulkan.
                       if (device)
                           NSLog("host Metal: %s back end on %s%s",
                                 device->GetBackendKind() == MTLBackendKind::Vulkan ? "vulkan" : "recording",
                                 device->name().c_str(), why.c_str());
                       else
                           NSLog("host Metal: no Vulkan device");
                   });
    return device;
}
} // namespace host
