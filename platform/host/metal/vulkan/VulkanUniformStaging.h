// Room for copies of uniform blocks that a draw binds at an offset the Vulkan device cannot bind
// (Metal takes any multiple of four; Vulkan asks for its minUniformBufferOffsetAlignment). Each
// copy is made while the command buffer is recorded, which is when the phone's GPU would read
// the block, at an offset the device can bind. Owned by one executor; its memory is used again
// once that executor's previous run has finished.
#pragma once

#include <vector>

#include "metal/vulkan/VulkanContext.h"

namespace host
{
class VulkanUniformStaging
{
public:
    explicit VulkanUniformStaging(VulkanContext& context) : m_context(context) {}
    ~VulkanUniformStaging();
    VulkanUniformStaging(const VulkanUniformStaging&) = delete;
    VulkanUniformStaging& operator=(const VulkanUniformStaging&) = delete;

    // Every copy of the last run may be overwritten.
    void Reset();
    // Copies size bytes into place and points info at them; false when no memory could be had.
    bool Copy(const void* bytes, VkDeviceSize size, VkDescriptorBufferInfo* info);

private:
    static constexpr VkDeviceSize kChunkBytes = 256 * 1024;

    VulkanContext& m_context;
    // Chunks stay for later runs; m_chunk is the one being filled, m_used its bytes taken.
    std::vector<VulkanMemoryBuffer> m_chunks;
    size_t m_chunk = 0;
    VkDeviceSize m_used = 0;
};
} // namespace host
