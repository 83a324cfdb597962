// Runs one command buffer of the layer on the Vulkan device: records its render passes into a
// Vulkan command buffer (each pass behind a full barrier, as dynamic rendering), submits it with
// a fence and waits. Binding follows the encoder's calls lazily: at each draw only what changed
// since the last draw is sent (pipeline, vertex buffers, push descriptors, dynamic state). One
// executor runs one command buffer at a time; the back end keeps a few for its queues.
#pragma once

#include <memory>

#include "metal/MetalCommands.h"
#include "metal/vulkan/VulkanContext.h"
#include "metal/vulkan/VulkanUniformStaging.h"

namespace host
{
class MTLCommandBuffer;

class VulkanExecutor
{
public:
    static std::unique_ptr<VulkanExecutor> Make(std::shared_ptr<VulkanContext> context);
    ~VulkanExecutor();

    // False when Vulkan failed the work.
    bool Run(const MTLCommandBuffer& buffer);

private:
    explicit VulkanExecutor(std::shared_ptr<VulkanContext> context)
        : m_context(std::move(context)), m_staging(*m_context)
    {
    }
    void RecordPass(const MetalRenderPass& pass);

    std::shared_ptr<VulkanContext> m_context;
    VkCommandPool m_pool = VK_NULL_HANDLE;
    VkCommandBuffer m_commands = VK_NULL_HANDLE;
    VkFence m_fence = VK_NULL_HANDLE;
    VulkanUniformStaging m_staging;
};
} // namespace host
