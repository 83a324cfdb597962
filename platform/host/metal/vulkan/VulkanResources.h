// The Vulkan memory behind the layer's buffers, textures and samplers. Buffers are host-visible
// and mapped; textures are images kept in the general layout for their whole life (created
// zeroed), with a view for sampling (swizzled for A8, depth aspect for depth formats) and one per
// mip level for drawing into; replaceRegion and getBytes go through a staging buffer and wait.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "metal/MetalBackend.h"
#include "metal/vulkan/VulkanContext.h"
#include "metal/vulkan/VulkanFormats.h"

namespace host
{
class VulkanBuffer final : public MetalBufferImpl
{
public:
    static std::unique_ptr<VulkanBuffer> Make(std::shared_ptr<VulkanContext> context, size_t length);
    ~VulkanBuffer() override;
    void* Contents() override { return m_memory.mapped; }
    VkBuffer GetHandle() const { return m_memory.buffer; }

private:
    VulkanBuffer(std::shared_ptr<VulkanContext> context) : m_context(std::move(context)) {}
    std::shared_ptr<VulkanContext> m_context;
    VulkanMemoryBuffer m_memory;
};

class VulkanTexture final : public MetalTextureImpl
{
public:
    static std::unique_ptr<VulkanTexture> Make(std::shared_ptr<VulkanContext> context,
                                               const MTLTextureDescriptor& descriptor, std::string* error);
    ~VulkanTexture() override;
    bool Replace(const MTLRegion& region, uint32_t level, const uint8_t* bytes, size_t bytesPerRow) override;
    bool Read(uint8_t* bytes, size_t bytesPerRow, const MTLRegion& region, uint32_t level) override;

    VkImageView GetSampledView() const { return m_sampledView; }
    // VK_NULL_HANDLE when the texture was not made for rendering.
    VkImageView GetAttachmentView(uint32_t level) const
    {
        return level < m_attachmentViews.size() ? m_attachmentViews[level] : VK_NULL_HANDLE;
    }
    VkFormat GetFormat() const { return m_format; }

private:
    VulkanTexture(std::shared_ptr<VulkanContext> context, const MTLTextureDescriptor& descriptor);
    bool Create(std::string* error);
    VkImageView MakeView(uint32_t level, uint32_t levels, VkImageAspectFlags aspects, VkComponentMapping swizzle);
    // Copies between the aspect of the image and a staging buffer of tightly packed texels.
    bool Transfer(const MTLRegion& region, uint32_t level, VulkanMemoryBuffer* staging, uint32_t aspect,
                  bool upload);
    bool ReplaceDecoded(const MTLRegion& region, uint32_t level, const uint8_t* bytes, size_t bytesPerRow);
    // Through a staging buffer of size bytes that fill writes, into the aspect of the region.
    bool Upload(const MTLRegion& region, uint32_t level, size_t size, uint32_t aspect,
                const std::function<void(uint8_t*)>& fill);
    // Out of the aspect of the region into a new staging buffer, which the caller destroys.
    bool Download(const MTLRegion& region, uint32_t level, size_t size, uint32_t aspect,
                  VulkanMemoryBuffer* staging);

    std::shared_ptr<VulkanContext> m_context;
    MTLTextureDescriptor m_descriptor;
    MTLPixelFormatInfo m_info;
    VulkanPixelFormat m_vulkan;
    VkFormat m_format = VK_FORMAT_UNDEFINED;
    // The blocks given to a texture that is decoded, level by level, for getBytes.
    bool m_decoded = false;
    std::vector<std::vector<uint8_t>> m_blocks;
    VkImage m_image = VK_NULL_HANDLE;
    VkDeviceMemory m_memory = VK_NULL_HANDLE;
    VkImageView m_sampledView = VK_NULL_HANDLE;
    std::vector<VkImageView> m_attachmentViews;
};

class VulkanSampler final : public MetalSamplerImpl
{
public:
    static std::unique_ptr<VulkanSampler> Make(std::shared_ptr<VulkanContext> context,
                                               const MTLSamplerDescriptor& descriptor, std::string* error);
    ~VulkanSampler() override;
    VkSampler GetHandle() const { return m_sampler; }

private:
    explicit VulkanSampler(std::shared_ptr<VulkanContext> context) : m_context(std::move(context)) {}
    std::shared_ptr<VulkanContext> m_context;
    VkSampler m_sampler = VK_NULL_HANDLE;
};
} // namespace host
