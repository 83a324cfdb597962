/*
 * Checks on a real Vulkan device that a render pass clears its attachments to the right bytes. No
 * test here draws anything: a frame is begun and finished at once, so what is read back comes from
 * the clear load action alone. Colour formats run through a table of clear colours and expected
 * bytes, with helpers that build the expected bytes of the float formats. Depth and stencil are
 * read back as single texels. Without a Vulkan device the tests skip.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "MetalTestSupport.h"

using namespace metaltest;

namespace
{
// Repacks a float as a half: the sign moves from bit 31 to 15, the exponent's bias drops from 127
// to 15 (hence 112) and the mantissa keeps its top 10 of 23 bits. For 0.25 the exponent is 125 -
// 112 = 13, giving 0x3400; 1 gives 0x3C00. Zero has exponent 0, which would wrap below 112, so it
// returns early. Values too small or too large for a normal half aren't handled.
uint16_t Half(float value)
{
    // The halves these tests use: 0, 0.25, 0.5, 1.
    if (value == 0.0f)
        return 0;
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return static_cast<uint16_t>(((bits >> 16) & 0x8000) | ((((bits >> 23) & 0xFF) - 112) << 10) | ((bits >> 13) & 0x3FF));
}

std::vector<uint8_t> Bytes(const void* data, size_t size)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(p, p + size);
}
} // namespace

TEST(VulkanClearTest, EachColourFormatClearsToItsBytes)
{
    auto device = VulkanDevice();
    if (!device)
        GTEST_SKIP() << "no Vulkan device";
    // Chosen so that 8-bit channels come out whole: 0.2 * 255 = 51 and 0.6 * 255 = 153.
    const host::MTLClearColor clear{1.0, 0.2, 0.0, 0.6};
    const uint16_t h2[2] = {Half(1.0f), Half(0.5f)};
    const uint16_t h4[4] = {Half(1.0f), Half(0.5f), Half(0.25f), Half(0.0f)};
    const float f4[4] = {1.0f, 0.2f, 0.0f, 0.6f};
    struct Case
    {
        host::MTLPixelFormat format;
        host::MTLClearColor clear;
        std::vector<uint8_t> bytes;
        int tolerance;
    };
    // The BGRA rows hold the same colour with red in the third byte. For the sRGB formats the
    // linear 0.5 is encoded to about 187.5, hence 188 with a tolerance of 1, while alpha stays
    // linear at 153.
    const Case cases[] = {
        {host::MTLPixelFormatR8Unorm, clear, {255}, 0},
        {host::MTLPixelFormatRG8Unorm, clear, {255, 51}, 0},
        {host::MTLPixelFormatRG16Float, {1.0, 0.5, 0, 0}, Bytes(h2, 4), 0},
        {host::MTLPixelFormatRGBA8Unorm, clear, {255, 51, 0, 153}, 0},
        {host::MTLPixelFormatRGBA8Unorm_sRGB, {1.0, 0.5, 0.0, 0.6}, {255, 188, 0, 153}, 1},
        {host::MTLPixelFormatBGRA8Unorm, clear, {0, 51, 255, 153}, 0},
        {host::MTLPixelFormatBGRA8Unorm_sRGB, {1.0, 0.5, 0.0, 0.6}, {0, 188, 255, 153}, 1},
        {host::MTLPixelFormatRGBA16Float, {1.0, 0.5, 0.25, 0.0}, Bytes(h4, 8), 0},
        {host::MTLPixelFormatRGBA32Float, clear, Bytes(f4, 16), 0},
    };
    for (const Case& c : cases)
    {
        auto target = MakeTarget(*device, c.format);
        ASSERT_TRUE(target) << c.format;
        Frame frame = BeginFrame(*VulkanQueue(), ClearPass(target, c.clear));
        frame.Finish();
        EXPECT_EQ(frame.buffer->status(), host::MTLCommandBufferStatusCompleted);
        const size_t pixel = c.bytes.size();
        std::vector<uint8_t> all(kSize * kSize * pixel);
        target->getBytes(all.data(), kSize * pixel, host::MTLRegionMake2D(0, 0, kSize, kSize), 0);
        // The first pixel, one inside the picture and the last, so a clear that covers only part
        // of the target is noticed.
        for (size_t at : {size_t{0}, size_t{kSize * kSize / 2 + 7}, size_t{kSize * kSize - 1}})
        {
            for (size_t i = 0; i < pixel; ++i)
                EXPECT_NEAR(all[at * pixel + i], c.bytes[i], c.tolerance) << "format " << c.format << " byte " << i;
        }
    }
}

TEST(VulkanClearTest, DepthAndStencilClearToTheirValues)
{
    auto device = VulkanDevice();
    if (!device)
        GTEST_SKIP() << "no Vulkan device";
    auto colour = MakeTarget(*device, host::MTLPixelFormatRGBA8Unorm);
    auto depth = MakeTarget(*device, host::MTLPixelFormatDepth32Float);
    auto combined = MakeTarget(*device, host::MTLPixelFormatDepth32Float_Stencil8);
    ASSERT_TRUE(depth && combined);

    host::MTLRenderPassDescriptor pass = ClearPass(colour);
    pass.depthAttachment.texture = depth;
    pass.depthAttachment.loadAction = host::MTLLoadActionClear;
    // 0.25 and 0.75 are exact in binary, so the depths can be compared without a tolerance.
    pass.depthAttachment.clearDepth = 0.25;
    BeginFrame(*VulkanQueue(), pass).Finish();
    float value = 0.0f;
    depth->getBytes(&value, 4, host::MTLRegionMake2D(10, 20, 1, 1), 0);
    EXPECT_EQ(value, 0.25f);

    // The same pass is reused with the combined texture as both its depth and its stencil
    // attachment.
    pass.depthAttachment.texture = combined;
    pass.depthAttachment.clearDepth = 0.75;
    pass.stencilAttachment.texture = combined;
    pass.stencilAttachment.loadAction = host::MTLLoadActionClear;
    pass.stencilAttachment.clearStencil = 7;
    BeginFrame(*VulkanQueue(), pass).Finish();
    uint8_t texel[8] = {};
    combined->getBytes(texel, 8, host::MTLRegionMake2D(3, 4, 1, 1), 0);
    // The 8-byte texel holds the float depth in bytes 0 to 3 and the stencil in byte 4.
    std::memcpy(&value, texel, 4);
    EXPECT_EQ(value, 0.75f);
    EXPECT_EQ(texel[4], 7);
}
