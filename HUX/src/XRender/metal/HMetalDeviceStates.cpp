/*
 * Turns engine state keys into Metal pipeline, depth-stencil and sampler states, building a state
 * when its key is not yet in the cache. For a pipeline, the attachment formats are worked out
 * first, then the cache is searched by key and formats together, and on a miss a descriptor is
 * filled and handed to the device. The two other kinds search a plain list by key. Unknown values
 * are treated differently: in a pipeline key they fail the build, while in the other keys a
 * default takes their place with a logged error.
 */
#include <string>

#include "XRender/XRenderModule.h"
#include "XRender/metal/HMetalDepthStencilState.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalDeviceState.h"
#include "XRender/metal/HMetalEnumMaps.h"
#include "XRender/metal/HMetalFunction.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XRender/metal/HMetalRenderPipelineState.h"
#include "XRender/metal/HMetalSamplerState.h"
#include "host/NSLog.h"
#include "metal/MTLDepthStencilState.h"
#include "metal/MTLDevice.h"
#include "metal/MTLRenderPipelineState.h"
#include "metal/MTLSamplerState.h"

namespace
{
// Maps one value of a key; a value outside its table is named in error and answers false.
bool Map(uint32_t (*table)(uint32_t), uint32_t engine, const char* what, uint32_t* metal, std::string* error)
{
    *metal = table(engine);
    if (*metal != kHMetalNoValue)
        return true;
    // The first mistake is kept, so the message names the value that stopped the build.
    if (error->empty())
        *error = std::string(what) + " " + std::to_string(engine) + " is not one the engine knows";
    return false;
}

uint32_t TextureFormat(const std::shared_ptr<host::MTLTexture>& texture)
{
    // Invalid is Metal's own value for no attachment and may go into a descriptor. It is distinct
    // from kHMetalNoValue, which marks an engine value without a Metal meaning and fails the
    // build.
    return texture ? texture->pixelFormat() : host::MTLPixelFormatInvalid;
}

bool TakesFormatsFromPass(const PipelineKey& key)
{
    // A key that asks for its pass's formats but carries no pass falls back to its own formats, so
    // the pass pointer is not followed when null.
    return key.formatsFromPass != 0 && key.renderPass != nullptr;
}

// The formats the key's pipeline is built for: its pass's attachments, or its own formats below
// its colour-attachment count.
HMetalPipelineFormats FormatsOf(const PipelineKey& key)
{
    HMetalPipelineFormats formats;
    if (TakesFormatsFromPass(key))
    {
        const host::MTLRenderPassDescriptor& pass = key.renderPass->GetDescriptor();
        // All slots are read, not just those the key counts, because a Metal pipeline must agree
        // with the attachments of the pass it draws in. A key counting one colour on a pass with
        // two textures is thus built for both formats.
        for (uint32_t i = 0; i < PipelineKey::kMaxColourAttachments; ++i)
            formats.colour[i] = TextureFormat(pass.colorAttachments[i].texture);
        formats.depth = TextureFormat(pass.depthAttachment.texture);
        formats.stencil = TextureFormat(pass.stencilAttachment.texture);
        return formats;
    }
    // Slots from the count upwards keep the value HMetalPipelineFormats starts with.
    for (uint32_t i = 0; i < key.GetColourAttachmentCount(); ++i)
        formats.colour[i] = HMetalPixelFormat(key.colourFormats[i]);
    formats.depth = HMetalPixelFormat(key.depthFormat);
    formats.stencil = HMetalPixelFormat(key.stencilFormat);
    return formats;
}

// The first colour attachment the key counts that its pass has no texture for, or -1: such a
// pass (a display pass whose drawable did not come) gives no pipeline the later frames could use.
int32_t MissingAttachment(const PipelineKey& key, const HMetalPipelineFormats& formats)
{
    if (!TakesFormatsFromPass(key))
        return -1;
    // Slots beyond the key's count may be empty. With a count of 2 and a texture in slot 0 alone,
    // the answer is 1; with a count of 1 the same pass lacks nothing.
    for (uint32_t i = 0; i < key.GetColourAttachmentCount(); ++i)
    {
        if (formats.colour[i] == host::MTLPixelFormatInvalid)
            return static_cast<int32_t>(i);
    }
    return -1;
}

// A format without Metal value is named in error and answers false.
bool CheckFormat(uint32_t metal, uint32_t engine, std::string* error)
{
    if (metal != kHMetalNoValue)
        return true;
    if (error->empty())
        *error = "pixel format " + std::to_string(engine) + " is not one the engine knows";
    return false;
}

// The descriptor a key asks for with the formats it is built for; false with the reason when a
// value has no Metal meaning.
bool Describe(const PipelineKey& key, const HMetalPipelineFormats& formats,
              host::MTLRenderPipelineDescriptor* d, std::string* error)
{
    d->label = key.label;
    uint32_t value = 0;
    for (uint32_t i = 0; i < key.GetAttributeCount(); ++i)
    {
        const HMetalVertexAttributeKey& attribute = key.attributes[i];
        // A negative index is what GetVertexAttributeIndex answers for a name the shader does not
        // have, so such an attribute is left out and the pipeline is still built.
        if (attribute.attributeIndex < 0)
            continue;
        // The index selects an element of a fixed array below, so one past its end must stop here.
        // A used attribute without a buffer has nowhere to read from and fails the build too.
        if (attribute.attributeIndex >= static_cast<int32_t>(host::MTLVertexDescriptor::kMaxAttributes) ||
            attribute.bufferIndex < 0)
        {
            *error = "vertex attribute " + std::to_string(attribute.attributeIndex) + " cannot be described";
            return false;
        }
        if (!Map(&HMetalVertexFormat, attribute.format, "vertex format", &value, error))
            return false;
        host::MTLVertexAttributeDescriptor& out = d->vertexDescriptor.attributes[attribute.attributeIndex];
        out.format = static_cast<host::MTLVertexFormat>(value);
        out.offset = attribute.offset;
        out.bufferIndex = static_cast<uint64_t>(attribute.bufferIndex);
    }
    for (uint32_t i = 0; i < key.GetLayoutCount(); ++i)
    {
        const HMetalVertexLayoutKey& layout = key.layouts[i];
        // Unlike an attribute, a layout with an index outside the array is skipped without failing
        // the build.
        if (layout.bufferIndex < 0 ||
            layout.bufferIndex >= static_cast<int32_t>(host::MTLVertexDescriptor::kMaxBuffers))
            continue;
        if (!Map(&HMetalStepFunction, layout.stepFunction, "step function", &value, error))
            return false;
        host::MTLVertexBufferLayoutDescriptor& out = d->vertexDescriptor.layouts[layout.bufferIndex];
        out.stride = layout.stride;
        out.stepRate = layout.stepRate;
        out.stepFunction = static_cast<host::MTLVertexStepFunction>(value);
    }
    const uint32_t colours = key.GetColourAttachmentCount();
    // Formats are set for all slots, whereas the blend settings and write masks further down cover
    // the counted ones. An uncounted slot with a texture therefore keeps the descriptor's initial
    // blending and mask.
    for (uint32_t i = 0; i < PipelineKey::kMaxColourAttachments; ++i)
    {
        if (!CheckFormat(formats.colour[i], key.colourFormats[i], error))
            return false;
        d->colorAttachments[i].pixelFormat = static_cast<host::MTLPixelFormat>(formats.colour[i]);
    }
    if (!CheckFormat(formats.depth, key.depthFormat, error) ||
        !CheckFormat(formats.stencil, key.stencilFormat, error))
        return false;
    d->depthAttachmentPixelFormat = static_cast<host::MTLPixelFormat>(formats.depth);
    d->stencilAttachmentPixelFormat = static_cast<host::MTLPixelFormat>(formats.stencil);
    for (uint32_t i = 0; i < colours; ++i)
    {
        const HMetalColourAttachmentKey& in = key.colourAttachments[i];
        host::MTLRenderPipelineColorAttachmentDescriptor& out = d->colorAttachments[i];
        uint32_t rgb = 0, alpha = 0, sourceRGB = 0, sourceAlpha = 0, destinationRGB = 0, destinationAlpha = 0;
        // The factors and operations are mapped even when blending is off, so an unknown value
        // fails the pipeline in that case too.
        if (!Map(&HMetalBlendOperation, in.rgbBlendOperation, "blend operation", &rgb, error) ||
            !Map(&HMetalBlendOperation, in.alphaBlendOperation, "blend operation", &alpha, error) ||
            !Map(&HMetalBlendFactor, in.sourceRGBFactor, "blend factor", &sourceRGB, error) ||
            !Map(&HMetalBlendFactor, in.sourceAlphaFactor, "blend factor", &sourceAlpha, error) ||
            !Map(&HMetalBlendFactor, in.destinationRGBFactor, "blend factor", &destinationRGB, error) ||
            !Map(&HMetalBlendFactor, in.destinationAlphaFactor, "blend factor", &destinationAlpha, error))
            return false;
        out.blendingEnabled = in.IsBlending();
        out.rgbBlendOperation = static_cast<host::MTLBlendOperation>(rgb);
        out.alphaBlendOperation = static_cast<host::MTLBlendOperation>(alpha);
        out.sourceRGBBlendFactor = static_cast<host::MTLBlendFactor>(sourceRGB);
        out.sourceAlphaBlendFactor = static_cast<host::MTLBlendFactor>(sourceAlpha);
        out.destinationRGBBlendFactor = static_cast<host::MTLBlendFactor>(destinationRGB);
        out.destinationAlphaBlendFactor = static_cast<host::MTLBlendFactor>(destinationAlpha);
        // The mask is passed on as it stands, without a table, so the key must already hold
        // Metal's write mask bits.
        out.writeMask = key.writeMasks[i];
    }
    // The functions are set as a pair. If either is null both stay unset, this still answers true,
    // and the outcome is left to the Metal layer's state creation.
    if (key.vertexFunction != nullptr && key.fragmentFunction != nullptr)
    {
        d->vertexFunction = key.vertexFunction->GetMTLFunction();
        d->fragmentFunction = key.fragmentFunction->GetMTLFunction();
    }
    return true;
}

// A key value outside its table becomes the key's default, with the mistake reported.
uint32_t MapOrDefault(uint32_t (*table)(uint32_t), uint32_t engine, uint32_t fallback, const char* what)
{
    // Callers look in their cache before mapping and store the new state under the key as given,
    // bad value included. An equal key therefore finds that state, and the mistake is not logged
    // again.
    const uint32_t metal = table(engine);
    if (metal != kHMetalNoValue)
        return metal;
    XRenderLogError("Metal device: %s %u is not one the engine knows; %u is used", what, engine,
                    table(fallback));
    return table(fallback);
}
} // namespace

HMetalRenderPipelineState* HMetalDevice::CreateRenderPipelineState(const PipelineKey& key)
{
    if (!IsInitialised())
        return nullptr;
    // Worked out before the search because a pass may change its attachments between calls: the
    // same key then needs another pipeline, and the formats tell the two apart.
    const HMetalPipelineFormats formats = FormatsOf(key);
    const int32_t missing = MissingAttachment(key, formats);
    if (missing >= 0)
    {
        // Once a frame: every draw of the pass asks again.
        if (m_pState->missingAttachmentFrame != GetFrameNumber() + 1)
            XRenderLogError(
                "Metal device: pipeline \"%s\" takes its formats from a render pass without colour "
                "attachment %d; nothing is built for it",
                key.label, missing);
        m_pState->missingAttachmentFrame = GetFrameNumber() + 1;
        return nullptr;
    }
    // A found entry may hold a null state, left by an earlier failed build; that null is returned
    // as it is, without another attempt.
    const int32_t found = m_pState->pipelines.Find(key, formats);
    if (found >= 0)
        return m_pState->pipelines.GetEntry(static_cast<uint32_t>(found)).state;
    return BuildPipeline(key, formats);
}

HMetalRenderPipelineState* HMetalDevice::BuildPipeline(const PipelineKey& key,
                                                       const HMetalPipelineFormats& formats)
{
    HMetalRenderPipelineState* wrapper = MakeWrapper<HMetalRenderPipelineState>();
    host::MTLRenderPipelineDescriptor descriptor;
    std::string error;
    // The same string receives the reason from Describe or from the Metal layer. When Describe
    // fails the device is not called and the state stays null, so the one check below catches both
    // failures.
    if (Describe(key, formats, &descriptor, &error))
        wrapper->GetImpl()->state =
            m_pState->device->newRenderPipelineStateWithDescriptor(descriptor, &error);
    if (!wrapper->GetMTLRenderPipelineState())
    {
        host::NSLog("Failed to create render pipeline state, error %s", error.c_str());
        // Kept as a key without a state: an equal key is neither built nor reported again, and
        // no encoder is handed a state that does not exist.
        delete wrapper;
        m_pState->pipelines.Add(key, formats, nullptr);
        return nullptr;
    }
    wrapper->SetValid(true);
    // Stored under the formats it was built for, the pair that the search in
    // CreateRenderPipelineState compares.
    m_pState->pipelines.Add(key, formats, wrapper);
    return wrapper;
}

HMetalDepthStencilState* HMetalDevice::CreateDepthStencilState(const DepthStencilKey& key)
{
    if (!IsInitialised())
        return nullptr;
    // A linear search, so its cost grows with the number of different keys asked for.
    for (const auto& entry : m_pState->depthStencils)
    {
        if (entry.first == key)
            return entry.second;
    }
    // A default-constructed key supplies the fallback for a value outside its table.
    const DepthStencilKey defaults;
    host::MTLStencilDescriptor stencil;
    stencil.stencilCompareFunction = static_cast<host::MTLCompareFunction>(
        MapOrDefault(&HMetalCompareFunction, key.stencilCompareFunction, defaults.stencilCompareFunction,
                     "compare function"));
    stencil.stencilFailureOperation = static_cast<host::MTLStencilOperation>(
        MapOrDefault(&HMetalStencilOperation, key.stencilFailureOperation, defaults.stencilFailureOperation,
                     "stencil operation"));
    stencil.depthFailureOperation = static_cast<host::MTLStencilOperation>(
        MapOrDefault(&HMetalStencilOperation, key.depthFailureOperation, defaults.depthFailureOperation,
                     "stencil operation"));
    stencil.depthStencilPassOperation = static_cast<host::MTLStencilOperation>(
        MapOrDefault(&HMetalStencilOperation, key.depthStencilPassOperation,
                     defaults.depthStencilPassOperation, "stencil operation"));
    stencil.readMask = key.readMask;
    stencil.writeMask = key.writeMask;
    host::MTLDepthStencilDescriptor descriptor;
    // The key carries one set of stencil values, so front and back faces behave alike.
    descriptor.frontFaceStencil = stencil;
    descriptor.backFaceStencil = stencil;
    descriptor.depthCompareFunction = static_cast<host::MTLCompareFunction>(MapOrDefault(
        &HMetalCompareFunction, key.depthCompareFunction, defaults.depthCompareFunction, "compare function"));
    descriptor.depthWriteEnabled = key.depthWriteEnabled != 0;
    HMetalDepthStencilState* wrapper = MakeWrapper<HMetalDepthStencilState>();
    wrapper->GetImpl()->state = m_pState->device->newDepthStencilStateWithDescriptor(descriptor);
    // Unlike a failed pipeline, a failed state still gives a wrapper, marked invalid. It is cached
    // as well, so equal keys get that same invalid wrapper and creation is not tried again.
    wrapper->SetValid(wrapper->GetMTLDepthStencilState() != nullptr);
    m_pState->depthStencils.emplace_back(key, wrapper);
    return wrapper;
}

// Follows the same course as CreateDepthStencilState: search by key, map with fallbacks, create,
// then cache the wrapper whether or not the Metal state was made. Callers must check the wrapper's
// validity as well as null, which is returned when the device is uninitialised.
HMetalSamplerState* HMetalDevice::CreateSamplerState(const SamplerKey& key)
{
    if (!IsInitialised())
        return nullptr;
    for (const auto& entry : m_pState->samplers)
    {
        if (entry.first == key)
            return entry.second;
    }
    const SamplerKey defaults;
    host::MTLSamplerDescriptor descriptor;
    descriptor.minFilter = static_cast<host::MTLSamplerMinMagFilter>(
        MapOrDefault(&HMetalMinMagFilter, key.minFilter, defaults.minFilter, "filter"));
    descriptor.magFilter = static_cast<host::MTLSamplerMinMagFilter>(
        MapOrDefault(&HMetalMinMagFilter, key.magFilter, defaults.magFilter, "filter"));
    descriptor.mipFilter = static_cast<host::MTLSamplerMipFilter>(
        MapOrDefault(&HMetalMipFilter, key.mipFilter, defaults.mipFilter, "mip filter"));
    descriptor.sAddressMode = static_cast<host::MTLSamplerAddressMode>(
        MapOrDefault(&HMetalAddressMode, key.sAddressMode, defaults.sAddressMode, "address mode"));
    descriptor.tAddressMode = static_cast<host::MTLSamplerAddressMode>(
        MapOrDefault(&HMetalAddressMode, key.tAddressMode, defaults.tAddressMode, "address mode"));
    descriptor.rAddressMode = static_cast<host::MTLSamplerAddressMode>(
        MapOrDefault(&HMetalAddressMode, key.rAddressMode, defaults.rAddressMode, "address mode"));
    descriptor.compareFunction = static_cast<host::MTLCompareFunction>(MapOrDefault(
        &HMetalCompareFunction, key.compareFunction, defaults.compareFunction, "compare function"));
    // The anisotropy and the level-of-detail limits are plain numbers with no table behind them,
    // so they reach Metal unchecked and without a fallback.
    descriptor.maxAnisotropy = key.maxAnisotropy;
    descriptor.lodMinClamp = key.lodMinClamp;
    descriptor.lodMaxClamp = key.lodMaxClamp;
    descriptor.normalizedCoordinates = key.normalizedCoordinates != 0;
    descriptor.supportArgumentBuffers = key.supportArgumentBuffers != 0;
    HMetalSamplerState* wrapper = MakeWrapper<HMetalSamplerState>();
    wrapper->GetImpl()->state = m_pState->device->newSamplerStateWithDescriptor(descriptor);
    wrapper->SetValid(wrapper->GetMTLSamplerState() != nullptr);
    // The whole key is stored, so two samplers differing in a single field, such as lodMaxClamp,
    // get separate entries.
    m_pState->samplers.emplace_back(key, wrapper);
    return wrapper;
}
