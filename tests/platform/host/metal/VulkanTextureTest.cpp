/*
 * Checks on a real Vulkan device how textures are uploaded, sampled and read back. Upload makes a
 * texture and fills its only level; DrawTextured and DrawWhole then stretch it over a target whose
 * pixels are compared, while the read-back tests skip drawing and use getBytes. DrawTextured
 * records on the shared Vulkan queue, so it suits the fixture's device. DrawWhole makes a queue
 * from the device it is given, which lets tests also run on a second device that decodes
 * compressed textures itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

#include "MetalTestSupport.h"
#include "metal/MTLSamplerState.h"

using namespace metaltest;

namespace
{
using Rgba = std::array<uint8_t, 4>;

// Returns null, without uploading, if the device can't make the texture, so callers can assert on
// the result. For a compressed format bytesPerRow counts one row of blocks, not of pixels.
std::shared_ptr<host::MTLTexture> Upload(host::MTLDevice& device, host::MTLPixelFormat format, uint32_t width,
                                         uint32_t height, const void* bytes, size_t bytesPerRow)
{
    auto texture = device.newTextureWithDescriptor(
        host::MTLTextureDescriptor::texture2DDescriptor(format, width, height, false));
    if (texture)
        texture->replaceRegion(host::MTLRegionMake2D(0, 0, width, height), 0, bytes, bytesPerRow);
    return texture;
}

// Draws texture over the whole target with u running from u0 at the left to u1 at the right.
void DrawTextured(host::MTLDevice& device, const std::shared_ptr<host::MTLTexture>& target,
                  const std::shared_ptr<host::MTLTexture>& texture, const host::MTLSamplerDescriptor& sampler,
                  float u0 = 0.0f, float u1 = 1.0f)
{
    std::vector<Vertex> quad = Quad(-1, -1, 1, 1, {1, 1, 1, 1});
    // Quad gives u as 0 at one side and something else at the other, so the test for 0 tells the
    // sides apart; v is left alone.
    for (Vertex& v : quad)
        v.u = v.u == 0.0f ? u0 : u1;
    // The half grey clear differs from the colours the tests expect, so a draw that never happened
    // can't pass for a right one.
    Frame frame = BeginFrame(*VulkanQueue(), ClearPass(target, host::MTLClearColor{0.5, 0.5, 0.5, 0.5}));
    frame.encoder->setRenderPipelineState(
        MakePipeline(device, PrimitivePipeline(device, "XPrim_TexShader", target->pixelFormat())));
    frame.encoder->setVertexBuffer(IdentityUniforms(device), 0, 1);
    frame.encoder->setVertexBuffer(VertexBuffer(device, quad), 0, 0);
    frame.encoder->setFragmentTexture(texture, 0);
    frame.encoder->setFragmentSamplerState(device.newSamplerStateWithDescriptor(sampler), 0);
    frame.encoder->drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 6);
    frame.Finish();
}

// Draws texture, untinted and unblended, over the whole of an RGBA target of the device's own.
std::shared_ptr<host::MTLTexture> DrawWhole(host::MTLDevice& device, const std::shared_ptr<host::MTLTexture>& texture)
{
    auto target = MakeTarget(device, host::MTLPixelFormatRGBA8Unorm);
    // Vulkan objects belong to the device that made them, so the queue has to come from this
    // device and not from VulkanQueue().
    auto queue = device.newCommandQueue();
    std::vector<Vertex> quad = Quad(-1, -1, 1, 1, {1, 1, 1, 1});
    auto buffer = queue->commandBuffer();
    auto encoder = buffer->renderCommandEncoderWithDescriptor(ClearPass(target));
    encoder->setRenderPipelineState(
        MakePipeline(device, PrimitivePipeline(device, "XPrim_TexShader", host::MTLPixelFormatRGBA8Unorm)));
    encoder->setVertexBuffer(IdentityUniforms(device), 0, 1);
    encoder->setVertexBuffer(VertexBuffer(device, quad), 0, 0);
    encoder->setFragmentTexture(texture, 0);
    // No sampler is set. The textures drawn this way are one colour throughout, so the choice of
    // filter wouldn't change a pixel.
    encoder->drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 6);
    encoder->endEncoding();
    buffer->commit();
    // The target is read as soon as this returns, so the GPU has to be finished with it.
    buffer->waitUntilCompleted();
    return target;
}

// Holds the shared device and an RGBA target for each test. TEST_F names the suite after the class
// it is given, so the alias below is what makes these tests appear as VulkanTextureTest.
struct TextureFixture : ::testing::Test
{
    void SetUp() override
    {
        device = VulkanDevice();
        if (!device)
            GTEST_SKIP() << "no Vulkan device";
        target = MakeTarget(*device, host::MTLPixelFormatRGBA8Unorm);
    }
    std::shared_ptr<host::MTLDevice> device;
    std::shared_ptr<host::MTLTexture> target;
};
} // namespace

using VulkanTextureTest = TextureFixture;

TEST_F(VulkanTextureTest, NearestSamplingPicksTheTexelUnderEachPixel)
{
    // 4 x 4 texels, each a colour of its own: red = 60 x, green = 60 y.
    std::vector<uint8_t> texels;
    for (uint8_t y = 0; y < 4; ++y)
        for (uint8_t x = 0; x < 4; ++x)
            texels.insert(texels.end(), {static_cast<uint8_t>(60 * x), static_cast<uint8_t>(60 * y), 200, 255});
    auto texture = Upload(*device, host::MTLPixelFormatRGBA8Unorm, 4, 4, texels.data(), 16);
    DrawTextured(*device, target, texture, host::MTLSamplerDescriptor{});
    // Each texel covers 64 / 4 = 16 pixels, and adding 8 lands in the middle of it. Texel (3, 1)
    // is looked up at pixel (56, 24) and has to be (180, 60, 200, 255). Row 0 of the data is
    // expected at the top of the picture.
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            EXPECT_EQ(Pixel(*target, x * 16 + 8, y * 16 + 8), (Rgba{static_cast<uint8_t>(60 * x), static_cast<uint8_t>(60 * y), 200, 255}))
                << x << "," << y;
}

TEST_F(VulkanTextureTest, LinearSamplingBlendsNeighbours)
{
    const uint8_t texels[] = {0, 0, 0, 255, 255, 255, 255, 255};
    auto texture = Upload(*device, host::MTLPixelFormatRGBA8Unorm, 2, 1, texels, 8);
    host::MTLSamplerDescriptor linear;
    linear.minFilter = linear.magFilter = host::MTLSamplerMinMagFilterLinear;
    DrawTextured(*device, target, texture, linear);
    // Here u is 0.5 / 64, well left of the first texel centre at 0.25, so there is nothing to
    // blend with.
    EXPECT_EQ(Pixel(*target, 0, 10)[0], 0) << "clamped to the edge texel";
    // Pixel x samples u = (x + 0.5) / 64, between texel centres 0.25 and 0.75.
    EXPECT_NEAR(Pixel(*target, 32, 10)[0], 255.0 * (32.5 / 32.0 - 0.5), 2.5);
    EXPECT_NEAR(Pixel(*target, 24, 10)[0], 255.0 * (24.5 / 32.0 - 0.5), 2.5);
    EXPECT_EQ(Pixel(*target, 63, 10)[0], 255);
}

TEST_F(VulkanTextureTest, EachAddressModeOutsideTheTexture)
{
    // Texel A red, B green; u runs from -1 to 2, so each sixth of the target is half a texture.
    const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255};
    auto texture = Upload(*device, host::MTLPixelFormatRGBA8Unorm, 2, 1, texels, 8);
    const Rgba a{255, 0, 0, 255}, b{0, 255, 0, 255}, zero{0, 0, 0, 0};
    struct Case
    {
        // The expected colours run from u = -1 to 2: two sixths before the texture, two on it and
        // two after it.
        host::MTLSamplerAddressMode mode;
        std::array<Rgba, 6> sixths;
    };
    const Case cases[] = {
        {host::MTLSamplerAddressModeClampToEdge, {a, a, a, b, b, b}},
        {host::MTLSamplerAddressModeRepeat, {a, b, a, b, a, b}},
        {host::MTLSamplerAddressModeMirrorRepeat, {b, a, a, b, b, a}},
        {host::MTLSamplerAddressModeClampToZero, {zero, zero, a, b, zero, zero}},
        {host::MTLSamplerAddressModeMirrorClampToEdge, {b, a, a, b, b, b}},
    };
    for (const Case& c : cases)
    {
        host::MTLSamplerDescriptor sampler;
        // Only u leaves the range 0 to 1, but both axes get the mode.
        sampler.sAddressMode = sampler.tAddressMode = c.mode;
        DrawTextured(*device, target, texture, sampler, -1.0f, 2.0f);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(Pixel(*target, static_cast<uint32_t>((k + 0.5) * kSize / 6), 32), c.sixths[k])
                << "mode " << c.mode << " sixth " << k;
    }
}

TEST_F(VulkanTextureTest, EveryFormatReadsBackWhatWasWritten)
{
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    struct Case
    {
        host::MTLPixelFormat format;
        // For a compressed format this is one row of two 4 x 4 blocks: 16 bytes with 8-byte
        // blocks, 32 with 16-byte blocks.
        size_t rowBytes; // of an 8 x 8 texture
    };
    const Case cases[] = {
        {host::MTLPixelFormatA8Unorm, 8},         {host::MTLPixelFormatR8Unorm, 8},
        {host::MTLPixelFormatRG8Unorm, 16},       {host::MTLPixelFormatRG16Float, 32},
        {host::MTLPixelFormatRGBA8Unorm, 32},     {host::MTLPixelFormatRGBA8Unorm_sRGB, 32},
        {host::MTLPixelFormatBGRA8Unorm, 32},     {host::MTLPixelFormatBGRA8Unorm_sRGB, 32},
        {host::MTLPixelFormatRGBA16Float, 64},    {host::MTLPixelFormatRGBA32Float, 128},
        {host::MTLPixelFormatEAC_R11Unorm, 16},   {host::MTLPixelFormatEAC_R11Snorm, 16},
        {host::MTLPixelFormatEAC_RG11Unorm, 32},  {host::MTLPixelFormatEAC_RG11Snorm, 32},
        {host::MTLPixelFormatEAC_RGBA8, 32},      {host::MTLPixelFormatEAC_RGBA8_sRGB, 32},
        {host::MTLPixelFormatETC2_RGB8, 16},      {host::MTLPixelFormatETC2_RGB8_sRGB, 16},
        {host::MTLPixelFormatETC2_RGB8A1, 16},    {host::MTLPixelFormatETC2_RGB8A1_sRGB, 16},
        {host::MTLPixelFormatDepth32Float, 32},   {host::MTLPixelFormatDepth32Float_Stencil8, 64},
    };
    for (const Case& c : cases)
    {
        const bool compressed = host::MTLPixelFormatIsCompressed(c.format);
        // Eight pixel rows make two rows of blocks.
        const size_t rows = compressed ? 2 : 8;
        std::vector<uint8_t> bytes(c.rowBytes * rows);
        // Random bits will do even for the float formats, since the data has to come back bit for
        // bit and is never interpreted.
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(random());
        // Arbitrary bits aren't a valid depth, so each texel's first four bytes are replaced.
        if (c.format == host::MTLPixelFormatDepth32Float || c.format == host::MTLPixelFormatDepth32Float_Stencil8)
        {
            // Depths lie in [0, 1]; the stencil texel's last three bytes are unused.
            const size_t texel = c.format == host::MTLPixelFormatDepth32Float ? 4 : 8;
            for (size_t at = 0; at < bytes.size(); at += texel)
            {
                // The remainder runs from 0 to 999, so both ends, 0 and 1, can occur.
                const float depth = static_cast<float>(random() % 1000) / 999.0f;
                std::memcpy(&bytes[at], &depth, 4);
                if (texel == 8)
                    std::memset(&bytes[at + 5], 0, 3);
            }
        }
        auto texture = Upload(*device, c.format, 8, 8, bytes.data(), c.rowBytes);
        ASSERT_TRUE(texture) << c.format;
        // Filled with a value other than 0, so bytes that getBytes leaves unwritten don't look
        // like zeros.
        std::vector<uint8_t> back(bytes.size(), 0xCD);
        texture->getBytes(back.data(), c.rowBytes, host::MTLRegionMake2D(0, 0, 8, 8), 0);
        EXPECT_EQ(back, bytes) << "format " << c.format;
    }
}

TEST_F(VulkanTextureTest, CompressedTexturesAreSampledWhetherOrNotTheDeviceDecodes)
{
    // One ETC2 block: differential mode, red 31, green 0, blue 15, every pixel +2.
    const uint8_t block[8] = {0xF8, 0x00, 0x78, 0x02, 0, 0, 0, 0};
    std::vector<uint8_t> blocks;
    // An 8 x 8 texture takes 2 x 2 blocks, stored as two rows of 16 bytes.
    for (int i = 0; i < 4; ++i)
        blocks.insert(blocks.end(), block, block + 8);
    for (bool decode : {false, true})
    {
        host::MTLDeviceOptions options;
        options.decodeCompressedTextures = decode;
        // The decoding option is fixed when a device is made, so that pass needs a device of its
        // own; the other uses the fixture's.
        auto own = decode ? host::MTLCreateDevice(options) : device;
        ASSERT_TRUE(own);
        auto texture = Upload(*own, host::MTLPixelFormatETC2_RGB8, 8, 8, blocks.data(), 16);
        ASSERT_TRUE(texture);
        auto ownTarget = DrawWhole(*own, texture);
        // Five-bit values widen by repeating their top bits: 31 becomes 255, 0 stays 0 and 15
        // becomes 15 * 8 + 3 = 123. Adding 2 gives 255 (clamped), 2 and 125. The format has no
        // alpha, so it reads as 255.
        EXPECT_EQ(Pixel(*ownTarget, 20, 40), (Rgba{255, 2, 125, 255})) << (decode ? "decoded" : "as the device has it");
    }
}

// A one-channel colour texture (glyph coverage, a mask) reads as white with its value in alpha,
// so a shader that tints it draws its colour only where the value is; A8 reads as alpha alone.
TEST_F(VulkanTextureTest, OneChannelTexturesReadTheirValueInAlpha)
{
    const std::vector<uint8_t> bytes(16, 200);
    // One EAC block of base 200, multiplier 0, table 0 and every pixel's index 4 (+2): 1606 of 2047.
    const std::vector<uint8_t> block = {200, 0x00, 0x92, 0x49, 0x24, 0x92, 0x49, 0x24};
    struct Case
    {
        host::MTLPixelFormat format;
        bool decode;
        // A reference, so the vectors above have to outlive the table.
        const std::vector<uint8_t>& texels;
        size_t rowBytes; // of a 4 x 4 texture
        Rgba shown;
    };
    const Case cases[] = {
        {host::MTLPixelFormatR8Unorm, false, bytes, 4, {255, 255, 255, 200}},
        {host::MTLPixelFormatA8Unorm, false, bytes, 4, {0, 0, 0, 200}},
        {host::MTLPixelFormatEAC_R11Unorm, false, block, 8, {255, 255, 255, 200}},
        {host::MTLPixelFormatEAC_R11Unorm, true, block, 8, {255, 255, 255, 200}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "format " << c.format << (c.decode ? ", decoded" : ""));
        host::MTLDeviceOptions options;
        options.decodeCompressedTextures = c.decode;
        // Declared before the texture, so a device made here is released after the texture made
        // from it.
        auto own = c.decode ? host::MTLCreateDevice(options) : device;
        ASSERT_TRUE(own);
        auto texture = Upload(*own, c.format, 4, 4, c.texels.data(), c.rowBytes);
        ASSERT_TRUE(texture);
        // The target returned by DrawWhole lives until the end of this statement, long enough for
        // Pixel to read it.
        const Rgba shown = Pixel(*DrawWhole(*own, texture), 20, 40);
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(shown[channel], c.shown[channel], 1) << "channel " << channel;
    }
}

TEST_F(VulkanTextureTest, BadRegionsAreRefusedAndChangeNothing)
{
    const uint8_t zeros[64 * 4] = {};
    auto texture = Upload(*device, host::MTLPixelFormatRGBA8Unorm, 8, 8, zeros, 32);
    // The first byte is 1 and the rest are 0, so an accepted write would show at the first byte of
    // its region.
    const uint8_t ones[64 * 4] = {1};
    // The columns and rows would run from 6 to 9, but the last is 7.
    texture->replaceRegion(host::MTLRegionMake2D(6, 6, 4, 4), 0, ones, 16);  // beyond the edge
    // The texture was made without mipmaps, so level 0 is the only one.
    texture->replaceRegion(host::MTLRegionMake2D(0, 0, 4, 4), 1, ones, 16);  // no level 1
    // Four texels of 4 bytes need 16 bytes per row.
    texture->replaceRegion(host::MTLRegionMake2D(0, 0, 4, 4), 0, ones, 8);   // rows too short
    auto etc = device->newTextureWithDescriptor(
        host::MTLTextureDescriptor::texture2DDescriptor(host::MTLPixelFormatETC2_RGB8, 8, 8, false));
    // Compressed data can only be replaced in whole 4 x 4 blocks, so a region can't start at x =
    // 2.
    etc->replaceRegion(host::MTLRegionMake2D(2, 0, 4, 4), 0, ones, 8);       // off the block grid
    // Starting from 0xCD, the zeros expected below also prove that getBytes accepted the full
    // region and filled it.
    std::vector<uint8_t> back(64 * 4, 0xCD);
    texture->getBytes(back.data(), 32, host::MTLRegionMake2D(0, 0, 8, 8), 0);
    EXPECT_EQ(back, std::vector<uint8_t>(64 * 4, 0));
    std::vector<uint8_t> blocks(32, 0xCD);
    etc->getBytes(blocks.data(), 16, host::MTLRegionMake2D(0, 0, 8, 8), 0);
    // Nothing was ever uploaded to this texture, so the check also relies on a new texture reading
    // as zeros.
    EXPECT_EQ(blocks, std::vector<uint8_t>(32, 0));
}
