// The descriptions the renderer hands the Metal device, in the engine's own small enumerations
// (HMetalEnumMaps.h turns them into Metal values): a render pipeline (PipelineKey), a
// depth-stencil state, a sampler and a texture. Equal descriptions give the same cached state;
// keys are plain values copied whole into the device's caches.
#pragma once

#include <cfloat>
#include <cstdint>

class HMetalFunction;
class HMetalRenderPass;

struct HMetalVertexAttributeKey
{
    int32_t attributeIndex = -1;
    uint32_t offset = 0;
    int32_t bufferIndex = 0;
    // Engine vertex format (0: none).
    uint32_t format = 0;
};

struct HMetalVertexLayoutKey
{
    int32_t bufferIndex = -1;
    uint32_t stride = 0;
    uint32_t stepRate = 1;
    // Engine step function (1: per vertex).
    uint32_t stepFunction = 1;
};

struct HMetalColourAttachmentKey
{
    uint32_t rgbBlendOperation = 0;   // Add
    uint32_t alphaBlendOperation = 0; // Add
    uint32_t sourceRGBFactor = 1;     // One
    uint32_t sourceAlphaFactor = 1;
    uint32_t destinationRGBFactor = 1;
    uint32_t destinationAlphaFactor = 1;
    // Only the first byte counts.
    uint32_t blendingEnabled = 0;

    bool IsBlending() const { return (blendingEnabled & 0xFF) != 0; }
};

struct PipelineKey
{
    static constexpr uint32_t kMaxAttributes = 6;
    static constexpr uint32_t kMaxLayouts = 2;
    static constexpr uint32_t kMaxColourAttachments = 4;
    static constexpr uint32_t kLabelBytes = 64;

    uint32_t attributeCount = 0;
    HMetalVertexAttributeKey attributes[kMaxAttributes];
    uint32_t layoutCount = 0;
    HMetalVertexLayoutKey layouts[kMaxLayouts];
    uint32_t colourAttachmentCount = 0;
    HMetalColourAttachmentKey colourAttachments[kMaxColourAttachments];
    // Engine pixel formats.
    uint32_t colourFormats[kMaxColourAttachments] = {0, 0, 0, 0};
    uint8_t writeMasks[kMaxColourAttachments] = {0x0F, 0x0F, 0x0F, 0x0F};
    uint32_t depthFormat = 0;
    uint32_t stencilFormat = 0;
    HMetalFunction* vertexFunction = nullptr;
    HMetalFunction* fragmentFunction = nullptr;
    HMetalRenderPass* renderPass = nullptr;
    char label[kLabelBytes] = {};
    // Set: the pixel formats come from the render pass's attachments, not from this key.
    uint8_t formatsFromPass = 0;

    // False, with an error logged and the label left as it was, for a label that does not fit
    // in 63 bytes; a label is never cut short into another label.
    bool SetLabel(const char* text);
    // The counts, bounded by the arrays they count.
    uint32_t GetAttributeCount() const
    {
        return attributeCount < kMaxAttributes ? attributeCount : kMaxAttributes;
    }
    uint32_t GetLayoutCount() const { return layoutCount < kMaxLayouts ? layoutCount : kMaxLayouts; }
    uint32_t GetColourAttachmentCount() const
    {
        return colourAttachmentCount < kMaxColourAttachments ? colourAttachmentCount : kMaxColourAttachments;
    }
};

// Whether query gets the pipeline of cached: the colour-attachment counts are equal; per
// attachment, when either blends, the blend values and the blending byte are equal, the pixel
// formats are equal unless cached takes its formats from the pass, and the write masks are equal;
// the depth and stencil formats unless cached takes them from the pass; the same functions and
// pass; the first attributeCount attributes and layoutCount layouts of cached, all fields equal.
// Asymmetric: cached's counts and flag decide what is compared.
bool PipelineKeyMatches(const PipelineKey& cached, const PipelineKey& query);

struct DepthStencilKey
{
    uint32_t stencilCompareFunction = 7; // Always
    uint32_t stencilFailureOperation = 0;
    uint32_t depthFailureOperation = 0;
    uint32_t depthStencilPassOperation = 2; // Replace
    uint32_t readMask = 0;
    uint32_t writeMask = 0;
    uint32_t depthCompareFunction = 7; // Always
    uint8_t depthWriteEnabled = 1;

    bool operator==(const DepthStencilKey& other) const;
};

struct SamplerKey
{
    uint32_t minFilter = 1; // Linear
    uint32_t magFilter = 1;
    uint32_t mipFilter = 0; // not mipmapped
    uint32_t sAddressMode = 0;
    uint32_t tAddressMode = 0;
    uint32_t rAddressMode = 0;
    uint32_t compareFunction = 7;
    uint32_t maxAnisotropy = 1;
    float lodMinClamp = 0.0f;
    float lodMaxClamp = FLT_MAX;
    uint8_t supportArgumentBuffers = 1;
    uint8_t normalizedCoordinates = 1;

    // Floats compared by their bits, so that a key whose clamp is not a number still finds the
    // one sampler made for it.
    bool operator==(const SamplerKey& other) const;
};

struct TextureDesc
{
    uint32_t textureType = 2; // two-dimensional
    uint32_t pixelFormat = 0; // engine pixel format
    // Metal values, passed through.
    uint32_t storageMode = 0;
    uint32_t usage = 1;
    uint32_t width = 0;
    uint32_t height = 0;
    uint64_t reserved = 0;
    uint8_t mipmapped = 0;
};
