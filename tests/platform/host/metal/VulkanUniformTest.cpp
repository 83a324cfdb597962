// Uniform blocks bound at offsets into a larger buffer, as a ring of per-draw blocks is: the
// phone takes any offset that is a multiple of four, whatever alignment the Vulkan device asks.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "MetalTestSupport.h"

using namespace metaltest;

namespace
{
using Rgba = std::array<uint8_t, 4>;
const Rgba kBlack{0, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
constexpr size_t kBlockBytes = 176;

// A buffer of zeros (a zero transform draws nothing) with the primitive block at each offset,
// its transform scaling x by scale and moving it by dx.
std::shared_ptr<host::MTLBuffer> BlocksAt(host::MTLDevice& device, const std::vector<size_t>& offsets,
                                          const std::vector<std::array<float, 2>>& scaleAndMove)
{
    size_t length = 0;
    for (size_t offset : offsets)
        length = std::max(length, offset + kBlockBytes);
    std::vector<uint8_t> bytes(length, 0);
    for (size_t i = 0; i < offsets.size(); ++i)
    {
        float block[kBlockBytes / 4] = {};
        block[0] = scaleAndMove[i][0];
        block[5] = block[10] = block[15] = 1.0f;
        block[12] = scaleAndMove[i][1];
        std::memcpy(bytes.data() + offsets[i], block, sizeof(block));
    }
    return device.newBufferWithBytes(bytes.data(), bytes.size(), 0);
}
} // namespace

class VulkanUniformOffsetTest : public ::testing::TestWithParam<size_t>
{
};

TEST_P(VulkanUniformOffsetTest, ABlockIsReadFromTheOffsetItWasBoundAt)
{
    auto device = VulkanDevice();
    if (!device)
        GTEST_SKIP() << "no Vulkan device";
    auto target = MakeTarget(*device, host::MTLPixelFormatRGBA8Unorm);
    Frame frame = BeginFrame(*VulkanQueue(), ClearPass(target));
    frame.encoder->setRenderPipelineState(MakePipeline(
        *device, PrimitivePipeline(*device, "XPrim_PolyShader", host::MTLPixelFormatRGBA8Unorm)));
    frame.encoder->setVertexBuffer(BlocksAt(*device, {GetParam()}, {{1.0f, 0.0f}}), GetParam(), 1);
    frame.encoder->setVertexBuffer(VertexBuffer(*device, Quad(-1, -1, 1, 1, {0, 1, 0, 1})), 0, 0);
    frame.encoder->drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 6);
    frame.Finish();
    for (uint32_t x : {0u, 31u, 63u})
        EXPECT_EQ(Pixel(*target, x, 32), kGreen) << "offset " << GetParam() << ", pixel " << x;
}

// 56 is the stride of the destruction ring's blocks; 4 and 8 are below any device's alignment.
INSTANTIATE_TEST_SUITE_P(Offsets, VulkanUniformOffsetTest, ::testing::Values(0, 4, 8, 56, 112, 200));

TEST(VulkanUniformTest, SuccessiveDrawsReadTheirOwnBlockOfOneRing)
{
    auto device = VulkanDevice();
    if (!device)
        GTEST_SKIP() << "no Vulkan device";
    auto target = MakeTarget(*device, host::MTLPixelFormatRGBA8Unorm);
    // The left half's block at 56, the right half's at 56 + 184: the quad of x from -1 to 1 is
    // halved and moved each way.
    const std::vector<size_t> offsets = {56, 240};
    auto ring = BlocksAt(*device, offsets, {{0.5f, -0.5f}, {0.5f, 0.5f}});
    Frame frame = BeginFrame(*VulkanQueue(), ClearPass(target));
    frame.encoder->setRenderPipelineState(MakePipeline(
        *device, PrimitivePipeline(*device, "XPrim_PolyShader", host::MTLPixelFormatRGBA8Unorm)));
    frame.encoder->setVertexBuffer(VertexBuffer(*device, Quad(-1, -0.5f, 1, 0.5f, {0, 1, 0, 1})), 0, 0);
    frame.encoder->setVertexBuffer(ring, offsets[0], 1);
    frame.encoder->drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 6);
    frame.encoder->setVertexBuffer(ring, offsets[1], 1);
    frame.encoder->drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 6);
    frame.Finish();
    EXPECT_EQ(Pixel(*target, 2, 32), kGreen);
    EXPECT_EQ(Pixel(*target, 61, 32), kGreen);
    EXPECT_EQ(Pixel(*target, 32, 4), kBlack) << "each block moves only its own draw";
}

// What a copy takes: the block as the function declares it (the primitive block ends with its
// last float at 160), not the rest of the buffer.
TEST(VulkanUniformTest, APipelineKnowsTheBytesEachOfItsBlocksSpans)
{
    auto device = VulkanDevice();
    if (!device)
        GTEST_SKIP() << "no Vulkan device";
    auto pipeline =
        MakePipeline(*device, PrimitivePipeline(*device, "XPrim_TexShader", host::MTLPixelFormatRGBA8Unorm));
    ASSERT_TRUE(pipeline);
    EXPECT_EQ(pipeline->GetBindings().uniformSizes[1], 164u);
    EXPECT_EQ(pipeline->GetBindings().uniformSizes[0], 0u) << "no block there";
}
