/*
 * Checks the way of a frame from a command buffer to the host's screen: as PNG files, as pixels
 * captured on request and as drawables handed out by a view. A frame is drawn or cleared into a
 * target, presented as a drawable on a buffer, committed and waited for before its result is read.
 * The screen is one shared object, so its frame count runs on across tests and its PNG folder has
 * to be set back. Without a Vulkan device these tests are skipped.
 */
#include <gtest/gtest.h>
#include <lodepng.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "MetalTestSupport.h"
#include "host/HostOptions.h"
#include "metal/CAMetalDrawable.h"
#include "metal/HostScreen.h"
#include "metal/MTKView.h"

using namespace metaltest;

namespace
{
std::filesystem::path TempFolder(const std::string& name)
{
    // The process id keeps test programs running at the same time out of each other's folders.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("host-metal-" + name + "-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left. The folder itself is not
    // created here; that is left to the screen.
    std::filesystem::remove_all(folder);
    return folder;
}

// A few shapes: a red triangle, a green quad drawn at half alpha over it, a blue line.
void DrawShapes(host::MTLDevice& device, host::MTLRenderCommandEncoder& encoder)
{
    auto descriptor = PrimitivePipeline(device, "XPrim_PolyShader", host::MTLPixelFormatBGRA8Unorm);
    // With source alpha against one minus source alpha, the green quad at alpha 0.5 gives half
    // green and half of what lies below it, so the picture also depends on the drawing order.
    descriptor.colorAttachments[0].blendingEnabled = true;
    descriptor.colorAttachments[0].sourceRGBBlendFactor = host::MTLBlendFactorSourceAlpha;
    descriptor.colorAttachments[0].destinationRGBBlendFactor = host::MTLBlendFactorOneMinusSourceAlpha;
    encoder.setRenderPipelineState(MakePipeline(device, descriptor));
    // Uniforms go to buffer index 1 and the vertices, set further down, to index 0; the middle
    // argument is the offset.
    encoder.setVertexBuffer(IdentityUniforms(device), 0, 1);
    std::vector<Vertex> shapes = {{-0.8f, -0.8f, 0, 1, 1, 0, 0, 1, 0, 0},
                                  {0.6f, -0.6f, 0, 1, 1, 1, 0, 1, 0, 0},
                                  {-0.2f, 0.8f, 0, 1, 1, 0, 1, 1, 0, 0}};
    const std::vector<Vertex> quad = Quad(-0.3f, -0.3f, 0.7f, 0.5f, {0, 1, 0, 0.5f});
    shapes.insert(shapes.end(), quad.begin(), quad.end());
    // The triangle's three vertices and the quad's six come first, so the line starts at vertex 9.
    // The two draw calls below depend on this layout.
    shapes.push_back({-1, 0.9f, 0, 1, 0, 0, 1, 1, 0, 0});
    shapes.push_back({1, -0.1f, 0, 1, 0, 0, 1, 1, 0, 0});
    encoder.setVertexBuffer(VertexBuffer(device, shapes), 0, 0);
    encoder.drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 9);
    encoder.drawPrimitives(host::MTLPrimitiveTypeLine, 9, 2);
}

// The buffer clears the target to the colour and presents it as drawable id.
void ClearAndPresent(host::MTLCommandBuffer& buffer, const std::shared_ptr<host::MTLTexture>& target,
                     const host::MTLClearColor& colour, uint64_t id)
{
    // The pass has no draw calls: its clear alone fills the target, which makes every pixel the
    // same known colour.
    auto encoder = buffer.renderCommandEncoderWithDescriptor(ClearPass(target, colour));
    encoder->endEncoding();
    // The present is put on the buffer before it is committed, and takes place as part of that
    // buffer's work.
    buffer.presentDrawable(std::make_shared<host::CAMetalDrawable>(target, id));
}

std::vector<unsigned char> LoadPng(const std::string& path, unsigned* width, unsigned* height)
{
    std::vector<unsigned char> pixels;
    // lodepng returns 0 on success and by default decodes to four bytes a pixel, red first.
    EXPECT_EQ(lodepng::decode(pixels, *width, *height, path), 0u) << path;
    return pixels;
}
} // namespace

TEST(HostScreenTest, PresentedFramesAreWrittenAsPngsThatMatchTheGolden)
{
    auto device = VulkanDevice();
    if (!device)
        GTEST_SKIP() << "no Vulkan device";
    const std::filesystem::path folder = TempFolder("screen");
    host::HostScreen& screen = host::HostScreen::Main();
    screen.SetPngDirectory(folder.string());
    // Read before anything is presented, because frame files are named by this running count and
    // earlier tests may have raised it.
    const uint64_t first = screen.GetPresentedCount();
    auto target = MakeTarget(*device, host::MTLPixelFormatBGRA8Unorm);
    for (int frame = 0; frame < 2; ++frame)
    {
        auto buffer = VulkanQueue()->commandBuffer();
        auto encoder = buffer->renderCommandEncoderWithDescriptor(ClearPass(target, host::MTLClearColor{0.1, 0.1, 0.2, 1}));
        DrawShapes(*device, *encoder);
        encoder->endEncoding();
        // Both frames draw to the same target under different ids, so two files have to appear
        // although the pictures are alike.
        buffer->presentDrawable(std::make_shared<host::CAMetalDrawable>(target, frame + 1));
        buffer->commit();
        // Waiting here keeps the second frame from clearing the shared target while the first is
        // still in use.
        buffer->waitUntilCompleted();
    }
    screen.SetPngDirectory("");
    EXPECT_EQ(screen.GetPresentedCount(), first + 2);
    const std::string written = (folder / host::HostScreen::FrameFileName(first)).string();
    EXPECT_TRUE(std::filesystem::exists(folder / host::HostScreen::FrameFileName(first + 1)));
    // With the variable set, this run's picture becomes the golden one, and the comparison below
    // then reads the same picture twice.
    if (std::getenv("HOST_METAL_UPDATE_GOLDEN") != nullptr)
        std::filesystem::copy_file(written, DataPath("shapes.png"), std::filesystem::copy_options::overwrite_existing);

    unsigned width = 0, height = 0, goldenWidth = 0, goldenHeight = 0;
    const auto pixels = LoadPng(written, &width, &height);
    const auto golden = LoadPng(DataPath("shapes.png"), &goldenWidth, &goldenHeight);
    ASSERT_EQ(width, goldenWidth);
    ASSERT_EQ(height, goldenHeight);
    // Equal sizes are required and not just expected, since the loop indexes both pictures with
    // one counter.
    ASSERT_EQ(pixels.size(), golden.size());
    size_t worst = 0;
    // The bytes are promoted to int before the subtraction, so the difference may be negative and
    // abs gives its size. The worst channel is kept, not an average that could hide a small wrong
    // area.
    for (size_t i = 0; i < pixels.size(); ++i)
        worst = std::max<size_t>(worst, static_cast<size_t>(std::abs(pixels[i] - golden[i])));
    // Drivers may round blending and edges a little differently, so a difference of 2 in 255 is
    // allowed.
    EXPECT_LE(worst, 2u) << "largest per-channel difference from the golden picture";
    std::filesystem::remove_all(folder);
}

TEST(HostScreenTest, TheViewGivesOneDrawableUntilItsPresentIsCommitted)
{
    auto device = VulkanDevice();
    if (!device)
        GTEST_SKIP() << "no Vulkan device";
    auto view = std::make_shared<host::MTKView>(host::CGRectMake(0, 0, 10, 10));
    view->setDevice(device);
    view->setDepthStencilPixelFormat(host::MTLPixelFormatDepth32Float_Stencil8);
    // Differs from the view's own 10 by 10 frame, so the width of 64 found below must come from
    // the drawable size.
    view->setDrawableSize(host::CGSize{64, 32});
    auto drawable = view->currentDrawable();
    ASSERT_TRUE(drawable);
    EXPECT_EQ(drawable->texture()->pixelFormat(), host::MTLPixelFormatBGRA8Unorm);
    EXPECT_EQ(drawable->texture()->width(), 64u);
    EXPECT_EQ(view->currentDrawable(), drawable) << "every pass of the frame binds the same drawable";
    auto depth = view->depthStencilTexture();
    ASSERT_TRUE(depth);
    EXPECT_EQ(depth->pixelFormat(), host::MTLPixelFormatDepth32Float_Stencil8);

    auto queue = device->newCommandQueue();
    auto buffer = queue->commandBuffer();
    buffer->presentDrawable(drawable);
    // Putting the present on a buffer does not yet use up the drawable; later passes of the same
    // frame must still get it. The commit is what makes the view hand out another.
    EXPECT_EQ(view->currentDrawable(), drawable) << "not yet committed";
    buffer->commit();
    auto next = view->currentDrawable();
    ASSERT_TRUE(next);
    EXPECT_NE(next, drawable);
    // A new drawable needs a new texture as well, because the committed buffer may still be
    // working with the old one.
    EXPECT_NE(next->texture(), drawable->texture());
    buffer->waitUntilCompleted();
    EXPECT_TRUE(drawable->IsPresented());
    // The second drawable was handed out but never presented, so the count is 1 and not 2.
    EXPECT_EQ(view->GetPresentedCount(), 1u);
}

// A screen shows no transparency: what the frame's alpha holds does not reach the picture, or a
// frame the game left transparent black would look white in a viewer.
TEST(HostScreenTest, AFrameIsWrittenOpaqueWhateverItsAlpha)
{
    auto device = VulkanDevice();
    if (!device)
        GTEST_SKIP() << "no Vulkan device";
    const std::filesystem::path folder = TempFolder("opaque");
    host::HostScreen& screen = host::HostScreen::Main();
    screen.SetPngDirectory(folder.string());
    const uint64_t first = screen.GetPresentedCount();
    auto target = MakeTarget(*device, host::MTLPixelFormatBGRA8Unorm);
    auto buffer = VulkanQueue()->commandBuffer();
    auto encoder =
        buffer->renderCommandEncoderWithDescriptor(ClearPass(target, host::MTLClearColor{0, 0.5, 1, 0}));
    encoder->endEncoding();
    buffer->presentDrawable(std::make_shared<host::CAMetalDrawable>(target, 1));
    buffer->commit();
    buffer->waitUntilCompleted();
    screen.SetPngDirectory("");

    unsigned width = 0, height = 0;
    const auto pixels = LoadPng((folder / host::HostScreen::FrameFileName(first)).string(), &width, &height);
    ASSERT_EQ(pixels.size(), size_t(width) * height * 4);
    ASSERT_GT(pixels.size(), 0u);
    EXPECT_EQ(pixels[0], 0);
    // Half of 255 is 127.5, which may be rounded either way, hence the tolerance of 1.
    EXPECT_NEAR(pixels[1], 128, 1);
    EXPECT_EQ(pixels[2], 255);
    EXPECT_EQ(pixels[3], 255) << "written opaque";
    std::filesystem::remove_all(folder);
}

// A test may take the pixels of the next frame presented: that frame's, as the screen shows it
// (red first, opaque), once; a frame asked for and never presented is not made up.
TEST(HostScreenTest, TheNextFramePresentedIsKeptForTheOneWhoAskedOnce)
{
    auto device = VulkanDevice();
    if (!device)
        GTEST_SKIP() << "no Vulkan device";
    host::HostScreen& screen = host::HostScreen::Main();
    auto target = MakeTarget(*device, host::MTLPixelFormatBGRA8Unorm);
    // Waits for each frame to complete, so the order of frames and capture requests in this test
    // is fixed.
    auto present = [&](const host::MTLClearColor& colour, uint64_t id) {
        auto buffer = VulkanQueue()->commandBuffer();
        ClearAndPresent(*buffer, target, colour, id);
        buffer->commit();
        buffer->waitUntilCompleted();
    };
    std::vector<uint8_t> pixels;
    uint32_t width = 0, height = 0;
    // Blue is presented before the request and green after the wanted frame. Getting red therefore
    // shows that the capture neither takes an older frame nor is overwritten by a later one.
    present({0.0, 0.0, 1.0, 1.0}, 1);
    screen.CaptureNextFrame();
    present({1.0, 0.0, 0.0, 0.0}, 2);
    present({0.0, 1.0, 0.0, 1.0}, 3);
    ASSERT_TRUE(screen.TakeCapturedFrame(&pixels, &width, &height, 2000));
    EXPECT_EQ(width, target->width());
    EXPECT_EQ(height, target->height());
    ASSERT_EQ(pixels.size(), size_t(width) * height * 4);
    // Red was cleared with alpha 0 into a BGRA target, so 255, 0, 0, 255 checks both the channel
    // order and the forced opacity.
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}))
        << "the second frame's red, opaque";
    EXPECT_FALSE(screen.TakeCapturedFrame(&pixels, &width, &height, 50)) << "taken once";
    screen.CaptureNextFrame();
    EXPECT_FALSE(screen.TakeCapturedFrame(&pixels, &width, &height, 50)) << "nothing presented since";
}

// A frame whose present was committed before the request, but reaches the screen after it, is
// the frame before the one asked for: the first frame committed after the request is kept.
TEST(HostScreenTest, AFrameOnItsWayWhenTheCaptureIsAskedForIsNotTheOneKept)
{
    auto device = VulkanDevice();
    if (!device)
        GTEST_SKIP() << "no Vulkan device";
    host::HostScreen& screen = host::HostScreen::Main();
    auto target = MakeTarget(*device, host::MTLPixelFormatBGRA8Unorm);
    // The blue frame waits behind a buffer queued ahead of it, so it is committed now and shown
    // only once the blocker is committed, after the request.
    auto blocker = VulkanQueue()->commandBuffer();
    // Enqueueing reserves the first place in the queue without committing, so buffers committed
    // later have to wait behind this one.
    blocker->enqueue();
    auto onItsWay = VulkanQueue()->commandBuffer();
    ClearAndPresent(*onItsWay, target, {0.0, 0.0, 1.0, 1.0}, 1);
    onItsWay->commit();
    // Asked for between the commit of the blue frame and its showing. A capture that took the next
    // frame to arrive would return blue, 0, 0, 255, so the choice has to go by when a frame was
    // committed.
    screen.CaptureNextFrame();
    // Lets the queue move: the blue frame is shown now, followed by the green one committed below.
    blocker->commit();
    auto asked = VulkanQueue()->commandBuffer();
    ClearAndPresent(*asked, target, {0.0, 1.0, 0.0, 1.0}, 2);
    asked->commit();
    asked->waitUntilCompleted();
    onItsWay->waitUntilCompleted();
    std::vector<uint8_t> pixels;
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(screen.TakeCapturedFrame(&pixels, &width, &height, 2000));
    ASSERT_GE(pixels.size(), 4u);
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin(), pixels.begin() + 4), (std::vector<uint8_t>{0, 255, 0, 255}))
        << "the green frame committed after the request, not the blue one on its way";
}
