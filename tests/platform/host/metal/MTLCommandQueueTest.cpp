#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "MetalTestSupport.h"

using namespace metaltest;

namespace
{
using Rgba = std::array<uint8_t, 4>;

// One draw of a full-target quad of colour into target, loading what is there.
void EncodeFill(host::MTLDevice& device, host::MTLCommandBuffer& buffer,
                const std::shared_ptr<host::MTLRenderPipelineState>& pipeline, const std::shared_ptr<host::MTLTexture>& target,
                std::array<float, 4> colour)
{
    host::MTLRenderPassDescriptor pass = ClearPass(target);
    pass.colorAttachments[0].loadAction = host::MTLLoadActionLoad;
    auto encoder = buffer.renderCommandEncoderWithDescriptor(pass);
    encoder->setRenderPipelineState(pipeline);
    encoder->setVertexBuffer(IdentityUniforms(device), 0, 1);
    encoder->setVertexBuffer(VertexBuffer(device, Quad(-1, -1, 1, 1, colour)), 0, 0);
    encoder->drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 6);
    encoder->endEncoding();
}
} // namespace

TEST(MTLCommandQueueTest, BuffersEncodedOnTwoThreadsRunInEnqueueOrder)
{
    auto device = VulkanDevice();
    if (!device)
        GTEST_SKIP() << "no Vulkan device";
    auto queue = device->newCommandQueue();
    auto target = MakeTarget(*device, host::MTLPixelFormatRGBA8Unorm);
    auto pipeline = MakePipeline(*device, PrimitivePipeline(*device, "XPrim_PolyShader", host::MTLPixelFormatRGBA8Unorm));
    for (int round = 0; round < 4; ++round)
    {
        // First enqueued draws red, second green; the second is committed first, and both
        // encoders are open at once, on two threads.
        auto first = queue->commandBuffer();
        auto second = queue->commandBuffer();
        first->enqueue();
        second->enqueue();
        std::vector<int> order;
        std::mutex orderMutex;
        first->addCompletedHandler([&](host::MTLCommandBuffer*) { std::lock_guard<std::mutex> l(orderMutex); order.push_back(1); });
        second->addCompletedHandler([&](host::MTLCommandBuffer*) { std::lock_guard<std::mutex> l(orderMutex); order.push_back(2); });
        std::thread a([&] { EncodeFill(*device, *first, pipeline, target, {1, 0, 0, 1}); });
        std::thread b([&] { EncodeFill(*device, *second, pipeline, target, {0, 1, 0, 1}); });
        a.join();
        b.join();
        second->commit();
        EXPECT_NE(second->status(), host::MTLCommandBufferStatusCompleted) << "it waits for the first";
        first->commit();
        second->waitUntilCompleted();
        EXPECT_EQ(first->status(), host::MTLCommandBufferStatusCompleted);
        EXPECT_EQ(order, (std::vector<int>{1, 2}));
        EXPECT_EQ(Pixel(*target, 10, 10), (Rgba{0, 255, 0, 255})) << "green, drawn last";
    }
}

TEST(MTLCommandQueueTest, HandlersRunOnceEachAfterTheWorkOnTheQueuesThread)
{
    auto device = VulkanDevice();
    if (!device)
        GTEST_SKIP() << "no Vulkan device";
    auto queue = device->newCommandQueue();
    auto pipeline = MakePipeline(*device, PrimitivePipeline(*device, "XPrim_PolyShader", host::MTLPixelFormatRGBA8Unorm));
    constexpr int kBuffers = 6;
    std::atomic<int> scheduled{0}, completed{0};
    std::atomic<bool> sawWork{true}, offThread{true};
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::shared_ptr<host::MTLCommandBuffer>> buffers;
    for (int i = 0; i < kBuffers; ++i)
    {
        // A target of its own: later buffers may already run while this one's handler reads.
        auto target = MakeTarget(*device, host::MTLPixelFormatRGBA8Unorm);
        auto buffer = queue->commandBuffer();
        const float shade = static_cast<float>(i + 1) / kBuffers;
        EncodeFill(*device, *buffer, pipeline, target, {shade, 0, 0, 1});
        const uint8_t expected = static_cast<uint8_t>(shade * 255.0f + 0.5f);
        buffer->addScheduledHandler([&](host::MTLCommandBuffer*) { ++scheduled; });
        buffer->addCompletedHandler(
            [&, expected, target](host::MTLCommandBuffer* b)
            {
                ++completed;
                if (b->status() != host::MTLCommandBufferStatusCompleted || Pixel(*target, 5, 5)[0] < expected - 1)
                    sawWork = false;
                if (std::this_thread::get_id() == caller)
                    offThread = false;
            });
        buffer->commit();
        buffers.push_back(buffer);
    }
    buffers.back()->waitUntilCompleted();
    for (auto& buffer : buffers)
        buffer->waitUntilCompleted();
    EXPECT_EQ(scheduled.load(), kBuffers);
    EXPECT_EQ(completed.load(), kBuffers);
    EXPECT_TRUE(sawWork) << "a completed handler sees its buffer's pixels";
    EXPECT_TRUE(offThread);
    EXPECT_EQ(queue->GetCompletedCount(), static_cast<uint64_t>(kBuffers));
}

// A buffer waited for is let go of by the queue's thread before the wait returns, so the
// waiter that then drops the buffer and the queue drops the last references: the queue goes
// there and then, its thread joined. Were the queue's thread left holding the buffer, the
// queue would go on that thread, which cannot join itself and may still be letting go of the
// back end while the program ends.
TEST(MTLCommandQueueTest, AQueueGoesWithTheLastReferenceItsUserDrops)
{
    host::MTLDeviceOptions options;
    options.backend = host::MTLBackendKind::Vulkan;
    auto device = host::MTLCreateDevice(options);
    if (!device)
        GTEST_SKIP() << "no Vulkan device";
    for (int round = 0; round < 200; ++round)
    {
        auto queue = device->newCommandQueue();
        auto buffer = queue->commandBuffer();
        buffer->commit();
        buffer->waitUntilCompleted();
        buffer.reset();
        queue.reset();
        ASSERT_EQ(device->GetLiveObjectCount(host::MTLObjectKind::CommandQueue), 0) << "round " << round;
        ASSERT_EQ(device->GetLiveObjectCount(host::MTLObjectKind::CommandBuffer), 0) << "round " << round;
    }
}

TEST(MTLCommandQueueTest, ABufferDroppedUncommittedDoesNotHoldUpTheQueue)
{
    auto device = VulkanDevice();
    if (!device)
        GTEST_SKIP() << "no Vulkan device";
    auto queue = device->newCommandQueue();
    {
        auto abandoned = queue->commandBuffer();
        abandoned->enqueue();
    }
    auto next = queue->commandBuffer();
    next->commit();
    next->waitUntilCompleted();
    EXPECT_EQ(next->status(), host::MTLCommandBufferStatusCompleted);
}
