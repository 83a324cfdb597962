// One frame of 1,500 textured quads at 2532 x 1170 through the host Metal layer, against the
// same quads drawn with Vulkan directly (one pipeline, one vertex buffer, the same device kind),
// in the same run. Each quad is its own draw, the case where the layer's per-call work shows
// most. The counters give both frame rates and the layer's time over the direct time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "metal/MTLBuffer.h"
#include "metal/MTLCommandBuffer.h"
#include "metal/MTLCommandQueue.h"
#include "metal/MTLDevice.h"
#include "metal/MTLLibrary.h"
#include "metal/MTLRenderCommandEncoder.h"
#include "metal/MTLRenderPipelineState.h"
#include "metal/MTLSamplerState.h"
#include "metal/MTLTexture.h"
#include "metal/vulkan/VulkanContext.h"
#include "metal/vulkan/VulkanPipeline.h"
#include "metal/vulkan/VulkanResources.h"

namespace
{
constexpr uint32_t kWidth = 2532;
constexpr uint32_t kHeight = 1170;
constexpr uint32_t kQuads = 1500;
constexpr uint32_t kQuadPixels = 64;

// Position, colour and texture coordinates as ten tightly packed floats, 40 bytes. Pipeline
// repeats the offsets 0, 16 and 32 by hand, so a change to the order or size of the members has to
// be made there too.
struct Vertex
{
    float x, y, z, w, r, g, b, a, u, v;
};

// Quads at random places, 64 pixels square, in clip space.
std::vector<Vertex> MakeQuads()
{
    // The fixed seed matters: each frame class calls this function for itself, and both must get
    // the same quads for the comparison to hold.
    std::mt19937 random(11);
    std::vector<Vertex> vertices;
    // Clip space is 2 units across, so 64 pixels come to 128 / 2532, about 0.051, in width and 128
    // / 1170, about 0.109, in height.
    const float w = 2.0f * kQuadPixels / kWidth, h = 2.0f * kQuadPixels / kHeight;
    for (uint32_t q = 0; q < kQuads; ++q)
    {
        // Scaling by 2 - w keeps the right edge on the target: x starts at -1 and stays below 1 -
        // w. The next line does the same for the height.
        const float x = -1.0f + (2.0f - w) * static_cast<float>(random() % 10000) / 10000.0f;
        const float y = -1.0f + (2.0f - h) * static_cast<float>(random() % 10000) / 10000.0f;
        // The corners go bottom left, top left, top right, bottom right, the order that
        // QuadIndices counts on. The texture's v is 1 at the bottom edge, and the alpha of 0.8
        // gives the blending something to do.
        vertices.push_back({x, y, 0, 1, 1, 1, 1, 0.8f, 0, 1});
        vertices.push_back({x, y + h, 0, 1, 1, 1, 1, 0.8f, 0, 0});
        vertices.push_back({x + w, y + h, 0, 1, 1, 1, 1, 0.8f, 1, 0});
        vertices.push_back({x + w, y, 0, 1, 1, 1, 1, 0.8f, 1, 1});
    }
    return vertices;
}

// Both frames build their pipeline from this one description, so shaders, vertex layout and
// blending cannot drift apart.
host::MTLRenderPipelineDescriptor Pipeline(host::MTLDevice& device)
{
    host::MTLRenderPipelineDescriptor d;
    d.label = "TexStandard";
    d.vertexFunction = device.newDefaultLibrary()->newFunctionWithName("XPrim_TexShaderV");
    d.fragmentFunction = device.newDefaultLibrary()->newFunctionWithName("XPrim_TexShaderF");
    // Each entry gives the format, the byte offset within Vertex and the buffer index. All three
    // attributes are read from buffer 0, which leaves index 1 free for the uniforms.
    d.vertexDescriptor.attributes[0] = {host::MTLVertexFormatFloat4, 0, 0};
    d.vertexDescriptor.attributes[1] = {host::MTLVertexFormatFloat4, 16, 0};
    d.vertexDescriptor.attributes[2] = {host::MTLVertexFormatFloat2, 32, 0};
    d.vertexDescriptor.layouts[0].stride = sizeof(Vertex);
    d.colorAttachments[0].pixelFormat = host::MTLPixelFormatBGRA8Unorm;
    // Ordinary alpha blending: a source alpha of 0.8 gives 0.8 of the new colour plus 0.2 of what
    // is already in the target.
    d.colorAttachments[0].blendingEnabled = true;
    d.colorAttachments[0].sourceRGBBlendFactor = host::MTLBlendFactorSourceAlpha;
    d.colorAttachments[0].destinationRGBBlendFactor = host::MTLBlendFactorOneMinusSourceAlpha;
    d.colorAttachments[0].sourceAlphaBlendFactor = host::MTLBlendFactorSourceAlpha;
    d.colorAttachments[0].destinationAlphaBlendFactor = host::MTLBlendFactorOneMinusSourceAlpha;
    return d;
}

std::vector<uint8_t> Texels()
{
    std::vector<uint8_t> texels(64 * 64 * 4);
    // The cast keeps the low byte, so i = 37 gives 259 and stores 3. The pattern repeats every 256
    // bytes, which is exactly one row of 64 texels, so all rows are alike.
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = static_cast<uint8_t>(i * 7);
    return texels;
}

std::vector<uint16_t> QuadIndices()
{
    // Two triangles that share the diagonal from corner 0 to corner 2. The indices count from the
    // quad's own first vertex, so one set of six serves every quad once the vertex buffer is bound
    // at that quad's offset.
    return {2, 1, 0, 3, 2, 0};
}

// The frame through the layer.
class LayerFrame
{
public:
    bool Prepare()
    {
        host::MTLDeviceOptions options;
        device = host::MTLCreateDevice(options);
        if (!device)
            return false;
        queue = device->newCommandQueue();
        host::MTLTextureDescriptor td =
            host::MTLTextureDescriptor::texture2DDescriptor(host::MTLPixelFormatBGRA8Unorm, kWidth, kHeight, false);
        // The target is only drawn into and never sampled.
        td.usage = host::MTLTextureUsageRenderTarget;
        target = device->newTextureWithDescriptor(td);
        texture = device->newTextureWithDescriptor(
            host::MTLTextureDescriptor::texture2DDescriptor(host::MTLPixelFormatRGBA8Unorm, 64, 64, false));
        const std::vector<uint8_t> texels = Texels();
        // 256 is the length of a row in bytes, 64 texels of 4 bytes.
        texture->replaceRegion(host::MTLRegionMake2D(0, 0, 64, 64), 0, texels.data(), 256);
        std::string error;
        pipeline = device->newRenderPipelineStateWithDescriptor(Pipeline(*device), &error);
        host::MTLSamplerDescriptor linear;
        linear.minFilter = linear.magFilter = host::MTLSamplerMinMagFilterLinear;
        sampler = device->newSamplerStateWithDescriptor(linear);
        const std::vector<Vertex> quads = MakeQuads();
        vertices = device->newBufferWithBytes(quads.data(), quads.size() * sizeof(Vertex), 0);
        // 44 floats make 176 bytes, the size DirectFrame uses for its uniform buffer. The first 16
        // form an identity matrix with ones at 0, 5, 10 and 15, as the vertices are in clip space
        // already.
        float block[44] = {};
        block[0] = block[5] = block[10] = block[15] = 1.0f;
        uniforms = device->newBufferWithBytes(block, sizeof(block), 0);
        const std::vector<uint16_t> indexData = QuadIndices();
        indices = device->newBufferWithBytes(indexData.data(), indexData.size() * 2, 0);
        // A null pipeline makes Prepare fail. The error text is not passed on.
        return pipeline != nullptr;
    }

    void Run()
    {
        auto buffer = queue->commandBuffer();
        host::MTLRenderPassDescriptor pass;
        pass.colorAttachments[0].texture = target;
        pass.colorAttachments[0].loadAction = host::MTLLoadActionClear;
        pass.colorAttachments[0].clearColor = host::MTLClearColor{0.1, 0.2, 0.3, 1};
        auto encoder = buffer->renderCommandEncoderWithDescriptor(pass);
        encoder->setRenderPipelineState(pipeline);
        // The uniforms, the texture and the sampler are set once for the pass; in the loop only
        // the vertex buffer's offset changes.
        encoder->setVertexBuffer(uniforms, 0, 1);
        encoder->setFragmentTexture(texture, 0);
        encoder->setFragmentSamplerState(sampler, 0);
        for (uint32_t q = 0; q < kQuads; ++q)
        {
            // A quad takes 4 * 40 = 160 bytes, so quad 3 starts at byte 480. Binding again for
            // each draw is deliberate load: it is the per-call work that the benchmark compares.
            encoder->setVertexBuffer(vertices, q * 4 * sizeof(Vertex), 0);
            encoder->drawIndexedPrimitives(host::MTLPrimitiveTypeTriangle, 6, host::MTLIndexTypeUInt16, indices, 0);
        }
        encoder->endEncoding();
        buffer->commit();
        // Waiting here puts the GPU's work inside the measured time and leaves nothing in flight
        // when the direct frame starts. DirectFrame::Run ends with a wait as well.
        buffer->waitUntilCompleted();
    }

    // Declared first and so destroyed last, after the objects that were made from it.
    std::shared_ptr<host::MTLDevice> device;
    std::shared_ptr<host::MTLCommandQueue> queue;
    std::shared_ptr<host::MTLTexture> target, texture;
    std::shared_ptr<host::MTLRenderPipelineState> pipeline;
    std::shared_ptr<host::MTLSamplerState> sampler;
    std::shared_ptr<host::MTLBuffer> vertices, uniforms, indices;
};

// The same frame recorded with Vulkan calls; resources are made with the layer's Vulkan
// classes, outside the timed frame.
class DirectFrame
{
public:
    // The layer's device is needed only for Pipeline, which takes the shader functions from its
    // library. Everything else is made in a context of this class's own.
    bool Prepare(host::MTLDevice& layerDevice)
    {
        std::string error;
        context = host::VulkanContext::Create(false, &error);
        if (!context)
            return false;
        host::MTLTextureDescriptor td =
            host::MTLTextureDescriptor::texture2DDescriptor(host::MTLPixelFormatBGRA8Unorm, kWidth, kHeight, false);
        td.usage = host::MTLTextureUsageRenderTarget;
        target = host::VulkanTexture::Make(context, td, &error);
        texture = host::VulkanTexture::Make(
            context, host::MTLTextureDescriptor::texture2DDescriptor(host::MTLPixelFormatRGBA8Unorm, 64, 64, false), &error);
        const std::vector<uint8_t> texels = Texels();
        texture->Replace(host::MTLRegionMake2D(0, 0, 64, 64), 0, texels.data(), 256);
        host::MTLSamplerDescriptor linear;
        linear.minFilter = linear.magFilter = host::MTLSamplerMinMagFilterLinear;
        sampler = host::VulkanSampler::Make(context, linear, &error);
        pipeline = host::VulkanPipeline::Make(context, Pipeline(layerDevice), &error);
        const std::vector<Vertex> quads = MakeQuads();
        vertices = host::VulkanBuffer::Make(context, quads.size() * sizeof(Vertex));
        // Contents gives memory that the processor can write to, so the vertices are copied in
        // directly with no upload commands.
        std::memcpy(vertices->Contents(), quads.data(), quads.size() * sizeof(Vertex));
        uniforms = host::VulkanBuffer::Make(context, 176);
        float* block = static_cast<float*>(uniforms->Contents());
        block[0] = block[5] = block[10] = block[15] = 1.0f;
        const std::vector<uint16_t> indexData = QuadIndices();
        indices = host::VulkanBuffer::Make(context, indexData.size() * 2);
        std::memcpy(indices->Contents(), indexData.data(), indexData.size() * 2);
        // The pool is made without the flag that lets single command buffers be reset, so Run
        // resets the pool as a whole.
        VkCommandPoolCreateInfo poolInfo = host::VulkanStruct<VkCommandPoolCreateInfo>(VK_STRUCTURE_TYPE_COMMAND_POOL_CREATE_INFO);
        poolInfo.queueFamilyIndex = context->GetQueueFamily();
        vkCreateCommandPool(context->GetDevice(), &poolInfo, nullptr, &pool);
        VkCommandBufferAllocateInfo allocate =
            host::VulkanStruct<VkCommandBufferAllocateInfo>(VK_STRUCTURE_TYPE_COMMAND_BUFFER_ALLOCATE_INFO);
        allocate.commandPool = pool;
        allocate.level = VK_COMMAND_BUFFER_LEVEL_PRIMARY;
        allocate.commandBufferCount = 1;
        vkAllocateCommandBuffers(context->GetDevice(), &allocate, &commands);
        // Created unsignalled, as the first submit requires.
        VkFenceCreateInfo fenceInfo = host::VulkanStruct<VkFenceCreateInfo>(VK_STRUCTURE_TYPE_FENCE_CREATE_INFO);
        vkCreateFence(context->GetDevice(), &fenceInfo, nullptr, &fence);
        return target && texture && sampler && pipeline;
    }

    ~DirectFrame()
    {
        // Without a context, Prepare either did not run or failed at its first step, and there is
        // nothing to destroy.
        if (!context)
            return;
        vkDestroyFence(context->GetDevice(), fence, nullptr);
        // Destroying the pool also frees the command buffer that came from it. This body runs
        // before the members are destroyed, so the context still exists here.
        vkDestroyCommandPool(context->GetDevice(), pool, nullptr);
    }

    void Run()
    {
        const VkDevice device = context->GetDevice();
        // Allowed only once the GPU has finished with the command buffer, which the fence wait at
        // the end of the previous Run ensures.
        vkResetCommandPool(device, pool, 0);
        VkCommandBufferBeginInfo begin = host::VulkanStruct<VkCommandBufferBeginInfo>(VK_STRUCTURE_TYPE_COMMAND_BUFFER_BEGIN_INFO);
        // The commands are recorded anew for every frame, just as the layer has to encode its own,
        // so each recording is submitted once.
        begin.flags = VK_COMMAND_BUFFER_USAGE_ONE_TIME_SUBMIT_BIT;
        vkBeginCommandBuffer(commands, &begin);
        host::VulkanContext::FullBarrier(commands);
        VkRenderingAttachmentInfo colour =
            host::VulkanStruct<VkRenderingAttachmentInfo>(VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO);
        colour.imageView = target->GetAttachmentView(0);
        // The target stays in the general layout, and the texture is bound in the same layout
        // below, so no layout changes are recorded in the frame.
        colour.imageLayout = VK_IMAGE_LAYOUT_GENERAL;
        colour.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
        colour.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
        // The same clear colour as in LayerFrame.
        colour.clearValue.color = VkClearColorValue{{0.1f, 0.2f, 0.3f, 1.0f}};
        VkRenderingInfo rendering = host::VulkanStruct<VkRenderingInfo>(VK_STRUCTURE_TYPE_RENDERING_INFO);
        rendering.renderArea = VkRect2D{{0, 0}, {kWidth, kHeight}};
        rendering.layerCount = 1;
        rendering.colorAttachmentCount = 1;
        rendering.pColorAttachments = &colour;
        vkCmdBeginRendering(commands, &rendering);
        // The negative height turns the picture over, because Vulkan's clip space has y pointing
        // down and Metal's has it pointing up. With the origin at 1170, clip y = 1 lands on row 0
        // and y = -1 on row 1170.
        const VkViewport viewport{0, static_cast<float>(kHeight), static_cast<float>(kWidth), -static_cast<float>(kHeight), 0, 1};
        vkCmdSetViewport(commands, 0, 1, &viewport);
        const VkRect2D scissor{{0, 0}, {kWidth, kHeight}};
        vkCmdSetScissor(commands, 0, 1, &scissor);
        // State that a pipeline leaves dynamic has no value until the command buffer sets it, so
        // all of it is recorded before the first draw, including settings for tests that are
        // switched off.
        vkCmdSetCullMode(commands, VK_CULL_MODE_NONE);
        vkCmdSetFrontFace(commands, VK_FRONT_FACE_CLOCKWISE);
        vkCmdSetPrimitiveTopology(commands, VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST);
        vkCmdSetPrimitiveRestartEnable(commands, VK_FALSE);
        vkCmdSetDepthTestEnable(commands, VK_FALSE);
        vkCmdSetDepthWriteEnable(commands, VK_FALSE);
        vkCmdSetDepthCompareOp(commands, VK_COMPARE_OP_ALWAYS);
        vkCmdSetStencilTestEnable(commands, VK_FALSE);
        vkCmdSetStencilOp(commands, VK_STENCIL_FACE_FRONT_AND_BACK, VK_STENCIL_OP_KEEP, VK_STENCIL_OP_KEEP,
                          VK_STENCIL_OP_KEEP, VK_COMPARE_OP_ALWAYS);
        vkCmdSetStencilCompareMask(commands, VK_STENCIL_FACE_FRONT_AND_BACK, 0xFF);
        vkCmdSetStencilWriteMask(commands, VK_STENCIL_FACE_FRONT_AND_BACK, 0xFF);
        vkCmdSetStencilReference(commands, VK_STENCIL_FACE_FRONT_AND_BACK, 0);
        vkCmdSetDepthBiasEnable(commands, VK_FALSE);
        vkCmdSetDepthBias(commands, 0, 0, 0);
        vkCmdBindPipeline(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline->Get(host::VulkanTopologyClass::Triangles, false));
        VkDescriptorBufferInfo uniformInfo{uniforms->GetHandle(), 0, 176};
        VkDescriptorImageInfo imageInfo{sampler->GetHandle(), texture->GetSampledView(), VK_IMAGE_LAYOUT_GENERAL};
        // The two writes match what LayerFrame binds: the uniforms at 1, and the texture and its
        // sampler as one combined descriptor at 16.
        VkWriteDescriptorSet writes[2] = {host::VulkanStruct<VkWriteDescriptorSet>(VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET),
                                          host::VulkanStruct<VkWriteDescriptorSet>(VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET)};
        writes[0].dstBinding = 1;
        writes[0].descriptorCount = 1;
        writes[0].descriptorType = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
        writes[0].pBufferInfo = &uniformInfo;
        writes[1].dstBinding = 16;
        writes[1].descriptorCount = 1;
        writes[1].descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        writes[1].pImageInfo = &imageInfo;
        // Push descriptors go straight into the command buffer, so no descriptor pool or set has
        // to be kept. The function is fetched through the context, and dstSet in the writes is
        // ignored for this call.
        context->PushDescriptorSet()(commands, VK_PIPELINE_BIND_POINT_GRAPHICS, context->GetPipelineLayout(), 0, 2, writes);
        vkCmdBindIndexBuffer(commands, indices->GetHandle(), 0, VK_INDEX_TYPE_UINT16);
        const VkBuffer vertexBuffer = vertices->GetHandle();
        for (uint32_t q = 0; q < kQuads; ++q)
        {
            // The same 160-byte step as in LayerFrame::Run, so both frames make one bind and one
            // draw for each quad.
            const VkDeviceSize offset = q * 4 * sizeof(Vertex);
            vkCmdBindVertexBuffers(commands, 0, 1, &vertexBuffer, &offset);
            vkCmdDrawIndexed(commands, 6, 1, 0, 0, 0);
        }
        vkCmdEndRendering(commands);
        // Recorded after the rendering has ended, so it lies outside the pass.
        host::VulkanContext::FullBarrier(commands);
        vkEndCommandBuffer(commands);
        context->Submit(commands, fence);
        vkWaitForFences(device, 1, &fence, VK_TRUE, UINT64_MAX);
        // The fence must be unsignalled again before the next Run submits with it.
        vkResetFences(device, 1, &fence);
    }

    // Declared before the resources, so it is released after them, since members are destroyed in
    // reverse order.
    std::shared_ptr<host::VulkanContext> context;
    std::unique_ptr<host::VulkanTexture> target, texture;
    std::unique_ptr<host::VulkanSampler> sampler;
    std::unique_ptr<host::VulkanPipeline> pipeline;
    std::unique_ptr<host::VulkanBuffer> vertices, uniforms, indices;
    VkCommandPool pool = VK_NULL_HANDLE;
    VkCommandBuffer commands = VK_NULL_HANDLE;
    VkFence fence = VK_NULL_HANDLE;
};

void BM_FrameOf1500TexturedQuads(benchmark::State& state)
{
    LayerFrame layer;
    DirectFrame direct;
    // The order matters: layer.device may be dereferenced only after layer.Prepare has succeeded,
    // and the short circuit sees to that.
    if (!layer.Prepare() || !direct.Prepare(*layer.device))
    {
        state.SkipWithError("no Vulkan device");
        return;
    }
    // One untimed frame each, so that the cost of a first use stays out of the sums.
    layer.Run();
    direct.Run();
    double layerSeconds = 0.0, directSeconds = 0.0;
    for (auto _ : state)
    {
        // Alternating, so that both see the same machine.
        const auto start = std::chrono::steady_clock::now();
        // Both runs wait for the GPU before they return, so the middle time stamp divides the two
        // frames cleanly.
        layer.Run();
        const auto middle = std::chrono::steady_clock::now();
        direct.Run();
        const auto end = std::chrono::steady_clock::now();
        layerSeconds += std::chrono::duration<double>(middle - start).count();
        directSeconds += std::chrono::duration<double>(end - middle).count();
    }
    const double frames = static_cast<double>(state.iterations());
    // With 120 iterations and 0.3 seconds in the layer, this gives 2.5 ms, and layer_fps gives
    // 400.
    state.counters["layer_ms"] = 1000.0 * layerSeconds / frames;
    state.counters["direct_ms"] = 1000.0 * directSeconds / frames;
    state.counters["layer_fps"] = frames / layerSeconds;
    state.counters["direct_fps"] = frames / directSeconds;
    // Above 1 the layer is the slower one: 0.36 s against 0.30 s gives 1.2.
    state.counters["overhead_ratio"] = layerSeconds / directSeconds;
}
// The time the library itself reports covers both frames of an iteration, so the counters are what
// tells them apart. Wall-clock time is used because the thread spends part of each frame waiting
// for the GPU.
BENCHMARK(BM_FrameOf1500TexturedQuads)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
} // namespace
