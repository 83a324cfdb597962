/*
 * Checks on a real Vulkan device that depth state and blend state do what their descriptors say.
 * The depth test layers overlapping quads in one frame, switching depth state between draws, then
 * reads back both the colours and the stored depths. The blend test runs a table of cases, each
 * with a pipeline of its own and a freshly cleared target, and compares one pixel. Both tests draw
 * with identity uniforms, so a quad's depth argument reaches the depth buffer unchanged, and both
 * skip without a Vulkan device.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "MetalTestSupport.h"
#include "metal/MTLDepthStencilState.h"

using namespace metaltest;

namespace
{
using Rgba = std::array<uint8_t, 4>;

// Allows a difference of 1 per channel, as a blend such as 191.5 may round either way.
void ExpectNear(const Rgba& actual, const Rgba& expected, const std::string& label)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1) << label << " channel " << i;
}
} // namespace

TEST(VulkanStateTest, DepthTestsAndWritesAsItsStateSays)
{
    auto device = VulkanDevice();
    if (!device)
        GTEST_SKIP() << "no Vulkan device";
    auto target = MakeTarget(*device, host::MTLPixelFormatRGBA8Unorm);
    auto depth = MakeTarget(*device, host::MTLPixelFormatDepth32Float);
    auto pipeline = MakePipeline(*device, PrimitivePipeline(*device, "XPrim_PolyShader", host::MTLPixelFormatRGBA8Unorm,
                                                            host::MTLPixelFormatDepth32Float));
    host::MTLDepthStencilDescriptor less;
    less.depthCompareFunction = host::MTLCompareFunctionLess;
    less.depthWriteEnabled = true;
    // Copies the comparison as well, so the two states differ only in whether they write.
    host::MTLDepthStencilDescriptor readOnly = less;
    readOnly.depthWriteEnabled = false;
    auto writing = device->newDepthStencilStateWithDescriptor(less);
    auto notWriting = device->newDepthStencilStateWithDescriptor(readOnly);

    host::MTLRenderPassDescriptor pass = ClearPass(target);
    pass.depthAttachment.texture = depth;
    pass.depthAttachment.loadAction = host::MTLLoadActionClear;
    // The depths are read back after the pass, so they have to be stored rather than discarded.
    pass.depthAttachment.storeAction = host::MTLStoreActionStore;
    pass.depthAttachment.clearDepth = 1.0;
    Frame frame = BeginFrame(*VulkanQueue(), pass);
    frame.encoder->setRenderPipelineState(pipeline);
    frame.encoder->setVertexBuffer(IdentityUniforms(*device), 0, 1);
    // Takes the frame by reference, so each call records into the same encoder under the depth
    // state set last. The state has to be set before the draws it is meant for.
    auto draw = [&](const std::vector<Vertex>& vertices)
    {
        frame.encoder->setVertexBuffer(VertexBuffer(*device, vertices), 0, 0);
        frame.encoder->drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, vertices.size());
    };
    frame.encoder->setDepthStencilState(writing);
    // Passes against the cleared 1.0 and leaves red at depth 0.5 over the whole target.
    draw(Quad(-1, -1, 1, 1, {1, 0, 0, 1}, 0.5f));
    draw(Quad(-1, -1, 0, 1, {0, 1, 0, 1}, 0.7f)); // behind: hidden
    draw(Quad(0, -1, 1, 1, {0, 0, 1, 1}, 0.3f));  // in front: drawn, depth 0.3
    frame.encoder->setDepthStencilState(notWriting);
    draw(Quad(-1, 0, 1, 1, {1, 1, 0, 1}, 0.1f)); // drawn in the top half, depth kept
    frame.Finish();

    // The lower half, which the last quad doesn't touch: red on the left, where green at 0.7
    // failed against 0.5, and blue on the right.
    EXPECT_EQ(Pixel(*target, 16, 48), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(*target, 48, 48), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(*target, 16, 16), (Rgba{255, 255, 0, 255}));
    float values[2];
    // Both depths come from the upper half, where the last quad was drawn at 0.1. Finding 0.5 and
    // 0.3 there shows that it passed the test without writing its depth.
    depth->getBytes(&values[0], 4, host::MTLRegionMake2D(16, 16, 1, 1), 0);
    depth->getBytes(&values[1], 4, host::MTLRegionMake2D(48, 16, 1, 1), 0);
    EXPECT_EQ(values[0], 0.5f);
    EXPECT_EQ(values[1], 0.3f);
}

TEST(VulkanStateTest, BlendOperationsAndWriteMasks)
{
    auto device = VulkanDevice();
    if (!device)
        GTEST_SKIP() << "no Vulkan device";
    auto target = MakeTarget(*device, host::MTLPixelFormatRGBA8Unorm);
    // The target starts at (128, 128, 128, 128); the source colour is drawn over it.
    struct Case
    {
        const char* name;
        host::MTLBlendOperation operation;
        host::MTLBlendFactor source, destination;
        bool blending;
        uint32_t mask;
        std::array<float, 4> colour;
        Rgba expected;
    };
    using F = host::MTLBlendFactor;
    // Alpha: red is 255 * 0.5 + 128 * 0.5 = 191.5, so 192, and green is 64. Max and min ignore the
    // factors: a source of 0.25 is 64, so max keeps 128 and min takes 64. Reverse subtract is
    // destination minus source, 128 - 64 = 64, and subtract is source minus destination, 255 - 128
    // = 127; negative results clamp to 0. In the last two cases blending is off, so the source
    // replaces the channels in the mask and the others stay at 128.
    const Case cases[] = {
        {"alpha", host::MTLBlendOperationAdd, F::MTLBlendFactorSourceAlpha, F::MTLBlendFactorOneMinusSourceAlpha, true,
         host::MTLColorWriteMaskAll, {1, 0, 0, 0.5f}, {192, 64, 64, 128}},
        {"max", host::MTLBlendOperationMax, F::MTLBlendFactorOne, F::MTLBlendFactorOne, true,
         host::MTLColorWriteMaskAll, {0.25f, 0.75f, 0.25f, 1}, {128, 191, 128, 255}},
        {"min", host::MTLBlendOperationMin, F::MTLBlendFactorOne, F::MTLBlendFactorOne, true,
         host::MTLColorWriteMaskAll, {0.25f, 0.75f, 0.25f, 1}, {64, 128, 64, 128}},
        {"reverse subtract", host::MTLBlendOperationReverseSubtract, F::MTLBlendFactorOne, F::MTLBlendFactorOne, true,
         host::MTLColorWriteMaskAll, {0.25f, 0.5f, 1, 0}, {64, 0, 0, 128}},
        {"subtract", host::MTLBlendOperationSubtract, F::MTLBlendFactorOne, F::MTLBlendFactorOne, true,
         host::MTLColorWriteMaskAll, {1, 0.25f, 0.5f, 1}, {127, 0, 0, 127}},
        {"red and alpha only", host::MTLBlendOperationAdd, F::MTLBlendFactorOne, F::MTLBlendFactorZero, false,
         host::MTLColorWriteMaskRed | host::MTLColorWriteMaskAlpha, {1, 1, 1, 1}, {255, 128, 128, 255}},
        {"nothing", host::MTLBlendOperationAdd, F::MTLBlendFactorOne, F::MTLBlendFactorZero, false,
         host::MTLColorWriteMaskNone, {1, 1, 1, 1}, {128, 128, 128, 128}},
    };
    // 128 / 255 is stored as exactly 128, where 0.5 would fall between 127 and 128.
    const double half = 128.0 / 255.0;
    for (const Case& c : cases)
    {
        host::MTLRenderPipelineDescriptor d = PrimitivePipeline(*device, "XPrim_PolyShader", host::MTLPixelFormatRGBA8Unorm);
        auto& attachment = d.colorAttachments[0];
        // Blending and the write mask are part of the pipeline, so each case has to build its own.
        attachment.blendingEnabled = c.blending;
        // Colour and alpha share one operation and one pair of factors, so a single table entry
        // describes all four channels.
        attachment.rgbBlendOperation = attachment.alphaBlendOperation = c.operation;
        attachment.sourceRGBBlendFactor = attachment.sourceAlphaBlendFactor = c.source;
        attachment.destinationRGBBlendFactor = attachment.destinationAlphaBlendFactor = c.destination;
        attachment.writeMask = c.mask;
        // Clearing again for each case keeps one result from becoming the destination of the next.
        Frame frame = BeginFrame(*VulkanQueue(), ClearPass(target, host::MTLClearColor{half, half, half, half}));
        frame.encoder->setRenderPipelineState(MakePipeline(*device, d));
        frame.encoder->setVertexBuffer(IdentityUniforms(*device), 0, 1);
        frame.encoder->setVertexBuffer(VertexBuffer(*device, Quad(-1, -1, 1, 1, c.colour)), 0, 0);
        frame.encoder->drawPrimitives(host::MTLPrimitiveTypeTriangle, 0, 6);
        frame.Finish();
        ExpectNear(Pixel(*target, 32, 32), c.expected, c.name);
    }
}
