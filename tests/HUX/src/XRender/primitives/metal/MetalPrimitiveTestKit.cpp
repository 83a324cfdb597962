/*
 * Renders one pass into an offscreen target and brings its pixels back to be checked. BeginPass
 * creates the target, pass, command buffer and encoder and leaves them in the fixture, where a
 * test records its draws through the encoder. Finish must follow before ReadRGBA, because the
 * pixels are complete once the GPU is done. ExpectGoldenPng then compares them with a stored
 * image, or first rewrites that image when the environment asks for it.
 */
#include "MetalPrimitiveTestKit.h"

#include <lodepng.h>

#include <algorithm>
#include <cstdlib>

#include "metal/MTLCommandBuffer.h"
#include "metal/MTLRenderCommandEncoder.h"
#include "metal/MTLTexture.h"

namespace MetalPrimitiveTest
{
void FrameTest::BeginPass(uint32_t w, uint32_t h, uint32_t f, bool depth, std::array<double, 4> clear)
{
    width = w;
    height = h;
    format = f;
    TextureDesc desc;
    desc.pixelFormat = f;
    desc.width = w;
    desc.height = h;
    desc.usage = host::MTLTextureUsageShaderRead | host::MTLTextureUsageRenderTarget;
    colour = device->CreateTexture(nullptr, desc);
    ASSERT_NE(colour, nullptr);
    pass = device->CreateRenderPass("Test");
    host::MTLRenderPassDescriptor& descriptor = pass->GetDescriptor();
    descriptor.colorAttachments[0].texture = colour->GetMTLTexture();
    descriptor.colorAttachments[0].loadAction = host::MTLLoadActionClear;
    descriptor.colorAttachments[0].storeAction = host::MTLStoreActionStore;
    descriptor.colorAttachments[0].clearColor = host::MTLClearColorMake(clear[0], clear[1], clear[2], clear[3]);
    if (depth)
    {
        // Copies the colour description so both attachments have the same size, then changes
        // format and usage. The depth is cleared on load and never read back.
        TextureDesc depthDesc = desc;
        depthDesc.pixelFormat = kDepth;
        depthDesc.usage = host::MTLTextureUsageRenderTarget;
        HMetalTexture* depthTexture = device->CreateTexture(nullptr, depthDesc);
        ASSERT_NE(depthTexture, nullptr);
        descriptor.depthAttachment.texture = depthTexture->GetMTLTexture();
        descriptor.depthAttachment.loadAction = host::MTLLoadActionClear;
    }
    pass->SetColourAttachmentCount(1);
    commandBuffer = device->CreateCommandBuffer(false);
    encoder = device->CreateRenderEncoder(commandBuffer, pass);
    ASSERT_NE(encoder, nullptr);
    encoder->SetViewport(0, 0, w, h, 0, 1);
}

// The order is fixed: a command buffer can be committed only after its encoder has ended, and
// without the wait the read could come before the drawing.
void FrameTest::Finish()
{
    encoder->GetMTLEncoder()->endEncoding();
    commandBuffer->GetMTLCommandBuffer()->commit();
    commandBuffer->GetMTLCommandBuffer()->waitUntilCompleted();
}

std::vector<uint8_t> FrameTest::ReadRGBA() const
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    colour->GetBytes(pixels.data(), width * 4, {0, 0, width, height}, 0);
    // An RGBA target is already in the right order. For BGRA, red and blue trade places in each
    // pixel.
    if (format != kBGRA)
        return pixels;
    for (size_t i = 0; i < pixels.size(); i += 4)
        std::swap(pixels[i], pixels[i + 2]);
    return pixels;
}

XMatrix4f ScreenMatrix(float w, float h)
{
    // Scales half the screen to 1: with w = 64, x = 32 becomes 32 * 2 / 64 = 1. Depth passes
    // through unchanged.
    return {{{2.0f / w, 0, 0, 0}, {0, 2.0f / h, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}

void ExpectGoldenPng(const std::vector<uint8_t>& rgba, uint32_t w, uint32_t h, const std::string& relative,
                     int tolerance)
{
    const std::string path = std::string(HUX_XRENDER_TEST_DIR) + "/" + relative;
    // After writing, the code goes on to decode and compare the new file, so an update also proves
    // that it can be read back.
    if (std::getenv("XRENDER_UPDATE_GOLDEN") != nullptr)
    {
        ASSERT_EQ(lodepng::encode(path, rgba, w, h), 0u) << path;
    }
    std::vector<unsigned char> golden;
    unsigned gw = 0, gh = 0;
    ASSERT_EQ(lodepng::decode(golden, gw, gh, path), 0u) << path;
    ASSERT_EQ(gw, w);
    ASSERT_EQ(gh, h);
    ASSERT_EQ(golden.size(), rgba.size());
    int worst = 0;
    size_t at = 0;
    for (size_t i = 0; i < rgba.size(); ++i)
    {
        const int difference = std::abs(static_cast<int>(rgba[i]) - static_cast<int>(golden[i]));
        if (difference > worst)
        {
            worst = difference;
            // A byte index, turned into a pixel in the message: with w = 64, byte 1030 is pixel
            // 257, at (1, 4).
            at = i;
        }
    }
    EXPECT_LE(worst, tolerance) << "largest per-channel difference from " << path << " at pixel ("
                                << (at / 4) % w << ", " << (at / 4) / w << ")";
}
} // namespace MetalPrimitiveTest
