/*
 * Checks the path a frame takes from the system device through queue and command buffer to a
 * view's drawable and depth texture. A view's display frame calls its delegate, which takes the
 * drawable, presents it through a command buffer and commits; the tests then compare the counts
 * and identities gathered on the way. Completion handlers may run after commit returns, so tests
 * wait on a buffer before reading what the handlers wrote. Whether Metal is available is a setting
 * shared by the tests, so those that change it or depend on it set it themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/DisplayLink.h"
#include "host/HostOptions.h"
#include "metal/CAMetalDrawable.h"
#include "metal/MTKView.h"
#include "metal/MTLCommandBuffer.h"
#include "metal/MTLCommandQueue.h"
#include "metal/MTLDevice.h"
#include "metal/MTLLibrary.h"
#include "host/UIScreen.h"

namespace
{
// Stands in for a program that draws: each call presents one empty frame and notes what it was
// given. The queue must be set before the first frame, and the object must outlive its command
// buffers, whose handlers hold a plain pointer to it.
class DrawingDelegate : public host::MTKViewDelegate
{
public:
    void mtkViewDrawableSizeWillChange(host::MTKView*, host::CGSize size) override
    {
        sizes.push_back(size.width);
    }
    void drawInMTKView(host::MTKView* view) override
    {
        auto drawable = view->currentDrawable();
        ASSERT_TRUE(drawable);
        EXPECT_EQ(view->currentDrawable(), drawable) << "one drawable a frame";
        ids.push_back(drawable->drawableID());
        // Kept as plain pointers, since they are only compared to see which texture comes round
        // again and are never followed.
        textures.push_back(drawable->texture().get());
        auto buffer = queue->commandBuffer();
        buffer->presentDrawable(drawable);
        buffer->addCompletedHandler(
            [this](host::MTLCommandBuffer* b)
            { completed.push_back(b->status() == host::MTLCommandBufferStatusCompleted); });
        // The drawable and the handler have to be added before this, as a buffer is committed
        // once.
        buffer->commit();
    }
    std::shared_ptr<host::MTLCommandQueue> queue;
    std::vector<double> sizes;
    std::vector<uint64_t> ids;
    std::vector<const host::MTLTexture*> textures;
    std::vector<bool> completed;
};
} // namespace

TEST(MTLDeviceTest, OneSystemDeviceUnlessMetalIsAbsent)
{
    host::SetMetalAvailable(false);
    EXPECT_EQ(host::MTLCreateSystemDefaultDevice(), nullptr);
    // Switched back on before anything else, or the rest of this test would get no device.
    host::SetMetalAvailable(true);
    auto device = host::MTLCreateSystemDefaultDevice();
    ASSERT_TRUE(device);
    EXPECT_EQ(host::MTLCreateSystemDefaultDevice(), device);
    EXPECT_EQ(device->newDefaultLibrary(), device->newDefaultLibrary());
    auto library = device->newDefaultLibrary();
    ASSERT_TRUE(library->newFunctionWithName("XPrim_PolyShaderV"));
    EXPECT_EQ(library->newFunctionWithName("XPrim_PolyShaderV"), library->newFunctionWithName("XPrim_PolyShaderV"));
    EXPECT_EQ(library->newFunctionWithName("XPrim_PolyShaderV")->functionType(), host::MTLFunctionTypeVertex);
    EXPECT_EQ(library->newFunctionWithName("XPrim_PolyShaderF")->functionType(), host::MTLFunctionTypeFragment);
    EXPECT_EQ(library->newFunctionWithName("missing"), nullptr);
    auto texture = device->newTextureWithDescriptor(
        host::MTLTextureDescriptor::texture2DDescriptor(host::MTLPixelFormatBGRA8Unorm, 4, 2, true));
    ASSERT_TRUE(texture);
    // 4 x 2 halves to 2 x 1 and then 1 x 1, which makes three levels.
    EXPECT_EQ(texture->mipmapLevelCount(), 3u);
    // Filled with 0xAA first, so the zeros expected below must have been written by getBytes. A
    // row is 16 bytes: four pixels of four bytes.
    std::vector<uint8_t> level0(4 * 2 * 4, 0xAA);
    texture->getBytes(level0.data(), 16, host::MTLRegionMake2D(0, 0, 4, 2), 0);
    EXPECT_EQ(level0, std::vector<uint8_t>(4 * 2 * 4, 0)) << "a new texture holds zeros";
}

TEST(MTLCommandBufferTest, HandlersRunAtCommitInOrderAndOnlyOnce)
{
    auto device = host::MTLCreateSystemDefaultDevice();
    auto queue = device->newCommandQueue();
    auto buffer = queue->commandBuffer();
    std::vector<std::string> order;
    // Null for the first and last arguments is enough here, since the test only asks whether the
    // drawable was presented.
    auto drawable = std::make_shared<host::CAMetalDrawable>(nullptr, 1, nullptr);
    buffer->addScheduledHandler([&](host::MTLCommandBuffer*) { order.push_back("scheduled"); });
    // The handler looks at the drawable when it runs, not when it is added, so it may be
    // registered before presentDrawable. Its text then tells whether presenting came before
    // completion.
    buffer->addCompletedHandler(
        [&](host::MTLCommandBuffer*)
        { order.push_back(drawable->IsPresented() ? "completed after present" : "completed"); });
    buffer->presentDrawable(drawable);
    EXPECT_EQ(buffer->status(), host::MTLCommandBufferStatusNotEnqueued);
    buffer->commit();
    buffer->waitUntilCompleted();
    EXPECT_EQ(buffer->status(), host::MTLCommandBufferStatusCompleted);
    EXPECT_EQ(order, (std::vector<std::string>{"scheduled", "completed after present"}));
    EXPECT_EQ(queue->GetCompletedCount(), 1u);
    // A second commit turns the status into an error and runs no handler again: the list keeps its
    // two entries.
    buffer->commit();
    EXPECT_EQ(buffer->status(), host::MTLCommandBufferStatusError);
    EXPECT_EQ(order.size(), 2u);
}

TEST(MTKViewTest, DisplayFramesDrawAndPresentThroughThreeDrawables)
{
    host::SetMetalAvailable(true);
    auto view = std::make_shared<host::MTKView>(host::CGRectMake(0, 0, 100, 50));
    DrawingDelegate delegate;
    view->setDevice(host::MTLCreateSystemDefaultDevice());
    delegate.queue = view->device()->newCommandQueue();
    // Set before the drawable size, so the delegate hears of that change: the one width noted is
    // 64.
    view->setDelegate(&delegate);
    view->setDepthStencilPixelFormat(host::MTLPixelFormatDepth32Float);
    view->setDrawableSize(host::CGSize{64, 32});
    EXPECT_EQ(delegate.sizes, std::vector<double>{64});
    ASSERT_TRUE(host::DisplayLink::Main().Contains(view.get()));

    for (int i = 0; i < 5; ++i)
        view->OnDisplayFrame();
    // The queue runs in order: once a later buffer is done, the five frames are.
    auto last = delegate.queue->commandBuffer();
    last->commit();
    last->waitUntilCompleted();
    EXPECT_EQ(view->GetDrawCount(), 5u);
    EXPECT_EQ(view->GetPresentedCount(), 5u);
    EXPECT_EQ(delegate.ids, (std::vector<uint64_t>{1, 2, 3, 4, 5}));
    // With three textures in turn, the fourth frame gets the first one's texture again, while the
    // drawable ids go on counting.
    EXPECT_EQ(delegate.textures[0], delegate.textures[3]) << "the layer cycles through three textures";
    EXPECT_NE(delegate.textures[0], delegate.textures[1]);
    EXPECT_EQ(delegate.completed, std::vector<bool>(5, true));
    auto depth = view->depthStencilTexture();
    ASSERT_TRUE(depth);
    EXPECT_EQ(depth->pixelFormat(), host::MTLPixelFormatDepth32Float);
    EXPECT_EQ(depth->width(), 64u);
    EXPECT_EQ(depth->height(), 32u);

    view->setPaused(true);
    // A paused view ignores the display frame, so the count stays at 5.
    view->OnDisplayFrame();
    EXPECT_EQ(view->GetDrawCount(), 5u);
    // Used only as a key to look up once the view is gone; it must not be followed after the
    // reset.
    host::MTKView* raw = view.get();
    view.reset();
    EXPECT_FALSE(host::DisplayLink::Main().Contains(raw)) << "a view leaves the link as it goes";
}

TEST(MTKViewTest, NoDeviceMeansNoDrawable)
{
    host::MTKView view(host::CGRectMake(0, 0, 10, 10));
    EXPECT_EQ(view.currentDrawable(), nullptr);
    EXPECT_EQ(view.depthStencilTexture(), nullptr);
}

// Until the program sets a drawable size, the drawable follows the view in native pixels; the
// depth texture is of the same size whichever of the two is asked for first.
TEST(MTKViewTest, TheDepthTextureFollowsTheViewBeforeTheFirstDrawable)
{
    host::SetMetalAvailable(true);
    host::MTKView view(host::CGRectMake(0, 0, 20, 10));
    view.setDevice(host::MTLCreateSystemDefaultDevice());
    view.setDepthStencilPixelFormat(host::MTLPixelFormatDepth32Float);
    const double scale = host::UIScreen::mainScreen().nativeScale();
    // The cast drops any fraction, so the expected size is in whole pixels. At a scale of 2 the 20
    // x 10 view gives 40 x 20.
    const auto width = static_cast<uint32_t>(20 * scale);
    const auto height = static_cast<uint32_t>(10 * scale);
    EXPECT_EQ(view.drawableSize().width, static_cast<double>(width));
    // Asked for before any drawable exists, so the size has to come from the view itself.
    auto depth = view.depthStencilTexture();
    ASSERT_TRUE(depth);
    EXPECT_EQ(depth->width(), width);
    EXPECT_EQ(depth->height(), height);
    auto drawable = view.currentDrawable();
    ASSERT_TRUE(drawable);
    EXPECT_EQ(drawable->texture()->width(), width);
    EXPECT_EQ(view.depthStencilTexture(), depth) << "the same size: the same texture";

    host::MTKView empty(host::CGRectMake(0, 0, 0, 0));
    // This view has a device and a depth format, so the missing size is the only reason left for
    // getting nothing.
    empty.setDevice(view.device());
    empty.setDepthStencilPixelFormat(host::MTLPixelFormatDepth32Float);
    EXPECT_EQ(empty.depthStencilTexture(), nullptr) << "no size, no depth texture, as no drawable";
}
