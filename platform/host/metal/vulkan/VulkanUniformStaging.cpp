/*
 * Hands out aligned slices of mapped uniform chunks, filled front to back. Copy moves a cursor
 * through the chunks and adds one when none ahead has room. Reset only rewinds that cursor, so it
 * must wait until the GPU has finished reading the earlier slices.
 */
#include "metal/vulkan/VulkanUniformStaging.h"

#include <algorithm>
#include <cstring>

namespace host
{
VulkanUniformStaging::~VulkanUniformStaging()
{
    for (VulkanMemoryBuffer& chunk : m_chunks)
        m_context.DestroyHostBuffer(&chunk);
}

void VulkanUniformStaging::Reset()
{
    m_chunk = 0;
    m_used = 0;
}

bool VulkanUniformStaging::Copy(const void* bytes, VkDeviceSize size, VkDescriptorBufferInfo* info)
{
    const VkDeviceSize alignment =
        std::max<VkDeviceSize>(m_context.GetProperties().limits.minUniformBufferOffsetAlignment, 1);
    for (;;)
    {
        if (m_chunk < m_chunks.size())
        {
            VulkanMemoryBuffer& chunk = m_chunks[m_chunk];
            // Rounds up to the alignment: with 100 bytes used and an alignment of 256, the block
            // starts at 256.
            const VkDeviceSize at = (m_used + alignment - 1) / alignment * alignment;
            if (at + size <= chunk.size)
            {
                std::memcpy(static_cast<uint8_t*>(chunk.mapped) + at, bytes, static_cast<size_t>(size));
                *info = VkDescriptorBufferInfo{chunk.buffer, at, size};
                m_used = at + size;
                return true;
            }
            // This chunk is full (or too small for the block): go on to the next.
            ++m_chunk;
            m_used = 0;
            continue;
        }
        // m_used is 0 here and the new chunk holds at least size bytes, so the next pass fits.
        VulkanMemoryBuffer chunk;
        if (!m_context.CreateHostBuffer(std::max(kChunkBytes, size), VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT,
                                        &chunk))
            return false;
        m_chunks.push_back(chunk);
    }
}
} // namespace host
