/*
 * Holds the steps the set handlers share: describing pipelines, putting states and resources on
 * the encoder, looking up shader indices by name, and guarding writes and conversions. Handlers
 * look up indices first, where -1 means the library has no such entry, and the binding functions
 * skip such an index. The state setters update both the encoder's record of its state and the
 * Metal encoder, so that the two agree when states are next applied. The depth-stencil state is
 * kept here for all handlers and made anew when the device's generation changes.
 */
#include "XRender/world/XWorldDrawStates.h"

#include <algorithm>
#include <cstring>

#include "XRender/XRenderModule.h"
#include "XRender/draw/XMetalShapeDraw.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDepthStencilState.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPipelineState.h"
#include "XRender/world/XWorldDrawContext.h"
#include "XS/geometry/XGeometry.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "metal/MTLRenderCommandEncoder.h"

namespace
{
// The depth-stencil state of the current device.
HMetalDepthStencilState* s_depthStencil = nullptr;
// Belongs to s_depthStencil alone; XWorldSameDevice updates it, so sharing it with another cache
// would hide a device change from one of them.
uint32_t s_depthStencilGeneration = 0;
} // namespace

PipelineKey XWorldPipelineKey(const XWorldAttribute* attributes, uint32_t attributeCount, uint32_t stride,
                              const HMetalColourAttachmentKey& attachment, uint32_t colourFormat,
                              uint32_t depthFormat, HMetalFunction* vertex, HMetalFunction* fragment)
{
    PipelineKey key;
    uint32_t written = 0;
    for (uint32_t i = 0; i < attributeCount; ++i)
    {
        const XWorldAttribute& a = attributes[i];
        // An attribute the library lacks has no record to go in.
        if (a.index < 0 || a.index >= int32_t(PipelineKey::kMaxAttributes))
            continue;
        // Records are placed by shader index, not in list order: indices 0 and 2 fill slots 0 and
        // 2, and the count is then 2, the number written.
        key.attributes[a.index] = {a.index, a.offset, 0, a.format};
        ++written;
    }
    key.attributeCount = written;
    key.layoutCount = 1;
    key.layouts[0] = {0, stride, 1, 1};
    key.layouts[1] = {-1, 0, 1, 1};
    key.colourAttachmentCount = 1;
    key.colourAttachments[0] = attachment;
    key.colourFormats[0] = colourFormat;
    key.depthFormat = depthFormat;
    key.vertexFunction = vertex;
    key.fragmentFunction = fragment;
    return key;
}

HMetalColourAttachmentKey XWorldBlend(uint32_t colourOperation, uint32_t colourSource, uint32_t colourDest,
                                      uint32_t alphaOperation, uint32_t alphaSource, uint32_t alphaDest)
{
    HMetalColourAttachmentKey key;
    key.rgbBlendOperation = colourOperation;
    key.sourceRGBFactor = colourSource;
    key.destinationRGBFactor = colourDest;
    key.alphaBlendOperation = alphaOperation;
    key.sourceAlphaFactor = alphaSource;
    key.destinationAlphaFactor = alphaDest;
    key.blendingEnabled = 1;
    return key;
}

// Depth writing is off, so these sets leave the depth buffer as it is. The stencil write mask of 0
// likewise keeps the stencil bits, whatever the pass operation says.
DepthStencilKey XWorldDepthStencilKey()
{
    DepthStencilKey key;
    key.stencilCompareFunction = 7;
    key.stencilFailureOperation = 0;
    key.depthFailureOperation = 0;
    key.depthStencilPassOperation = 2;
    key.readMask = 0;
    key.writeMask = 0;
    key.depthCompareFunction = 7;
    key.depthWriteEnabled = 0;
    return key;
}

// Copies the key's vertex layout into the set's render cache and notes it on the instance by the
// address of that cache. The cache's buffer index is unsigned, so a negative one becomes 0.
void XWorldAdoptVertexDescriptor(const PipelineKey& key, XGeometry* set, XPsShaderInstance* instance)
{
    XGeometryRenderCache& block = set->m_renderCache;
    block.attributeCount = key.attributeCount;
    for (uint32_t i = 0; i < XGeometryRenderCache::kMaxAttributes; ++i)
    {
        const HMetalVertexAttributeKey& from = key.attributes[i];
        block.attributes[i] = {from.attributeIndex, from.offset, uint32_t(std::max(from.bufferIndex, 0)),
                               from.format};
    }
    block.layouts[0] = {0, int32_t(key.layouts[0].stepFunction), key.layouts[0].stride,
                        key.layouts[0].stepRate};
    if (instance != nullptr)
        instance->NoteVertexLayout(reinterpret_cast<uintptr_t>(&block));
}

bool XWorldSetPipeline(HMetalRenderEncoder* encoder, HMetalRenderPipelineState* pipeline,
                       const PipelineKey& key)
{
    // All refusals come before the first change, so on false the encoder keeps its former pipeline
    // and description.
    if (encoder == nullptr || pipeline == nullptr || !pipeline->GetMTLRenderPipelineState())
        return false;
    HMetalRenderEncoderImpl& state = encoder->GetState();
    // What follows compares its description with this one, so a different pipeline is built
    // again rather than this one kept.
    state.pipelineKey = key;
    state.pipelineState = pipeline;
    // Marks the pipeline as settled, since it is set on the Metal encoder right here.
    state.pipelineChanged = 0;
    state.pipelineFailed = 0;
    if (state.encoder)
        state.encoder->setRenderPipelineState(pipeline->GetMTLRenderPipelineState());
    return true;
}

void XWorldSetFixedStates(HMetalRenderEncoder* encoder)
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    const DepthStencilKey key = XWorldDepthStencilKey();
    // The generation check stands first because it also stores the new generation. A state that
    // could not be made stays null and is tried again at the next call.
    if (!XWorldSameDevice(&s_depthStencilGeneration) || s_depthStencil == nullptr)
        s_depthStencil = device->CreateDepthStencilState(key);
    HMetalRenderEncoderImpl& state = encoder->GetState();
    // Without a state the encoder's depth settings are left alone, but culling is still turned off
    // below.
    if (s_depthStencil != nullptr)
    {
        state.depthStencilKey = key;
        state.depthStencilState = s_depthStencil;
        state.depthStencilChanged = 0;
        if (state.encoder)
            state.encoder->setDepthStencilState(s_depthStencil->GetMTLDepthStencilState());
    }
    if (state.encoder)
        state.encoder->setCullMode(host::MTLCullModeNone);
}

void XWorldBindTexture(HMetalRenderEncoder* encoder, HMetalTexture* texture, int32_t index)
{
    if (texture != nullptr && index >= 0)
        XMetalBindFragmentTexture(encoder, texture, uint32_t(index));
}

void XWorldBindUniforms(HMetalRenderEncoder* encoder, HMetalBuffer* buffer, uint32_t offset, int32_t index)
{
    const std::shared_ptr<host::MTLRenderCommandEncoder>& metal = encoder->GetMTLEncoder();
    if (!metal || buffer == nullptr || !buffer->GetMTLBuffer() || index < 0)
        return;
    // One range serves both stages, at the same index and offset, so the shader's two functions
    // must read the block at one index.
    metal->setVertexBuffer(buffer->GetMTLBuffer(), offset, uint32_t(index));
    metal->setFragmentBuffer(buffer->GetMTLBuffer(), offset, uint32_t(index));
}

const char* XWorldLibraryOf(const XWorldDrawRecord& record)
{
    // The pointer is the instance's own string, not a copy, so it must not be kept beyond the
    // instance.
    return record.shaderInstance != nullptr ? static_cast<const char*>(record.shaderInstance->m_libraryName)
                                            : "";
}

HMetalBuffer* XWorldShapeUniformBuffer(XPsShape* shape, const char* library, IXMetalRenderContext* context)
{
    return shape != nullptr ? XMetalShapeUniformBuffer(shape, library, context) : nullptr;
}

int32_t XWorldUniformIndex(const char* library, const char* uniform)
{
    // Stays -1 if the lookup writes nothing; the offset is asked for but not used.
    int32_t index = -1;
    int32_t offset = 0;
    HMetalDevice::GetInstance()->FindUniform(library, uniform, &index, &offset);
    return index;
}

int32_t XWorldTextureIndex(const char* library, const char* texture)
{
    return HMetalDevice::GetInstance()->FindTextureIndex(library, texture);
}

int32_t XWorldAttributeIndex(const char* library, const char* attribute)
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    return device->GetVertexAttributeIndex(device->IsInitialised(), library, attribute);
}

// Answers false once per device change and true afterwards, so each cache needs a counter of its
// own. Before the device is initialised it answers false and leaves the counter alone.
bool XWorldSameDevice(uint32_t* generation)
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    if (!device->IsInitialised())
        return false;
    const uint32_t current = device->GetGeneration();
    if (*generation == current)
        return true;
    *generation = current;
    return false;
}

bool XWorldWrite(uint8_t* block, uint32_t capacity, uint32_t offset, const void* bytes, uint32_t size)
{
    // Added in 64 bits so a large offset cannot wrap past the check. A value is written whole or
    // not at all: 4 bytes at 136 need a capacity of 140.
    if (block == nullptr || uint64_t(offset) + size > capacity)
        return false;
    std::memcpy(block + offset, bytes, size);
    return true;
}

// Truncates toward zero, so -2.7 gives -2. The limits come first because converting a float
// outside the int range is undefined.
int32_t XWorldWhole(float v)
{
    // Only NaN differs from itself.
    if (!(v == v))
        return 0;
    // As a float this constant rounds to 2147483648, the first value that does not fit; the next
    // float below it, 2147483520, still does.
    if (v >= 2147483647.0f)
        return INT32_MAX;
    if (v <= -2147483648.0f)
        return INT32_MIN;
    return int32_t(v);
}

// The caller owns the flag, so each message has its own and is logged once for as long as that
// flag stays set.
void XWorldReportOnce(bool* reported, const char* text)
{
    if (*reported)
        return;
    *reported = true;
    XRenderLogError("%s", text);
}
