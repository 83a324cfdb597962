/*
 * Turns a render pipeline descriptor into Vulkan graphics pipelines. Prepare runs once, checks the
 * descriptor against the device and stores the translated vertex layout, blending, formats and
 * shader modules; Build reads that stored state to make one pipeline, and Get caches the results
 * by topology class and fill mode. Make runs Prepare and then asks Get for the filled triangle
 * variant, so the caller learns of a bad descriptor there. After Make the stored state does not
 * change, and the mutex guards the cache alone.
 */
#include "metal/vulkan/VulkanPipeline.h"

#include "host/NSLog.h"
#include "metal/vulkan/VulkanFormats.h"

namespace host
{
namespace
{
// Relies on the four Source1 factors being consecutive in the enumeration; a new factor placed
// between them would count as dual-source too.
bool UsesSource1(MTLBlendFactor factor)
{
    return factor >= MTLBlendFactorSource1Color && factor <= MTLBlendFactorOneMinusSource1Alpha;
}
} // namespace

// On failure it returns null with the reason in *error, so error must not be null. Returning early
// is enough to clean up: the destructor releases whatever Prepare had already made.
std::unique_ptr<VulkanPipeline> VulkanPipeline::Make(std::shared_ptr<VulkanContext> context,
                                                     const MTLRenderPipelineDescriptor& descriptor, std::string* error)
{
    std::unique_ptr<VulkanPipeline> pipeline(new VulkanPipeline(std::move(context)));
    if (!pipeline->Prepare(descriptor, error))
        return nullptr;
    // This builds the variant and leaves it in the cache, so the first filled triangle draw finds
    // it ready.
    if (pipeline->Get(VulkanTopologyClass::Triangles, false) == VK_NULL_HANDLE)
    {
        *error = "Vulkan could not build the pipeline";
        return nullptr;
    }
    return pipeline;
}

// The caller owns the module, and a null handle means Vulkan refused the code. Prepare keeps the
// results in members so that the destructor frees them.
VkShaderModule VulkanPipeline::MakeModule(const MTLFunction& function)
{
    VkShaderModuleCreateInfo info = VulkanStruct<VkShaderModuleCreateInfo>(VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO);
    // Vulkan wants the size in bytes while the code is held in 32-bit words: 300 words give 1200.
    info.codeSize = function.GetCode().size() * 4;
    info.pCode = function.GetCode().data();
    VkShaderModule module = VK_NULL_HANDLE;
    if (vkCreateShaderModule(m_context->GetDevice(), &info, nullptr, &module) != VK_SUCCESS)
        return VK_NULL_HANDLE;
    return module;
}

// Stops at the first problem with *error set and may leave the members half filled, so an object
// whose Prepare failed must be thrown away, as Make does. The vertex function has to be present;
// the fragment function may be absent.
bool VulkanPipeline::Prepare(const MTLRenderPipelineDescriptor& descriptor, std::string* error)
{
    m_label = descriptor.label;
    // A bit for each location the vertex function reads. Attributes outside it are skipped, so an
    // odd format in an unread attribute does not fail the pipeline. With inputs 0b101, locations 0
    // and 2 are described and 1 is not.
    const uint32_t inputs = descriptor.vertexFunction->GetInterface().inputLocations;
    uint32_t buffers = 0;
    for (uint32_t location = 0; location < MTLVertexDescriptor::kMaxAttributes; ++location)
    {
        if ((inputs & (1u << location)) == 0)
            continue;
        const MTLVertexAttributeDescriptor& a = descriptor.vertexDescriptor.attributes[location];
        const VkFormat format = ToVulkanVertexFormat(a.format);
        if (format == VK_FORMAT_UNDEFINED)
        {
            *error = "vertex format " + std::to_string(a.format) + " has no Vulkan form";
            return false;
        }
        // Three-component formats are the usual case of a valid Vulkan format that a device cannot
        // fetch from a vertex buffer.
        VkFormatProperties properties;
        vkGetPhysicalDeviceFormatProperties(m_context->GetPhysicalDevice(), format, &properties);
        if ((properties.bufferFeatures & VK_FORMAT_FEATURE_VERTEX_BUFFER_BIT) == 0)
        {
            *error = "the Vulkan device cannot read vertex format " + std::to_string(a.format);
            return false;
        }
        m_attributes.push_back(VkVertexInputAttributeDescription{location, static_cast<uint32_t>(a.bufferIndex), format,
                                                                 static_cast<uint32_t>(a.offset)});
        // Collected as bits because several attributes may share a buffer, while Vulkan allows
        // just one description for each binding number.
        buffers |= 1u << a.bufferIndex;
    }
    for (uint32_t b = 0; b < MTLVertexDescriptor::kMaxBuffers; ++b)
    {
        if ((buffers & (1u << b)) == 0)
            continue;
        const MTLVertexBufferLayoutDescriptor& layout = descriptor.vertexDescriptor.layouts[b];
        // A constant attribute gets a stride of 0, so every vertex fetches the same element at the
        // start of the buffer.
        const bool constant = layout.stepFunction == MTLVertexStepFunctionConstant;
        m_bindings.push_back(VkVertexInputBindingDescription{
            b, constant ? 0u : static_cast<uint32_t>(layout.stride),
            layout.stepFunction == MTLVertexStepFunctionPerInstance ? VK_VERTEX_INPUT_RATE_INSTANCE
                                                                    : VK_VERTEX_INPUT_RATE_VERTEX});
    }

    // The count is the highest used attachment plus one, not the number in use. With attachments 0
    // and 2 it is 3, and slot 1 stays as a hole so that fragment output 2 still lands on
    // attachment 2.
    uint32_t count = 0;
    for (uint32_t i = 0; i < MTLRenderPipelineDescriptor::kMaxColorAttachments; ++i)
    {
        if (descriptor.colorAttachments[i].pixelFormat != MTLPixelFormatInvalid)
            count = i + 1;
    }
    for (uint32_t i = 0; i < count; ++i)
    {
        const MTLRenderPipelineColorAttachmentDescriptor& c = descriptor.colorAttachments[i];
        m_colourFormats.push_back(ToVulkanPixelFormat(c.pixelFormat).format);
        // Checked only with blending on, since the factors have no effect otherwise.
        if (c.blendingEnabled && !m_context->GetEnabledFeatures().dualSrcBlend &&
            (UsesSource1(c.sourceRGBBlendFactor) || UsesSource1(c.destinationRGBBlendFactor) ||
             UsesSource1(c.sourceAlphaBlendFactor) || UsesSource1(c.destinationAlphaBlendFactor)))
        {
            *error = "the Vulkan device has no dual-source blending";
            return false;
        }
        VkPipelineColorBlendAttachmentState blend{};
        blend.blendEnable = c.blendingEnabled ? VK_TRUE : VK_FALSE;
        blend.srcColorBlendFactor = ToVulkanBlendFactor(c.sourceRGBBlendFactor);
        blend.dstColorBlendFactor = ToVulkanBlendFactor(c.destinationRGBBlendFactor);
        blend.colorBlendOp = ToVulkanBlendOp(c.rgbBlendOperation);
        blend.srcAlphaBlendFactor = ToVulkanBlendFactor(c.sourceAlphaBlendFactor);
        blend.dstAlphaBlendFactor = ToVulkanBlendFactor(c.destinationAlphaBlendFactor);
        blend.alphaBlendOp = ToVulkanBlendOp(c.alphaBlendOperation);
        blend.colorWriteMask = ToVulkanWriteMask(c.writeMask);
        // A hole gets a zeroed state: blending off and no channel written. Its zeros are also
        // valid factors and operations, so whatever the descriptor held for an unused slot cannot
        // trip the test that follows.
        if (c.pixelFormat == MTLPixelFormatInvalid)
            blend = VkPipelineColorBlendAttachmentState{};
        // Applies even with blending off, because the values are handed to Vulkan either way.
        if (blend.srcColorBlendFactor == VK_BLEND_FACTOR_MAX_ENUM || blend.dstColorBlendFactor == VK_BLEND_FACTOR_MAX_ENUM ||
            blend.srcAlphaBlendFactor == VK_BLEND_FACTOR_MAX_ENUM || blend.dstAlphaBlendFactor == VK_BLEND_FACTOR_MAX_ENUM ||
            blend.colorBlendOp == VK_BLEND_OP_MAX_ENUM || blend.alphaBlendOp == VK_BLEND_OP_MAX_ENUM)
        {
            *error = "unknown blend factor or operation on colour attachment " + std::to_string(i);
            return false;
        }
        m_blend.push_back(blend);
    }
    // A missing attachment becomes VK_FORMAT_UNDEFINED, which dynamic rendering reads as no
    // attachment. A combined depth-stencil format yields the same Vulkan format for both fields.
    m_depthFormat = ToVulkanPixelFormat(descriptor.depthAttachmentPixelFormat).format;
    m_stencilFormat = ToVulkanPixelFormat(descriptor.stencilAttachmentPixelFormat).format;

    // Made last, so a descriptor refused above costs no shader modules. They live as long as this
    // object, because Get may build further variants at a later draw.
    m_vertex = MakeModule(*descriptor.vertexFunction);
    if (descriptor.fragmentFunction)
        m_fragment = MakeModule(*descriptor.fragmentFunction);
    if (m_vertex == VK_NULL_HANDLE || (descriptor.fragmentFunction && m_fragment == VK_NULL_HANDLE))
    {
        *error = "Vulkan rejected the functions' code";
        return false;
    }
    return true;
}

// Vulkan requires that no submitted work still uses these pipelines. Slots that were not asked
// for, or that failed, hold null and are skipped.
VulkanPipeline::~VulkanPipeline()
{
    const VkDevice device = m_context->GetDevice();
    for (auto& row : m_variants)
        for (VkPipeline pipeline : row)
            if (pipeline != VK_NULL_HANDLE)
                vkDestroyPipeline(device, pipeline, nullptr);
    if (m_vertex != VK_NULL_HANDLE)
        vkDestroyShaderModule(device, m_vertex, nullptr);
    if (m_fragment != VK_NULL_HANDLE)
        vkDestroyShaderModule(device, m_fragment, nullptr);
}

// Returns a handle this object keeps owning; the caller must not destroy it. A null result means
// the draw cannot be made with this variant.
VkPipeline VulkanPipeline::Get(VulkanTopologyClass topology, bool lineFill)
{
    const uint32_t t = static_cast<uint32_t>(topology);
    // Line fill changes nothing for points and lines, so they share the plain slot: Lines with
    // lineFill uses [1][0], Triangles with lineFill uses [2][1].
    const uint32_t f = lineFill && topology == VulkanTopologyClass::Triangles ? 1 : 0;
    // Held during the build as well, so two threads that want the same new variant make it once
    // and the second waits.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_variants[t][f] == VK_NULL_HANDLE && !m_failed[t][f])
    {
        m_variants[t][f] = Build(topology, f != 0);
        // Remembering the failure keeps later draws from repeating a slow build, and its message,
        // each time.
        m_failed[t][f] = m_variants[t][f] == VK_NULL_HANDLE;
        if (m_failed[t][f] && topology != VulkanTopologyClass::Triangles)
            NSLog("render pipeline '%s': Vulkan could not build its variant for primitive class %u", m_label.c_str(), t);
    }
    return m_variants[t][f];
}

// Reads only what Prepare stored, and takes no lock itself: Get calls it with the mutex held.
VkPipeline VulkanPipeline::Build(VulkanTopologyClass topology, bool lineFill)
{
    // Vulkan forbids line polygon mode unless this feature was enabled on the device.
    if (lineFill && !m_context->GetEnabledFeatures().fillModeNonSolid)
        return VK_NULL_HANDLE;
    VkPipelineShaderStageCreateInfo stages[2] = {
        VulkanStruct<VkPipelineShaderStageCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO),
        VulkanStruct<VkPipelineShaderStageCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO)};
    stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
    stages[0].module = m_vertex;
    stages[0].pName = "main";
    // Filled in even without a fragment function; the stage count further down then leaves this
    // entry out.
    stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
    stages[1].module = m_fragment;
    stages[1].pName = "main";

    VkPipelineVertexInputStateCreateInfo vertexInput = VulkanStruct<VkPipelineVertexInputStateCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO);
    vertexInput.vertexBindingDescriptionCount = static_cast<uint32_t>(m_bindings.size());
    vertexInput.pVertexBindingDescriptions = m_bindings.data();
    vertexInput.vertexAttributeDescriptionCount = static_cast<uint32_t>(m_attributes.size());
    vertexInput.pVertexAttributeDescriptions = m_attributes.data();

    VkPipelineInputAssemblyStateCreateInfo assembly = VulkanStruct<VkPipelineInputAssemblyStateCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO);
    // Topology is dynamic, so this value fixes the class and the draw sets list or strip within
    // it.
    assembly.topology = topology == VulkanTopologyClass::Points  ? VK_PRIMITIVE_TOPOLOGY_POINT_LIST
                        : topology == VulkanTopologyClass::Lines ? VK_PRIMITIVE_TOPOLOGY_LINE_LIST
                                                                 : VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
    // The counts are fixed here, while the rectangles themselves are dynamic and need no pointers.
    VkPipelineViewportStateCreateInfo viewport = VulkanStruct<VkPipelineViewportStateCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO);
    viewport.viewportCount = 1;
    viewport.scissorCount = 1;
    VkPipelineRasterizationStateCreateInfo raster = VulkanStruct<VkPipelineRasterizationStateCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO);
    raster.polygonMode = lineFill ? VK_POLYGON_MODE_LINE : VK_POLYGON_MODE_FILL;
    raster.lineWidth = 1.0f;
    VkPipelineMultisampleStateCreateInfo multisample = VulkanStruct<VkPipelineMultisampleStateCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO);
    multisample.rasterizationSamples = VK_SAMPLE_COUNT_1_BIT;
    // Gets no values of its own: the depth and stencil tests are in the dynamic list.
    VkPipelineDepthStencilStateCreateInfo depth = VulkanStruct<VkPipelineDepthStencilStateCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO);
    VkPipelineColorBlendStateCreateInfo blend = VulkanStruct<VkPipelineColorBlendStateCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO);
    blend.attachmentCount = static_cast<uint32_t>(m_blend.size());
    blend.pAttachments = m_blend.data();
    // What is listed here is ignored in the pipeline and must be set in the command buffer before
    // a draw. Adding an entry therefore needs a matching command in the code that records draws.
    const VkDynamicState dynamic[] = {
        VK_DYNAMIC_STATE_VIEWPORT,           VK_DYNAMIC_STATE_SCISSOR,
        VK_DYNAMIC_STATE_CULL_MODE,          VK_DYNAMIC_STATE_FRONT_FACE,
        VK_DYNAMIC_STATE_PRIMITIVE_TOPOLOGY, VK_DYNAMIC_STATE_PRIMITIVE_RESTART_ENABLE,
        VK_DYNAMIC_STATE_DEPTH_TEST_ENABLE,  VK_DYNAMIC_STATE_DEPTH_WRITE_ENABLE,
        VK_DYNAMIC_STATE_DEPTH_COMPARE_OP,   VK_DYNAMIC_STATE_STENCIL_TEST_ENABLE,
        VK_DYNAMIC_STATE_STENCIL_OP,         VK_DYNAMIC_STATE_STENCIL_COMPARE_MASK,
        VK_DYNAMIC_STATE_STENCIL_WRITE_MASK, VK_DYNAMIC_STATE_STENCIL_REFERENCE,
        VK_DYNAMIC_STATE_DEPTH_BIAS,         VK_DYNAMIC_STATE_DEPTH_BIAS_ENABLE,
    };
    VkPipelineDynamicStateCreateInfo dynamicState = VulkanStruct<VkPipelineDynamicStateCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO);
    dynamicState.dynamicStateCount = static_cast<uint32_t>(sizeof(dynamic) / sizeof(dynamic[0]));
    dynamicState.pDynamicStates = dynamic;
    // Takes the place of a render pass object. Its formats must match the attachments of the pass
    // the pipeline is used in. The colour count equals the blend state's, since Prepare adds to
    // both lists for each slot.
    VkPipelineRenderingCreateInfo rendering = VulkanStruct<VkPipelineRenderingCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_RENDERING_CREATE_INFO);
    rendering.colorAttachmentCount = static_cast<uint32_t>(m_colourFormats.size());
    rendering.pColorAttachmentFormats = m_colourFormats.data();
    rendering.depthAttachmentFormat = m_depthFormat;
    rendering.stencilAttachmentFormat = m_stencilFormat;

    VkGraphicsPipelineCreateInfo info = VulkanStruct<VkGraphicsPipelineCreateInfo>(VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO);
    info.pNext = &rendering;
    info.stageCount = m_fragment != VK_NULL_HANDLE ? 2 : 1;
    info.pStages = stages;
    info.pVertexInputState = &vertexInput;
    info.pInputAssemblyState = &assembly;
    info.pViewportState = &viewport;
    info.pRasterizationState = &raster;
    info.pMultisampleState = &multisample;
    info.pDepthStencilState = &depth;
    info.pColorBlendState = &blend;
    info.pDynamicState = &dynamicState;
    // The layout comes from the context rather than from the functions, so pipelines of one
    // context share it and descriptors can stay bound when the pipeline changes.
    info.layout = m_context->GetPipelineLayout();
    VkPipeline pipeline = VK_NULL_HANDLE;
    if (vkCreateGraphicsPipelines(m_context->GetDevice(), VK_NULL_HANDLE, 1, &info, nullptr, &pipeline) != VK_SUCCESS)
        return VK_NULL_HANDLE;
    return pipeline;
}
} // namespace host
