/*
 * Replays the render passes stored in a command buffer as Vulkan commands, submits them and blocks
 * until the queue has finished them. Run resets the executor's one command pool and its staging
 * space, then has RecordPass play each pass through a fresh PassRecorder. The recorder sends some
 * state at once and holds the rest (pipeline, buffers, textures, samplers, depth and stencil
 * state) until a draw, when Prepare sends what has changed. Pool, command buffer, fence and
 * staging are shared by successive runs, so one run must end before the next begins.
 */
#include "metal/vulkan/VulkanExecutor.h"

#include <algorithm>
#include <cstring>

#include "host/NSLog.h"
#include "metal/MTLBuffer.h"
#include "metal/MTLCommandBuffer.h"
#include "metal/MTLDepthStencilState.h"
#include "metal/MTLRenderPipelineState.h"
#include "metal/MTLSamplerState.h"
#include "metal/MTLTexture.h"
#include "metal/MetalShaderSlots.h"
#include "metal/vulkan/VulkanFormats.h"
#include "metal/vulkan/VulkanPipeline.h"
#include "metal/vulkan/VulkanResources.h"

namespace host
{
namespace
{
// A buffer with its byte offset as one bindable value. A null buffer means the slot holds nothing,
// and it is held by raw pointer, so the recorded commands' objects must outlive the recording.
struct BufferSlot
{
    const MTLBuffer* buffer = nullptr;
    uint64_t offset = 0;
    bool operator!=(const BufferSlot& other) const { return buffer != other.buffer || offset != other.offset; }
};

// Actions other than load and clear fall to DONT_CARE, which leaves the attachment's old contents
// undefined.
VkAttachmentLoadOp LoadOp(MTLLoadAction action)
{
    switch (action)
    {
    case MTLLoadActionLoad: return VK_ATTACHMENT_LOAD_OP_LOAD;
    case MTLLoadActionClear: return VK_ATTACHMENT_LOAD_OP_CLEAR;
    default: return VK_ATTACHMENT_LOAD_OP_DONT_CARE;
    }
}

// DontCare alone discards the result; every other store action keeps it.
VkAttachmentStoreOp StoreOp(MTLStoreAction action)
{
    return action == MTLStoreActionDontCare ? VK_ATTACHMENT_STORE_OP_DONT_CARE : VK_ATTACHMENT_STORE_OP_STORE;
}

// Gives a null handle for an attachment without a texture. Begin relies on that: Vulkan ignores a
// colour attachment with a null view, and the depth and stencil pointers are chosen by it.
VkImageView AttachmentView(const MTLRenderPassAttachmentDescriptor& attachment)
{
    if (!attachment.texture)
        return VK_NULL_HANDLE;
    return static_cast<VulkanTexture*>(attachment.texture->GetImpl())->GetAttachmentView(attachment.level);
}

// The cast works because Metal and Vulkan number the eight stencil operations alike, from keep as
// 0 to decrement and wrap as 7. Reordering the host's enum would silently change the operations.
VkStencilOp StencilOp(MTLStencilOperation operation)
{
    return static_cast<VkStencilOp>(operation);
}

// The state of one pass as the draws see it, and what was last sent to Vulkan.
class PassRecorder
{
public:
    // Keeps references to its arguments, so the pass must outlive the recorder. A recorder serves
    // one pass: its caches start empty, and the first draw therefore sends everything again.
    PassRecorder(VulkanContext& context, VulkanUniformStaging& staging, VkCommandBuffer commands,
                 const MetalRenderPass& pass)
        : m_context(context), m_staging(staging), m_commands(commands), m_pass(pass)
    {
    }

    void Begin();
    void Apply(const MetalCommand& command);
    void End() { vkCmdEndRendering(m_commands); }

private:
    void SetDefaults();
    void SetViewport(const double* v);
    void SetScissor(double x, double y, double width, double height);
    // Brings Vulkan's state up to date for a draw; false means that the draw must be skipped.
    bool Prepare(MTLPrimitiveType type, bool indexed);
    void BindVertexBuffers();
    void PushDescriptors();
    void ApplyDepthStencil();
    void WarnOnce(bool* warned, const char* text);

    VulkanContext& m_context;
    VulkanUniformStaging& m_staging;
    VkCommandBuffer m_commands;
    const MetalRenderPass& m_pass;
    const MTLRenderPipelineState* m_pipeline = nullptr;
    // Compared by handle and not by pipeline state, so two variants that resolve to the same
    // VkPipeline cause no second bind.
    VkPipeline m_boundPipeline = VK_NULL_HANDLE;
    // The variant last looked up, so that a run of draws asks the pipeline once.
    const MTLRenderPipelineState* m_variantOf = nullptr;
    VulkanTopologyClass m_variantTopology = VulkanTopologyClass::Triangles;
    bool m_variantLineFill = false;
    bool m_lineFill = false;
    // Minus one matches no real value, so the first draw always sends the topology; m_restart and
    // m_indexType start the same way.
    int m_topology = -1;
    int m_restart = -1;
    // What the encoder asked for, against what Vulkan was last given in m_boundVertex. The two may
    // differ between draws, and BindVertexBuffers closes the gap for the slots a pipeline uses.
    BufferSlot m_vertex[MTLVertexDescriptor::kMaxBuffers];
    BufferSlot m_boundVertex[MTLVertexDescriptor::kMaxBuffers];
    // Tells a slot never bound from one bound while empty. Both compare equal to a default
    // BufferSlot, so without this flag an empty slot would never receive the placeholder buffer.
    bool m_vertexBound[MTLVertexDescriptor::kMaxBuffers] = {};
    BufferSlot m_fragment[kMetalSlotsPerStage];
    const MTLTexture* m_textures[kMetalSlotsPerStage] = {};
    const MTLSamplerState* m_samplers[kMetalSlotsPerStage] = {};
    bool m_descriptorsDirty = true;
    const MTLDepthStencilState* m_depthStencil = nullptr;
    bool m_depthStencilDirty = true;
    // The viewport has no size: draws are dropped until another one is set.
    bool m_viewportEmpty = false;
    BufferSlot m_index;
    int m_indexType = -1;
    bool m_warnedMissing = false;
    bool m_warnedStaging = false;
};

// Each flag belongs to the recorder, so a message appears at most once per pass, however many
// draws repeat the condition.
void PassRecorder::WarnOnce(bool* warned, const char* text)
{
    if (*warned)
        return;
    *warned = true;
    NSLog("%s: %s", m_pass.encoderName.c_str(), text);
}

void PassRecorder::Begin()
{
    const MTLRenderPassDescriptor& d = m_pass.descriptor;
    VkRenderingAttachmentInfo colours[MTLRenderPassDescriptor::kMaxColorAttachments];
    uint32_t count = 0;
    // The count is the highest used index plus one, not the number of textures: with textures at 0
    // and 2 it is 3, and entry 1 goes along with a null view so that index 2 keeps its place.
    for (uint32_t i = 0; i < MTLRenderPassDescriptor::kMaxColorAttachments; ++i)
    {
        const MTLRenderPassColorAttachmentDescriptor& c = d.colorAttachments[i];
        colours[i] = VulkanStruct<VkRenderingAttachmentInfo>(VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO);
        colours[i].imageView = AttachmentView(c);
        // GENERAL is also the layout PushDescriptors names for sampled textures, so an image can
        // go from target to texture without a layout transition in between.
        colours[i].imageLayout = VK_IMAGE_LAYOUT_GENERAL;
        colours[i].loadOp = LoadOp(c.loadAction);
        colours[i].storeOp = StoreOp(c.storeAction);
        colours[i].clearValue.color.float32[0] = static_cast<float>(c.clearColor.red);
        colours[i].clearValue.color.float32[1] = static_cast<float>(c.clearColor.green);
        colours[i].clearValue.color.float32[2] = static_cast<float>(c.clearColor.blue);
        colours[i].clearValue.color.float32[3] = static_cast<float>(c.clearColor.alpha);
        if (c.texture)
            count = i + 1;
    }
    VkRenderingAttachmentInfo depth = VulkanStruct<VkRenderingAttachmentInfo>(VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO);
    depth.imageView = AttachmentView(d.depthAttachment);
    depth.imageLayout = VK_IMAGE_LAYOUT_GENERAL;
    depth.loadOp = LoadOp(d.depthAttachment.loadAction);
    depth.storeOp = StoreOp(d.depthAttachment.storeAction);
    depth.clearValue.depthStencil.depth = static_cast<float>(d.depthAttachment.clearDepth);
    VkRenderingAttachmentInfo stencil = VulkanStruct<VkRenderingAttachmentInfo>(VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO);
    stencil.imageView = AttachmentView(d.stencilAttachment);
    stencil.imageLayout = VK_IMAGE_LAYOUT_GENERAL;
    stencil.loadOp = LoadOp(d.stencilAttachment.loadAction);
    stencil.storeOp = StoreOp(d.stencilAttachment.storeAction);
    stencil.clearValue.depthStencil.stencil = d.stencilAttachment.clearStencil;

    VkRenderingInfo info = VulkanStruct<VkRenderingInfo>(VK_STRUCTURE_TYPE_RENDERING_INFO);
    info.renderArea = VkRect2D{{0, 0}, {m_pass.width, m_pass.height}};
    info.layerCount = 1;
    info.colorAttachmentCount = count;
    info.pColorAttachments = colours;
    info.pDepthAttachment = depth.imageView != VK_NULL_HANDLE ? &depth : nullptr;
    info.pStencilAttachment = stencil.imageView != VK_NULL_HANDLE ? &stencil : nullptr;
    // Makes writes of earlier passes visible to this one's loads and texture reads. It comes
    // before vkCmdBeginRendering because a general barrier like this does not belong inside a
    // dynamic rendering instance.
    VulkanContext::FullBarrier(m_commands);
    vkCmdBeginRendering(m_commands, &info);
    // Dynamic state outlives a rendering instance within a command buffer, so without this a pass
    // would inherit the viewport, scissor, culling and bias of the pass before it.
    SetDefaults();
}

void PassRecorder::SetDefaults()
{
    // Metal's encoder defaults: the whole target, no culling, clockwise front faces, no depth
    // test or write, no stencil test, no depth bias.
    const double viewport[6] = {0.0, 0.0, static_cast<double>(m_pass.width), static_cast<double>(m_pass.height),
                                0.0, 1.0};
    SetViewport(viewport);
    SetScissor(0, 0, m_pass.width, m_pass.height);
    vkCmdSetCullMode(m_commands, VK_CULL_MODE_NONE);
    vkCmdSetFrontFace(m_commands, VK_FRONT_FACE_CLOCKWISE);
    vkCmdSetDepthBiasEnable(m_commands, VK_FALSE);
    vkCmdSetDepthBias(m_commands, 0.0f, 0.0f, 0.0f);
    vkCmdSetStencilReference(m_commands, VK_STENCIL_FACE_FRONT_AND_BACK, 0);
    // Depth and stencil are left to the first draw: with no state object set, ApplyDepthStencil
    // uses a default descriptor.
    m_depthStencilDirty = true;
}

void PassRecorder::SetViewport(const double* v)
{
    // Vulkan takes only a viewport of positive width inside the device's bounds (the encoder
    // has refused any value that is not a number). One of no size draws nothing, as in Metal.
    const VkPhysicalDeviceLimits& limits = m_context.GetProperties().limits;
    const double low = limits.viewportBoundsRange[0];
    const double high = limits.viewportBoundsRange[1];
    // The origin is clamped first, and the size is then cut to what is left before the bound. With
    // a largest width of 16384 and ample bounds, a width of 20000 becomes 16384.
    const double x = std::clamp(v[0], low, high);
    const double y = std::clamp(v[1], low, high);
    const double width = std::min({v[2], static_cast<double>(limits.maxViewportDimensions[0]), high - x});
    const double tallest = limits.maxViewportDimensions[1];
    // Height may be negative, which turns the picture over, so its sign picks the limit: the upper
    // bound for a positive height, the lower bound for a negative one.
    const double height =
        v[3] >= 0.0 ? std::min({v[3], tallest, high - y}) : std::max({v[3], -tallest, low - y});
    // Vulkan keeps the previous viewport in this case, so the flag is what stops draws from
    // landing there; Prepare tests it. A negative width counts as empty, a negative height does
    // not.
    m_viewportEmpty = !(width > 0.0) || !(height != 0.0);
    if (m_viewportEmpty)
        return;
    // Metal's clip space has y up and its viewport's origin at the top: a viewport of negative
    // height gives the same picture.
    VkViewport viewport;
    viewport.x = static_cast<float>(x);
    // For a 640 x 480 target with the default viewport, y becomes 480 and height -480. A caller's
    // own flip, y 480 with height -480, gives y 0 and height 480.
    viewport.y = static_cast<float>(y + height);
    viewport.width = static_cast<float>(width);
    viewport.height = static_cast<float>(-height);
    // Without an extension for unrestricted ranges, Vulkan accepts depth bounds only from 0 to 1.
    viewport.minDepth = static_cast<float>(std::clamp(v[4], 0.0, 1.0));
    viewport.maxDepth = static_cast<float>(std::clamp(v[5], 0.0, 1.0));
    vkCmdSetViewport(m_commands, 0, 1, &viewport);
}

// Cuts the rectangle to the pass. On a target 640 wide, x 600 with width 100 gives 40 columns, and
// x 700 gives left 640 with width 0, which draws nothing. The casts drop fractions.
void PassRecorder::SetScissor(double x, double y, double width, double height)
{
    // Within the pass before the casts: a value beyond the target type is undefined, and Vulkan
    // wants the rectangle's end inside 32 signed bits.
    const double right = static_cast<double>(m_pass.width);
    const double bottom = static_cast<double>(m_pass.height);
    const double left = std::clamp(x, 0.0, right);
    const double top = std::clamp(y, 0.0, bottom);
    const VkRect2D rect{{static_cast<int32_t>(left), static_cast<int32_t>(top)},
                        {static_cast<uint32_t>(std::clamp(width, 0.0, right - left)),
                         static_cast<uint32_t>(std::clamp(height, 0.0, bottom - top))}};
    vkCmdSetScissor(m_commands, 0, 1, &rect);
}

// Handles one recorded command. The meaning of a, b, c, d, numbers and offset changes with the
// kind, so a case must read them just as the encoder wrote them for that kind.
void PassRecorder::Apply(const MetalCommand& c)
{
    switch (c.kind)
    {
    case MetalCommandKind::SetRenderPipelineState:
        // The bind waits for the next draw, since the variant also depends on topology and fill
        // mode. Descriptors are marked stale because the new pipeline may read slots that the old
        // one did not.
        m_pipeline = static_cast<const MTLRenderPipelineState*>(c.object);
        m_descriptorsDirty = true;
        break;
    case MetalCommandKind::SetDepthStencilState:
        m_depthStencil = static_cast<const MTLDepthStencilState*>(c.object);
        m_depthStencilDirty = true;
        break;
    case MetalCommandKind::SetStencilReferenceValue:
        vkCmdSetStencilReference(m_commands, VK_STENCIL_FACE_FRONT_AND_BACK, c.a);
        break;
    case MetalCommandKind::SetViewport:
        SetViewport(c.numbers);
        break;
    case MetalCommandKind::SetScissorRect:
        SetScissor(c.numbers[0], c.numbers[1], c.numbers[2], c.numbers[3]);
        break;
    case MetalCommandKind::SetCullMode:
        // Any mode other than front or back turns culling off.
        vkCmdSetCullMode(m_commands, c.a == MTLCullModeFront  ? VK_CULL_MODE_FRONT_BIT
                                     : c.a == MTLCullModeBack ? VK_CULL_MODE_BACK_BIT
                                                              : VK_CULL_MODE_NONE);
        break;
    case MetalCommandKind::SetFrontFacingWinding:
        // Winding maps by name because the viewport of negative height gives Metal's picture, so a
        // triangle that looks clockwise there looks clockwise here too.
        vkCmdSetFrontFace(m_commands,
                          c.a == MTLWindingCounterClockwise ? VK_FRONT_FACE_COUNTER_CLOCKWISE : VK_FRONT_FACE_CLOCKWISE);
        break;
    case MetalCommandKind::SetTriangleFillMode:
        // Fill mode is part of the pipeline variant and not dynamic state here, so it takes effect
        // when Prepare next looks up the variant.
        m_lineFill = c.a == MTLTriangleFillModeLines;
        break;
    case MetalCommandKind::SetDepthBias:
    {
        // The clamp only limits a bias, so with both constant and slope at zero there is nothing
        // to enable.
        const bool on = c.numbers[0] != 0.0 || c.numbers[1] != 0.0;
        // Vulkan requires a clamp of zero when the depthBiasClamp feature is not enabled, so the
        // requested clamp is dropped there.
        const float clamp = m_context.GetEnabledFeatures().depthBiasClamp ? static_cast<float>(c.numbers[2]) : 0.0f;
        vkCmdSetDepthBiasEnable(m_commands, on ? VK_TRUE : VK_FALSE);
        // The numbers arrive as constant, slope, clamp, while Vulkan takes constant, clamp, slope.
        vkCmdSetDepthBias(m_commands, static_cast<float>(c.numbers[0]), clamp, static_cast<float>(c.numbers[1]));
        break;
    }
    case MetalCommandKind::SetVertexBuffer:
        // Stored even while no pipeline is set: setting one marks the descriptors stale, so a
        // buffer given first still reaches a uniform block. Vertex data needs no mark, because
        // BindVertexBuffers compares slots at every draw.
        m_vertex[c.a] = BufferSlot{static_cast<const MTLBuffer*>(c.object), c.offset};
        // Only a slot the pipeline reads as a uniform block needs its descriptors sent again.
        if (m_pipeline != nullptr && (m_pipeline->GetBindings().uniforms & (1u << c.a)) != 0)
            m_descriptorsDirty = true;
        break;
    case MetalCommandKind::SetFragmentBuffer:
        m_fragment[c.a] = BufferSlot{static_cast<const MTLBuffer*>(c.object), c.offset};
        m_descriptorsDirty = true;
        break;
    case MetalCommandKind::SetFragmentTexture:
        m_textures[c.a] = static_cast<const MTLTexture*>(c.object);
        m_descriptorsDirty = true;
        break;
    case MetalCommandKind::SetFragmentSamplerState:
        m_samplers[c.a] = static_cast<const MTLSamplerState*>(c.object);
        m_descriptorsDirty = true;
        break;
    case MetalCommandKind::DrawPrimitives:
        // Here b is the first vertex, c the vertex count and d the instance count; the first
        // instance is 0.
        if (Prepare(static_cast<MTLPrimitiveType>(c.a), false))
            vkCmdDraw(m_commands, c.c, c.d, c.b, 0);
        break;
    case MetalCommandKind::DrawIndexedPrimitives:
    {
        if (!Prepare(static_cast<MTLPrimitiveType>(c.a), true))
            break;
        const BufferSlot index{static_cast<const MTLBuffer*>(c.object), c.offset};
        // Draws that share buffer, offset and index type reuse the binding. The type must be
        // compared too, as the same bytes can be read as 16-bit or 32-bit indices.
        if (index != m_index || m_indexType != static_cast<int>(c.c))
        {
            m_index = index;
            m_indexType = static_cast<int>(c.c);
            vkCmdBindIndexBuffer(m_commands, static_cast<VulkanBuffer*>(index.buffer->GetImpl())->GetHandle(), c.offset,
                                 c.c == MTLIndexTypeUInt16 ? VK_INDEX_TYPE_UINT16 : VK_INDEX_TYPE_UINT32);
        }
        // Here b is the index count and d the instance count. The first index stays 0 because the
        // byte offset is already part of the binding.
        vkCmdDrawIndexed(m_commands, c.b, c.d, 0, 0, 0);
        break;
    }
    }
}

// Needs a pipeline state set earlier in the pass, since the steps below read its bindings. The
// variant is settled first so that a failed lookup sends nothing for a draw that will not happen.
bool PassRecorder::Prepare(MTLPrimitiveType type, bool indexed)
{
    if (m_viewportEmpty)
        return false;
    const VulkanTopologyClass topologyClass = type == MTLPrimitiveTypePoint ? VulkanTopologyClass::Points
                                              : type <= MTLPrimitiveTypeLineStrip ? VulkanTopologyClass::Lines
                                                                                  : VulkanTopologyClass::Triangles;
    if (m_pipeline != m_variantOf || topologyClass != m_variantTopology || m_lineFill != m_variantLineFill)
    {
        const VkPipeline handle = static_cast<VulkanPipeline*>(m_pipeline->GetImpl())->Get(topologyClass, m_lineFill);
        // The cached variant is left as it was, so it still describes the bound pipeline: a later
        // draw with the failed variant asks again, and a return to the old one needs no bind.
        if (handle == VK_NULL_HANDLE)
            return false;
        m_variantOf = m_pipeline;
        m_variantTopology = topologyClass;
        m_variantLineFill = m_lineFill;
        if (handle != m_boundPipeline)
        {
            m_boundPipeline = handle;
            vkCmdBindPipeline(m_commands, VK_PIPELINE_BIND_POINT_GRAPHICS, handle);
        }
    }
    if (m_topology != static_cast<int>(type))
    {
        m_topology = static_cast<int>(type);
        vkCmdSetPrimitiveTopology(m_commands, ToVulkanTopology(type));
    }
    // Metal restarts strips at the all-ones index; lists have no restart.
    const int restart = indexed && (type == MTLPrimitiveTypeLineStrip || type == MTLPrimitiveTypeTriangleStrip) ? 1 : 0;
    if (m_restart != restart)
    {
        m_restart = restart;
        vkCmdSetPrimitiveRestartEnable(m_commands, restart != 0 ? VK_TRUE : VK_FALSE);
    }
    BindVertexBuffers();
    if (m_descriptorsDirty)
        PushDescriptors();
    if (m_depthStencilDirty)
        ApplyDepthStencil();
    return true;
}

void PassRecorder::BindVertexBuffers()
{
    const uint32_t used = m_pipeline->GetBindings().vertexBuffers;
    for (uint32_t b = 0; b < MTLVertexDescriptor::kMaxBuffers; ++b)
    {
        // Skips slots the pipeline does not read, and those whose buffer and offset Vulkan already
        // has. Bindings survive a pipeline change, so a slot stays valid when another pipeline
        // uses it.
        if ((used & (1u << b)) == 0 || (m_vertexBound[b] && !(m_vertex[b] != m_boundVertex[b])))
            continue;
        VkBuffer handle = m_context.GetEmptyBuffer();
        VkDeviceSize offset = 0;
        if (m_vertex[b].buffer != nullptr)
        {
            handle = static_cast<VulkanBuffer*>(m_vertex[b].buffer->GetImpl())->GetHandle();
            offset = m_vertex[b].offset;
        }
        else
            WarnOnce(&m_warnedMissing, "a draw reads a buffer or texture slot that holds nothing; it reads zeros");
        vkCmdBindVertexBuffers(m_commands, b, 1, &handle, &offset);
        m_boundVertex[b] = m_vertex[b];
        m_vertexBound[b] = true;
    }
}

// Writes every binding the current pipeline reads, not just the changed ones, so one dirty flag is
// enough. The writes point into the local arrays, which must therefore last until the push at the
// end.
void PassRecorder::PushDescriptors()
{
    m_descriptorsDirty = false;
    const MetalPipelineBindings& bindings = m_pipeline->GetBindings();
    VkWriteDescriptorSet writes[kMetalBindingCount];
    VkDescriptorBufferInfo buffers[kMetalBindingCount];
    VkDescriptorImageInfo images[kMetalBindingCount];
    uint32_t count = 0;
    const VkDeviceSize alignment = m_context.GetProperties().limits.minUniformBufferOffsetAlignment;
    const VkDeviceSize maxRange = m_context.GetProperties().limits.maxUniformBufferRange;
    for (uint32_t binding = 0; binding < kMetalBindingCount; ++binding)
    {
        const bool uniform = (bindings.uniforms & (1u << binding)) != 0;
        const bool texture = (bindings.textures & (1u << binding)) != 0;
        if (!uniform && !texture)
            continue;
        VkWriteDescriptorSet& write = writes[count];
        write = VulkanStruct<VkWriteDescriptorSet>(VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET);
        write.dstBinding = binding;
        write.descriptorCount = 1;
        if (uniform)
        {
            // Uniform bindings below kMetalFragmentUniformBinding are vertex slots under their own
            // number; the others are fragment slots counted from that constant.
            const BufferSlot slot =
                binding < kMetalFragmentUniformBinding ? m_vertex[binding] : m_fragment[binding - kMetalFragmentUniformBinding];
            VkDescriptorBufferInfo& info = buffers[count];
            info = VkDescriptorBufferInfo{m_context.GetEmptyBuffer(), 0, 65536};
            if (slot.buffer != nullptr)
            {
                info.buffer = static_cast<VulkanBuffer*>(slot.buffer->GetImpl())->GetHandle();
                info.offset = slot.offset;
                // Covers the rest of the buffer after the offset, cut to the longest range the
                // device can bind.
                info.range = std::min<VkDeviceSize>(slot.buffer->length() - slot.offset, maxRange);
                // An offset the device cannot bind reads a copy of the block at one it can.
                if (slot.offset % alignment != 0)
                {
                    const VkDeviceSize declared = bindings.uniformSizes[binding];
                    // A declared size of 0 means that none is known, so the whole range is copied.
                    // Otherwise the copy stops at the block's size, or at the buffer's end if that
                    // comes sooner.
                    const VkDeviceSize size = declared != 0 ? std::min(declared, info.range) : info.range;
                    const uint8_t* source =
                        static_cast<const uint8_t*>(slot.buffer->contents()) + slot.offset;
                    // The bytes are read while the pass is recorded, so later changes to the
                    // buffer do not reach a copied block. On success info describes the copy in
                    // place of the slot.
                    if (size == 0 || !m_staging.Copy(source, size, &info))
                    {
                        WarnOnce(&m_warnedStaging, "a uniform block could not be copied to an offset the "
                                                   "device binds; the draw reads zeros");
                        // By now info names the slot's own buffer at the offset the device cannot
                        // bind, so it has to be put back to the placeholder.
                        info = VkDescriptorBufferInfo{m_context.GetEmptyBuffer(), 0, 65536};
                    }
                }
            }
            else
                WarnOnce(&m_warnedMissing, "a draw reads a buffer or texture slot that holds nothing; it reads zeros");
            write.descriptorType = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
            write.pBufferInfo = &info;
        }
        else
        {
            const uint32_t slot = binding - kMetalFragmentTextureBinding;
            VkDescriptorImageInfo& info = images[count];
            info.imageLayout = VK_IMAGE_LAYOUT_GENERAL;
            // View and sampler start as placeholders and are replaced independently, so a texture
            // bound without a sampler still makes a complete descriptor.
            info.imageView = m_context.GetEmptyTextureView();
            info.sampler = m_context.GetDefaultSampler();
            if (m_textures[slot] != nullptr)
                info.imageView = static_cast<VulkanTexture*>(m_textures[slot]->GetImpl())->GetSampledView();
            else
                WarnOnce(&m_warnedMissing, "a draw reads a buffer or texture slot that holds nothing; it reads zeros");
            if (m_samplers[slot] != nullptr)
                info.sampler = static_cast<VulkanSampler*>(m_samplers[slot]->GetImpl())->GetHandle();
            write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
            write.pImageInfo = &info;
        }
        ++count;
    }
    // A push with no writes is not valid in Vulkan, and a pipeline that reads no slots needs none.
    if (count != 0)
        m_context.PushDescriptorSet()(m_commands, VK_PIPELINE_BIND_POINT_GRAPHICS, m_context.GetPipelineLayout(), 0,
                                      count, writes);
}

// Sends the whole state whenever it is stale. Without a state object the default descriptor stands
// in.
void PassRecorder::ApplyDepthStencil()
{
    m_depthStencilDirty = false;
    MTLDepthStencilDescriptor d;
    if (m_depthStencil != nullptr)
        d = m_depthStencil->GetDescriptor();
    // A depth test that always passes and writes nothing is no test.
    const bool depthTest = d.depthCompareFunction != MTLCompareFunctionAlways || d.depthWriteEnabled;
    vkCmdSetDepthTestEnable(m_commands, depthTest ? VK_TRUE : VK_FALSE);
    vkCmdSetDepthWriteEnable(m_commands, d.depthWriteEnabled ? VK_TRUE : VK_FALSE);
    // Metal and Vulkan number the compare functions alike, from never as 0 to always as 7, so a
    // cast is enough here and for the stencil below.
    vkCmdSetDepthCompareOp(m_commands, static_cast<VkCompareOp>(d.depthCompareFunction));
    // A face that always passes and keeps the value in every outcome can neither reject a fragment
    // nor change the stencil.
    auto active = [](const MTLStencilDescriptor& s)
    {
        return s.stencilCompareFunction != MTLCompareFunctionAlways || s.stencilFailureOperation != MTLStencilOperationKeep ||
               s.depthFailureOperation != MTLStencilOperationKeep || s.depthStencilPassOperation != MTLStencilOperationKeep;
    };
    // One switch serves both faces, so either active face turns the test on. A pass without a
    // stencil texture leaves it off whatever the state says.
    const bool stencil = m_pass.descriptor.stencilAttachment.texture && (active(d.frontFaceStencil) || active(d.backFaceStencil));
    vkCmdSetStencilTestEnable(m_commands, stencil ? VK_TRUE : VK_FALSE);
    const MTLStencilDescriptor* faces[2] = {&d.frontFaceStencil, &d.backFaceStencil};
    const VkStencilFaceFlags flags[2] = {VK_STENCIL_FACE_FRONT_BIT, VK_STENCIL_FACE_BACK_BIT};
    for (int i = 0; i < 2; ++i)
    {
        const MTLStencilDescriptor& s = *faces[i];
        // Vulkan's argument order is stencil failure, pass, depth failure: the pass operation
        // comes before the depth failure one.
        vkCmdSetStencilOp(m_commands, flags[i], StencilOp(s.stencilFailureOperation), StencilOp(s.depthStencilPassOperation),
                          StencilOp(s.depthFailureOperation), static_cast<VkCompareOp>(s.stencilCompareFunction));
        vkCmdSetStencilCompareMask(m_commands, flags[i], s.readMask);
        vkCmdSetStencilWriteMask(m_commands, flags[i], s.writeMask);
    }
}
} // namespace

// Returns null if any Vulkan object cannot be made. The executor is owned from the start, so an
// early return runs its destructor, which releases whatever was created before the failure.
std::unique_ptr<VulkanExecutor> VulkanExecutor::Make(std::shared_ptr<VulkanContext> context)
{
    std::unique_ptr<VulkanExecutor> executor(new VulkanExecutor(std::move(context)));
    const VkDevice device = executor->m_context->GetDevice();
    VkCommandPoolCreateInfo pool = VulkanStruct<VkCommandPoolCreateInfo>(VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO);
    // The pool has no flag for resetting single command buffers, so Run resets the pool as a whole
    // before it records again.
    pool.flags = VK_COMMAND_POOL_CREATE_TRANSIENT_BIT;
    pool.queueFamilyIndex = executor->m_context->GetQueueFamily();
    if (vkCreateCommandPool(device, &pool, nullptr, &executor->m_pool) != VK_SUCCESS)
        return nullptr;
    VkCommandBufferAllocateInfo allocate = VulkanStruct<VkCommandBufferAllocateInfo>(VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO);
    allocate.commandPool = executor->m_pool;
    allocate.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
    allocate.commandBufferCount = 1;
    // Created unsignalled, as a submission requires; Run puts it back in that state after each
    // wait.
    VkFenceCreateInfo fence = VulkanStruct<VkFenceCreateInfo>(VK_STRUCTURE_TYPE_FENCE_CREATE_INFO);
    if (vkAllocateCommandBuffers(device, &allocate, &executor->m_commands) != VK_SUCCESS ||
        vkCreateFence(device, &fence, nullptr, &executor->m_fence) != VK_SUCCESS)
        return nullptr;
    return executor;
}

VulkanExecutor::~VulkanExecutor()
{
    const VkDevice device = m_context->GetDevice();
    if (m_fence != VK_NULL_HANDLE)
        vkDestroyFence(device, m_fence, nullptr);
    // Destroying the pool also frees the command buffer allocated from it.
    if (m_pool != VK_NULL_HANDLE)
        vkDestroyCommandPool(device, m_pool, nullptr);
}

void VulkanExecutor::RecordPass(const MetalRenderPass& pass)
{
    PassRecorder recorder(*m_context, m_staging, m_commands, pass);
    recorder.Begin();
    for (const MetalCommand& command : pass.commands)
        recorder.Apply(command);
    recorder.End();
}

// Returns once the queue has finished the work, or false if recording, submission or the wait
// failed. A buffer without passes succeeds without touching the device.
bool VulkanExecutor::Run(const MTLCommandBuffer& buffer)
{
    if (buffer.GetPasses().empty())
        return true;
    const VkDevice device = m_context->GetDevice();
    // Puts the command buffer back in its initial state. It must not be pending on the queue,
    // which the wait at the end of the previous run ensures.
    vkResetCommandPool(device, m_pool, 0);
    // The last run waited for its fence: its copies are free again.
    m_staging.Reset();
    VkCommandBufferBeginInfo begin = VulkanStruct<VkCommandBufferBeginInfo>(VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO);
    begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
    vkBeginCommandBuffer(m_commands, &begin);
    for (const MetalRenderPass& pass : buffer.GetPasses())
        RecordPass(pass);
    // What the passes wrote is visible to the read backs and uploads that follow.
    VulkanContext::FullBarrier(m_commands);
    // Errors met while recording surface at vkEndCommandBuffer. A failed submission must return
    // before the wait, since nothing would signal the fence and the wait has no practical timeout.
    if (vkEndCommandBuffer(m_commands) != VK_SUCCESS || m_context->Submit(m_commands, m_fence) != VK_SUCCESS)
        return false;
    const VkResult waited = vkWaitForFences(device, 1, &m_fence, VK_TRUE, UINT64_MAX);
    vkResetFences(device, 1, &m_fence);
    return waited == VK_SUCCESS;
}
} // namespace host
