// The Vulkan pipelines behind one render pipeline state: a graphics pipeline for dynamic
// rendering made from the state's functions, vertex layout, blending and formats, with
// everything the encoder sets (viewport, scissor, culling, winding, depth-stencil, depth bias,
// stencil reference, topology within its class) as dynamic state. The triangle pipeline is made
// with the state, so a descriptor Vulkan rejects fails at once; those for points, lines and line
// fill are made the first time a draw needs them.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "metal/MTLRenderPipelineState.h"
#include "metal/vulkan/VulkanContext.h"

namespace host
{
enum class VulkanTopologyClass : uint32_t
{
    Points = 0,
    Lines = 1,
    Triangles = 2,
};

class VulkanPipeline final : public MetalPipelineImpl
{
public:
    static std::unique_ptr<VulkanPipeline> Make(std::shared_ptr<VulkanContext> context,
                                                const MTLRenderPipelineDescriptor& descriptor, std::string* error);
    ~VulkanPipeline() override;

    // VK_NULL_HANDLE when Vulkan cannot make it (logged once).
    VkPipeline Get(VulkanTopologyClass topology, bool lineFill);

private:
    explicit VulkanPipeline(std::shared_ptr<VulkanContext> context) : m_context(std::move(context)) {}
    bool Prepare(const MTLRenderPipelineDescriptor& descriptor, std::string* error);
    VkShaderModule MakeModule(const MTLFunction& function);
    VkPipeline Build(VulkanTopologyClass topology, bool lineFill);

    std::shared_ptr<VulkanContext> m_context;
    std::string m_label;
    VkShaderModule m_vertex = VK_NULL_HANDLE;
    VkShaderModule m_fragment = VK_NULL_HANDLE;
    std::vector<VkVertexInputBindingDescription> m_bindings;
    std::vector<VkVertexInputAttributeDescription> m_attributes;
    std::vector<VkPipelineColorBlendAttachmentState> m_blend;
    std::vector<VkFormat> m_colourFormats;
    VkFormat m_depthFormat = VK_FORMAT_UNDEFINED;
    VkFormat m_stencilFormat = VK_FORMAT_UNDEFINED;
    std::mutex m_mutex;
    VkPipeline m_variants[3][2] = {};
    bool m_failed[3][2] = {};
};
} // namespace host
