// The Vulkan values of the layer's Metal enumerations: pixel formats (with the format a
// block-compressed one is decoded to when the device cannot sample it, and the swizzles that
// make A8 read as alpha and the one-channel colour formats as white with their value in alpha),
// vertex formats, blend factors and operations, write masks, sampler modes. Compare functions
// and stencil operations share Metal's numbers and pass unchanged.
#pragma once

#include <vulkan/vulkan.h>

#include "metal/MTLPixelFormat.h"
#include "metal/MTLSamplerState.h"
#include "metal/MTLTypes.h"
#include "metal/MTLVertexDescriptor.h"

namespace host
{
struct VulkanPixelFormat
{
    VkFormat format = VK_FORMAT_UNDEFINED;
    // For ETC2 and EAC: what the blocks decode to; VK_FORMAT_UNDEFINED for other formats.
    VkFormat decoded = VK_FORMAT_UNDEFINED;
    // Bytes of one decoded pixel.
    uint32_t decodedBytes = 0;
    VkImageAspectFlags aspects = VK_IMAGE_ASPECT_COLOR_BIT;
    VkComponentMapping sampled{};
};

VulkanPixelFormat ToVulkanPixelFormat(MTLPixelFormat format);
VkFormat ToVulkanVertexFormat(MTLVertexFormat format);
VkBlendFactor ToVulkanBlendFactor(MTLBlendFactor factor);
VkBlendOp ToVulkanBlendOp(MTLBlendOperation operation);
VkColorComponentFlags ToVulkanWriteMask(uint32_t metalMask);
VkSamplerAddressMode ToVulkanAddressMode(MTLSamplerAddressMode mode);
VkPrimitiveTopology ToVulkanTopology(MTLPrimitiveType type);
} // namespace host
