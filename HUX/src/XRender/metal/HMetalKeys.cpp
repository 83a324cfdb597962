/*
 * Decides when two keys may share one cached state, and stores pipeline labels. PipelineKeyMatches
 * is a directed test: it walks the cached key's attachments, attributes and layouts through the
 * Same helpers and stops at the first difference. The depth-stencil and sampler keys use plain
 * symmetric equality over all their fields. Labels take no part in matching, so keys that differ
 * only in label share a pipeline.
 */
#include "XRender/metal/HMetalKeys.h"

#include <bit>
#include <cstring>

#include "XRender/XRenderModule.h"

namespace
{
// IsBlending reduces the byte to yes or no, so blendingEnabled 1 and 2 count as equal, and 0x100
// equals 0 because its low byte is zero.
bool SameBlend(const HMetalColourAttachmentKey& a, const HMetalColourAttachmentKey& b)
{
    // The blending byte too: a blending pipeline must not answer for one that does not blend.
    return a.rgbBlendOperation == b.rgbBlendOperation && a.alphaBlendOperation == b.alphaBlendOperation &&
           a.sourceRGBFactor == b.sourceRGBFactor && a.sourceAlphaFactor == b.sourceAlphaFactor &&
           a.destinationRGBFactor == b.destinationRGBFactor &&
           a.destinationAlphaFactor == b.destinationAlphaFactor && a.IsBlending() == b.IsBlending();
}

bool SameAttribute(const HMetalVertexAttributeKey& a, const HMetalVertexAttributeKey& b)
{
    return a.attributeIndex == b.attributeIndex && a.offset == b.offset && a.bufferIndex == b.bufferIndex &&
           a.format == b.format;
}

bool SameLayout(const HMetalVertexLayoutKey& a, const HMetalVertexLayoutKey& b)
{
    return a.bufferIndex == b.bufferIndex && a.stride == b.stride && a.stepRate == b.stepRate &&
           a.stepFunction == b.stepFunction;
}
} // namespace

bool PipelineKey::SetLabel(const char* text)
{
    // Null counts as an empty string and so clears the label.
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    // One byte is kept for the terminator: 63 characters fit, 64 do not. Null has length 0 and
    // never reaches the log call, which prints text.
    if (length >= kLabelBytes)
    {
        XRenderLogError("Metal device: pipeline label \"%.40s...\" is %zu bytes, more than %u fit", text,
                        length, kLabelBytes - 1);
        return false;
    }
    // Zeroing the whole array first supplies the terminator and leaves no tail of a longer,
    // earlier label. It also means text must not point into label itself.
    std::memset(label, 0, sizeof(label));
    if (length != 0)
        std::memcpy(label, text, length);
    return true;
}

bool PipelineKeyMatches(const PipelineKey& cached, const PipelineKey& query)
{
    // In the order that fails fastest on the keys a frame sees.
    if (cached.colourAttachmentCount != query.colourAttachmentCount)
        return false;
    const bool ownFormats = cached.formatsFromPass == 0;
    // The raw counts were compared above, but the loop needs the bounded one: two keys that both
    // say 6 are compared over 4 attachments, without reading past the arrays.
    const uint32_t colours = cached.GetColourAttachmentCount();
    for (uint32_t i = 0; i < colours; ++i)
    {
        const HMetalColourAttachmentKey& a = cached.colourAttachments[i];
        const HMetalColourAttachmentKey& b = query.colourAttachments[i];
        // When neither side blends, the factors and operations have no effect, so keys that differ
        // only there still share a pipeline. When just one blends, SameBlend refuses on the
        // blending byte.
        if ((a.IsBlending() || b.IsBlending()) && !SameBlend(a, b))
            return false;
        if (ownFormats && cached.colourFormats[i] != query.colourFormats[i])
            return false;
        // Write masks belong to the key even when its formats come from the pass, so ownFormats
        // does not gate them.
        if (cached.writeMasks[i] != query.writeMasks[i])
            return false;
    }
    if (ownFormats &&
        (cached.depthFormat != query.depthFormat || cached.stencilFormat != query.stencilFormat))
        return false;
    // Compared by address: the same wrapper objects are required, not equal contents.
    if (cached.vertexFunction != query.vertexFunction || cached.fragmentFunction != query.fragmentFunction ||
        cached.renderPass != query.renderPass)
        return false;
    for (uint32_t i = 0; i < cached.GetAttributeCount(); ++i)
    {
        if (!SameAttribute(cached.attributes[i], query.attributes[i]))
            return false;
    }
    // Slots at or past the cached count are not looked at, so leftovers there cannot prevent a
    // match.
    for (uint32_t i = 0; i < cached.GetLayoutCount(); ++i)
    {
        if (!SameLayout(cached.layouts[i], query.layouts[i]))
            return false;
    }
    return true;
}

bool DepthStencilKey::operator==(const DepthStencilKey& other) const
{
    // depthWriteEnabled is compared as a raw byte, so 1 and 2 are different keys here, unlike the
    // blending byte.
    return stencilCompareFunction == other.stencilCompareFunction &&
           stencilFailureOperation == other.stencilFailureOperation &&
           depthFailureOperation == other.depthFailureOperation &&
           depthStencilPassOperation == other.depthStencilPassOperation && readMask == other.readMask &&
           writeMask == other.writeMask && depthCompareFunction == other.depthCompareFunction &&
           depthWriteEnabled == other.depthWriteEnabled;
}

bool SamplerKey::operator==(const SamplerKey& other) const
{
    // Comparing bits also makes clamps of 0.0f and -0.0f different keys.
    return minFilter == other.minFilter && magFilter == other.magFilter && mipFilter == other.mipFilter &&
           sAddressMode == other.sAddressMode && tAddressMode == other.tAddressMode &&
           rAddressMode == other.rAddressMode && compareFunction == other.compareFunction &&
           maxAnisotropy == other.maxAnisotropy &&
           std::bit_cast<uint32_t>(lodMinClamp) == std::bit_cast<uint32_t>(other.lodMinClamp) &&
           std::bit_cast<uint32_t>(lodMaxClamp) == std::bit_cast<uint32_t>(other.lodMaxClamp) &&
           supportArgumentBuffers == other.supportArgumentBuffers &&
           normalizedCoordinates == other.normalizedCoordinates;
}
