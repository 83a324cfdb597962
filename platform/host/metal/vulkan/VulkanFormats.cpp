/*
 * Pure lookups from Metal enumerators to Vulkan ones; they keep no state and touch no device, so
 * calls may run on several threads at once. VulkanPipeline asks them for vertex formats, blend
 * values, write masks and attachment formats, the textures for their image format, aspects and
 * swizzle, and the samplers for address modes. Most unknown values come back as
 * VK_FORMAT_UNDEFINED or a MAX_ENUM value, which the caller has to test before Vulkan sees it.
 * Whether the device supports the answer is also the caller's to check.
 */
#include "metal/vulkan/VulkanFormats.h"

namespace host
{
namespace
{
// A one-channel colour texture (coverage, a mask, a byte a pixel) reads as white with its value
// in alpha: a shader that tints its texture by a colour then draws the colour where the value is
// and nothing elsewhere, as it does for a white image with alpha, and a shader that wants the
// value alone reads alpha. Only sampling sees this; drawing into the texture writes its channel.
constexpr VkComponentMapping kOneChannel{VK_COMPONENT_SWIZZLE_ONE, VK_COMPONENT_SWIZZLE_ONE, VK_COMPONENT_SWIZZLE_ONE,
                                         VK_COMPONENT_SWIZZLE_R};
} // namespace

// Answers what the format means on paper, before a device is consulted. VulkanTexture compares the
// native format with the device's features and takes the decoded one when the blocks cannot be
// used. A format without a case keeps the defaults, so its format field is VK_FORMAT_UNDEFINED;
// the pipeline relies on that for unused attachments.
VulkanPixelFormat ToVulkanPixelFormat(MTLPixelFormat format)
{
    // The defaults suit a plain colour format: colour aspect, no decoded form, and a zeroed
    // component mapping, which in Vulkan is the identity swizzle. A case therefore sets only what
    // differs.
    VulkanPixelFormat result;
    // Sets the three fields that belong together for a block format. The byte count must match the
    // decoded format: 2 for one 16-bit channel, 4 for two of them or for four 8-bit ones.
    auto compressed = [&](VkFormat native, VkFormat decoded, uint32_t bytes)
    {
        result.format = native;
        result.decoded = decoded;
        result.decodedBytes = bytes;
    };
    switch (format)
    {
    // Vulkan's core formats have no alpha-only one, so the byte is stored in the red channel and
    // the view moves it: a stored 128 is sampled as (0, 0, 0, 128/255). The difference from R8 is
    // the colour, black here and white there.
    case MTLPixelFormatA8Unorm:
        result.format = VK_FORMAT_R8_UNORM;
        result.sampled = VkComponentMapping{VK_COMPONENT_SWIZZLE_ZERO, VK_COMPONENT_SWIZZLE_ZERO,
                                            VK_COMPONENT_SWIZZLE_ZERO, VK_COMPONENT_SWIZZLE_R};
        break;
    case MTLPixelFormatR8Unorm:
        result.format = VK_FORMAT_R8_UNORM;
        result.sampled = kOneChannel;
        break;
    case MTLPixelFormatRG8Unorm:
        result.format = VK_FORMAT_R8G8_UNORM;
        break;
    case MTLPixelFormatRG16Float:
        result.format = VK_FORMAT_R16G16_SFLOAT;
        break;
    case MTLPixelFormatRGBA8Unorm:
        result.format = VK_FORMAT_R8G8B8A8_UNORM;
        break;
    case MTLPixelFormatRGBA8Unorm_sRGB:
        result.format = VK_FORMAT_R8G8B8A8_SRGB;
        break;
    case MTLPixelFormatBGRA8Unorm:
        result.format = VK_FORMAT_B8G8R8A8_UNORM;
        break;
    case MTLPixelFormatBGRA8Unorm_sRGB:
        result.format = VK_FORMAT_B8G8R8A8_SRGB;
        break;
    case MTLPixelFormatRGBA16Float:
        result.format = VK_FORMAT_R16G16B16A16_SFLOAT;
        break;
    case MTLPixelFormatRGBA32Float:
        result.format = VK_FORMAT_R32G32B32A32_SFLOAT;
        break;
    // EAC keeps 11 bits a channel, more than 8-bit pixels can hold, so it decodes to 16-bit
    // channels. A 4x4 block of 8 bytes becomes 16 pixels of 2 bytes, 32 bytes in all.
    case MTLPixelFormatEAC_R11Unorm:
        compressed(VK_FORMAT_EAC_R11_UNORM_BLOCK, VK_FORMAT_R16_UNORM, 2);
        result.sampled = kOneChannel;
        break;
    case MTLPixelFormatEAC_R11Snorm:
        compressed(VK_FORMAT_EAC_R11_SNORM_BLOCK, VK_FORMAT_R16_SNORM, 2);
        result.sampled = kOneChannel;
        break;
    case MTLPixelFormatEAC_RG11Unorm:
        compressed(VK_FORMAT_EAC_R11G11_UNORM_BLOCK, VK_FORMAT_R16G16_UNORM, 4);
        break;
    case MTLPixelFormatEAC_RG11Snorm:
        compressed(VK_FORMAT_EAC_R11G11_SNORM_BLOCK, VK_FORMAT_R16G16_SNORM, 4);
        break;
    case MTLPixelFormatEAC_RGBA8:
        compressed(VK_FORMAT_ETC2_R8G8B8A8_UNORM_BLOCK, VK_FORMAT_R8G8B8A8_UNORM, 4);
        break;
    case MTLPixelFormatEAC_RGBA8_sRGB:
        compressed(VK_FORMAT_ETC2_R8G8B8A8_SRGB_BLOCK, VK_FORMAT_R8G8B8A8_SRGB, 4);
        break;
    // Three channels still decode to four-byte pixels, since three-byte image formats are often
    // missing on Vulkan devices.
    case MTLPixelFormatETC2_RGB8:
        compressed(VK_FORMAT_ETC2_R8G8B8_UNORM_BLOCK, VK_FORMAT_R8G8B8A8_UNORM, 4);
        break;
    case MTLPixelFormatETC2_RGB8_sRGB:
        compressed(VK_FORMAT_ETC2_R8G8B8_SRGB_BLOCK, VK_FORMAT_R8G8B8A8_SRGB, 4);
        break;
    case MTLPixelFormatETC2_RGB8A1:
        compressed(VK_FORMAT_ETC2_R8G8B8A1_UNORM_BLOCK, VK_FORMAT_R8G8B8A8_UNORM, 4);
        break;
    case MTLPixelFormatETC2_RGB8A1_sRGB:
        compressed(VK_FORMAT_ETC2_R8G8B8A1_SRGB_BLOCK, VK_FORMAT_R8G8B8A8_SRGB, 4);
        break;
    case MTLPixelFormatDepth32Float:
        result.format = VK_FORMAT_D32_SFLOAT;
        result.aspects = VK_IMAGE_ASPECT_DEPTH_BIT;
        break;
    // Both aspects are named because attachment views and the first clear cover depth and stencil
    // together; sampling and copies pick one aspect themselves.
    case MTLPixelFormatDepth32Float_Stencil8:
        result.format = VK_FORMAT_D32_SFLOAT_S8_UINT;
        result.aspects = VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT;
        break;
    default:
        break;
    }
    return result;
}

// The suffix of the Vulkan format decides what the shader receives: UINT and SINT arrive as
// integers, UNORM and SNORM as scaled floats. UChar4 with a byte of 255 thus gives 255, and
// UChar4Normalized gives 1.0. A mapping here says nothing of device support, which
// VulkanPipeline::Prepare queries for itself.
VkFormat ToVulkanVertexFormat(MTLVertexFormat format)
{
    switch (format)
    {
    case MTLVertexFormatUChar2: return VK_FORMAT_R8G8_UINT;
    case MTLVertexFormatUChar3: return VK_FORMAT_R8G8B8_UINT;
    case MTLVertexFormatUChar4: return VK_FORMAT_R8G8B8A8_UINT;
    case MTLVertexFormatChar2: return VK_FORMAT_R8G8_SINT;
    case MTLVertexFormatChar3: return VK_FORMAT_R8G8B8_SINT;
    case MTLVertexFormatChar4: return VK_FORMAT_R8G8B8A8_SINT;
    case MTLVertexFormatUChar2Normalized: return VK_FORMAT_R8G8_UNORM;
    case MTLVertexFormatUChar3Normalized: return VK_FORMAT_R8G8B8_UNORM;
    case MTLVertexFormatUChar4Normalized: return VK_FORMAT_R8G8B8A8_UNORM;
    case MTLVertexFormatChar2Normalized: return VK_FORMAT_R8G8_SNORM;
    case MTLVertexFormatChar3Normalized: return VK_FORMAT_R8G8B8_SNORM;
    case MTLVertexFormatChar4Normalized: return VK_FORMAT_R8G8B8A8_SNORM;
    case MTLVertexFormatUShort2: return VK_FORMAT_R16G16_UINT;
    case MTLVertexFormatUShort3: return VK_FORMAT_R16G16B16_UINT;
    case MTLVertexFormatUShort4: return VK_FORMAT_R16G16B16A16_UINT;
    case MTLVertexFormatShort2: return VK_FORMAT_R16G16_SINT;
    case MTLVertexFormatShort3: return VK_FORMAT_R16G16B16_SINT;
    case MTLVertexFormatShort4: return VK_FORMAT_R16G16B16A16_SINT;
    case MTLVertexFormatUShort2Normalized: return VK_FORMAT_R16G16_UNORM;
    case MTLVertexFormatUShort3Normalized: return VK_FORMAT_R16G16B16_UNORM;
    case MTLVertexFormatUShort4Normalized: return VK_FORMAT_R16G16B16A16_UNORM;
    case MTLVertexFormatShort2Normalized: return VK_FORMAT_R16G16_SNORM;
    case MTLVertexFormatShort3Normalized: return VK_FORMAT_R16G16B16_SNORM;
    case MTLVertexFormatShort4Normalized: return VK_FORMAT_R16G16B16A16_SNORM;
    case MTLVertexFormatHalf2: return VK_FORMAT_R16G16_SFLOAT;
    case MTLVertexFormatHalf3: return VK_FORMAT_R16G16B16_SFLOAT;
    case MTLVertexFormatHalf4: return VK_FORMAT_R16G16B16A16_SFLOAT;
    case MTLVertexFormatFloat: return VK_FORMAT_R32_SFLOAT;
    case MTLVertexFormatFloat2: return VK_FORMAT_R32G32_SFLOAT;
    case MTLVertexFormatFloat3: return VK_FORMAT_R32G32B32_SFLOAT;
    case MTLVertexFormatFloat4: return VK_FORMAT_R32G32B32A32_SFLOAT;
    case MTLVertexFormatInt: return VK_FORMAT_R32_SINT;
    case MTLVertexFormatInt2: return VK_FORMAT_R32G32_SINT;
    case MTLVertexFormatInt3: return VK_FORMAT_R32G32B32_SINT;
    case MTLVertexFormatInt4: return VK_FORMAT_R32G32B32A32_SINT;
    case MTLVertexFormatUInt: return VK_FORMAT_R32_UINT;
    case MTLVertexFormatUInt2: return VK_FORMAT_R32G32_UINT;
    case MTLVertexFormatUInt3: return VK_FORMAT_R32G32B32_UINT;
    case MTLVertexFormatUInt4: return VK_FORMAT_R32G32B32A32_UINT;
    // Vulkan names packed formats from the highest bit down, so A2B10G10R10 has red in the lowest
    // ten bits, where Metal puts the first component.
    case MTLVertexFormatInt1010102Normalized: return VK_FORMAT_A2B10G10R10_SNORM_PACK32;
    case MTLVertexFormatUInt1010102Normalized: return VK_FORMAT_A2B10G10R10_UNORM_PACK32;
    // The blue-first byte order is undone by the fetch, so the shader still sees red in its first
    // component.
    case MTLVertexFormatUChar4Normalized_BGRA: return VK_FORMAT_B8G8R8A8_UNORM;
    case MTLVertexFormatUChar: return VK_FORMAT_R8_UINT;
    case MTLVertexFormatChar: return VK_FORMAT_R8_SINT;
    case MTLVertexFormatUCharNormalized: return VK_FORMAT_R8_UNORM;
    case MTLVertexFormatCharNormalized: return VK_FORMAT_R8_SNORM;
    case MTLVertexFormatUShort: return VK_FORMAT_R16_UINT;
    case MTLVertexFormatShort: return VK_FORMAT_R16_SINT;
    case MTLVertexFormatUShortNormalized: return VK_FORMAT_R16_UNORM;
    case MTLVertexFormatShortNormalized: return VK_FORMAT_R16_SNORM;
    case MTLVertexFormatHalf: return VK_FORMAT_R16_SFLOAT;
    // Prepare turns this into an error that names the Metal number of the format.
    default: return VK_FORMAT_UNDEFINED;
    }
}

// The switch has no default, so a compiler with the usual warnings can point out an enumerator
// left without a case. A number outside the enumeration drops through to the sentinel at the end.
VkBlendFactor ToVulkanBlendFactor(MTLBlendFactor factor)
{
    switch (factor)
    {
    case MTLBlendFactorZero: return VK_BLEND_FACTOR_ZERO;
    case MTLBlendFactorOne: return VK_BLEND_FACTOR_ONE;
    case MTLBlendFactorSourceColor: return VK_BLEND_FACTOR_SRC_COLOR;
    case MTLBlendFactorOneMinusSourceColor: return VK_BLEND_FACTOR_ONE_MINUS_SRC_COLOR;
    case MTLBlendFactorSourceAlpha: return VK_BLEND_FACTOR_SRC_ALPHA;
    case MTLBlendFactorOneMinusSourceAlpha: return VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
    case MTLBlendFactorDestinationColor: return VK_BLEND_FACTOR_DST_COLOR;
    case MTLBlendFactorOneMinusDestinationColor: return VK_BLEND_FACTOR_ONE_MINUS_DST_COLOR;
    case MTLBlendFactorDestinationAlpha: return VK_BLEND_FACTOR_DST_ALPHA;
    case MTLBlendFactorOneMinusDestinationAlpha: return VK_BLEND_FACTOR_ONE_MINUS_DST_ALPHA;
    case MTLBlendFactorSourceAlphaSaturated: return VK_BLEND_FACTOR_SRC_ALPHA_SATURATE;
    case MTLBlendFactorBlendColor: return VK_BLEND_FACTOR_CONSTANT_COLOR;
    case MTLBlendFactorOneMinusBlendColor: return VK_BLEND_FACTOR_ONE_MINUS_CONSTANT_COLOR;
    case MTLBlendFactorBlendAlpha: return VK_BLEND_FACTOR_CONSTANT_ALPHA;
    case MTLBlendFactorOneMinusBlendAlpha: return VK_BLEND_FACTOR_ONE_MINUS_CONSTANT_ALPHA;
    // The Source1 factors read a second colour output of the fragment function and need the
    // device's dualSrcBlend feature; Prepare tests for it, not this mapping.
    case MTLBlendFactorSource1Color: return VK_BLEND_FACTOR_SRC1_COLOR;
    case MTLBlendFactorOneMinusSource1Color: return VK_BLEND_FACTOR_ONE_MINUS_SRC1_COLOR;
    case MTLBlendFactorSource1Alpha: return VK_BLEND_FACTOR_SRC1_ALPHA;
    case MTLBlendFactorOneMinusSource1Alpha: return VK_BLEND_FACTOR_ONE_MINUS_SRC1_ALPHA;
    }
    // Not a factor Vulkan accepts: Prepare compares with this value and refuses the descriptor.
    return VK_BLEND_FACTOR_MAX_ENUM;
}

VkBlendOp ToVulkanBlendOp(MTLBlendOperation operation)
{
    switch (operation)
    {
    case MTLBlendOperationAdd: return VK_BLEND_OP_ADD;
    case MTLBlendOperationSubtract: return VK_BLEND_OP_SUBTRACT;
    case MTLBlendOperationReverseSubtract: return VK_BLEND_OP_REVERSE_SUBTRACT;
    case MTLBlendOperationMin: return VK_BLEND_OP_MIN;
    case MTLBlendOperationMax: return VK_BLEND_OP_MAX;
    }
    // Tested by Prepare in the same way as the blend factor sentinel.
    return VK_BLEND_OP_MAX_ENUM;
}

// The masks cannot be passed through, as the bits run in opposite order: Metal has red at 8 down
// to alpha at 1, Vulkan red at 1 up to alpha at 8. A Metal mask of 12 (red and green) becomes 3.
// Zero stays zero and writes no channel, and bits beyond the four are dropped.
VkColorComponentFlags ToVulkanWriteMask(uint32_t metalMask)
{
    VkColorComponentFlags flags = 0;
    if ((metalMask & MTLColorWriteMaskRed) != 0)
        flags |= VK_COLOR_COMPONENT_R_BIT;
    if ((metalMask & MTLColorWriteMaskGreen) != 0)
        flags |= VK_COLOR_COMPONENT_G_BIT;
    if ((metalMask & MTLColorWriteMaskBlue) != 0)
        flags |= VK_COLOR_COMPONENT_B_BIT;
    if ((metalMask & MTLColorWriteMaskAlpha) != 0)
        flags |= VK_COLOR_COMPONENT_A_BIT;
    return flags;
}

VkSamplerAddressMode ToVulkanAddressMode(MTLSamplerAddressMode mode)
{
    switch (mode)
    {
    case MTLSamplerAddressModeClampToEdge: return VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    // Usable only where the device supports mirror clamp to edge, which VulkanSampler::Make asks
    // the context first.
    case MTLSamplerAddressModeMirrorClampToEdge: return VK_SAMPLER_ADDRESS_MODE_MIRROR_CLAMP_TO_EDGE;
    case MTLSamplerAddressModeRepeat: return VK_SAMPLER_ADDRESS_MODE_REPEAT;
    case MTLSamplerAddressModeMirrorRepeat: return VK_SAMPLER_ADDRESS_MODE_MIRRORED_REPEAT;
    // Vulkan has no clamp to zero; the border mode gives it together with the transparent black
    // border colour that VulkanSampler::Make sets.
    case MTLSamplerAddressModeClampToZero: return VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_BORDER;
    }
    return VK_SAMPLER_ADDRESS_MODE_MAX_ENUM;
}

// Gives the exact topology, strips included. A pipeline is built for a class alone (points, lines
// or triangles), so a strip and a list of one class can share it through dynamic state.
VkPrimitiveTopology ToVulkanTopology(MTLPrimitiveType type)
{
    switch (type)
    {
    case MTLPrimitiveTypePoint: return VK_PRIMITIVE_TOPOLOGY_POINT_LIST;
    case MTLPrimitiveTypeLine: return VK_PRIMITIVE_TOPOLOGY_LINE_LIST;
    case MTLPrimitiveTypeLineStrip: return VK_PRIMITIVE_TOPOLOGY_LINE_STRIP;
    case MTLPrimitiveTypeTriangle: return VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
    case MTLPrimitiveTypeTriangleStrip: return VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP;
    }
    // Unlike the other mappings this one has no sentinel: an unknown type is drawn as a triangle
    // list.
    return VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
}
} // namespace host
