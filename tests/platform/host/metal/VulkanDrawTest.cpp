/*
 * Draws simple shapes into a small target on a real Vulkan device and reads single pixels back to
 * check orientation, culling, strip restart, lines, viewport and scissor. The fixture makes the
 * device, target, pipeline and identity uniforms once per test. Begin opens a frame that clears
 * the target and binds what the draws share, Draw adds vertices, and the frame has to be finished
 * before a pixel is read. Since the uniforms are the identity, vertex positions are clip space
 * coordinates, with y up, while pixel rows count down from the top.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "MetalTestSupport.h"

using namespace metaltest;

namespace
{
using Rgba = std::array<uint8_t, 4>;
const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};

struct VulkanDrawTest : ::testing::Test
{
    // The skip returns from SetUp, and googletest then leaves the test body out, so the bodies can
    // use the members without checking them for null.
    void SetUp() override
    {
        device = VulkanDevice();
        if (!device)
            GTEST_SKIP() << "no Vulkan device";
        target = MakeTarget(*device, host::MTLPixelFormatBGRA8Unorm);
        pipeline = MakePipeline(*device, PrimitivePipeline(*device, "XPrim_PolyShader", host::MTLPixelFormatBGRA8Unorm));
        uniforms = IdentityUniforms(*device);
    }

    // Starts from a freshly cleared target, so no frame sees the pixels of the one before. Buffer
    // slot 1 takes the uniforms here; slot 0 is left for the vertices.
    Frame Begin()
    {
        Frame frame = BeginFrame(*VulkanQueue(), ClearPass(target));
        frame.encoder->setRenderPipelineState(pipeline);
        frame.encoder->setVertexBuffer(uniforms, 0, 1);
        return frame;
    }

    // The test keeps no handle to the vertex buffer, so the layer has to keep it alive until the
    // frame is done.
    void Draw(Frame& frame, const std::vector<Vertex>& vertices, host::MTLPrimitiveType type)
    {
        frame.encoder->setVertexBuffer(VertexBuffer(*device, vertices), 0, 0);
        frame.encoder->drawPrimitives(type, 0, vertices.size());
    }

    std::shared_ptr<host::MTLDevice> device;
    std::shared_ptr<host::MTLTexture> target;
    std::shared_ptr<host::MTLRenderPipelineState> pipeline;
    std::shared_ptr<host::MTLBuffer> uniforms;
};

Vertex At(float x, float y, std::array<float, 4> c)
{
    return Vertex{x, y, 0, 1, c[0], c[1], c[2], c[3], 0, 0};
}
} // namespace

TEST_F(VulkanDrawTest, TrianglesAreUprightAndCulledByWinding)
{
    // Left: counter-clockwise with y up, apex at the top. Right: clockwise.
    const std::vector<Vertex> triangles = {
        At(-0.9f, -0.9f, {1, 0, 0, 1}), At(-0.1f, -0.9f, {1, 0, 0, 1}), At(-0.5f, 0.9f, {1, 0, 0, 1}),
        At(0.1f, -0.9f, {0, 1, 0, 1}),  At(0.5f, 0.9f, {0, 1, 0, 1}),   At(0.9f, -0.9f, {0, 1, 0, 1})};
    // What is left of each triangle under one pairing of winding and cull mode. With
    // counter-clockwise as the front and back faces culled, the left triangle stays and the right
    // one goes; changing either setting swaps them.
    struct Case
    {
        host::MTLWinding winding;
        host::MTLCullMode cull;
        Rgba left, right;
    };
    const Case cases[] = {
        {host::MTLWindingCounterClockwise, host::MTLCullModeBack, kRed, kBlack},
        {host::MTLWindingCounterClockwise, host::MTLCullModeFront, kBlack, kGreen},
        {host::MTLWindingClockwise, host::MTLCullModeBack, kBlack, kGreen},
        {host::MTLWindingClockwise, host::MTLCullModeNone, kRed, kGreen},
    };
    for (const Case& c : cases)
    {
        Frame frame = Begin();
        frame.encoder->setFrontFacingWinding(c.winding);
        frame.encoder->setCullMode(c.cull);
        Draw(frame, triangles, host::MTLPrimitiveTypeTriangle);
        frame.Finish();
        // Pixel (16, 40) is about (-0.48, -0.27) in clip space, inside the left triangle; (48, 40)
        // is its counterpart in the right one.
        EXPECT_EQ(Pixel(*target, 16, 40), c.left) << c.winding << " " << c.cull;
        EXPECT_EQ(Pixel(*target, 48, 40), c.right) << c.winding << " " << c.cull;
    }
    // Upright: wide at the bottom of the picture, narrow at the top.
    EXPECT_EQ(Pixel(*target, 6, 54), kRed);
    // These checks read the frame of the last case, which culls nothing, so that case has to stay
    // last.
    EXPECT_EQ(Pixel(*target, 16, 12), kRed);
    // About (-0.80, 0.61): at that height the triangle's left edge is already near -0.56. Were the
    // picture upside down, this pixel would be red.
    EXPECT_EQ(Pixel(*target, 6, 12), kBlack);
}

TEST_F(VulkanDrawTest, IndexedStripsRestartAtTheAllOnesIndex)
{
    const std::array<float, 4> red{1, 0, 0, 1};
    // Two quads as strips: x in [-0.9, -0.3] and [0.3, 0.9].
    const std::vector<Vertex> vertices = {At(-0.9f, -0.5f, red), At(-0.9f, 0.5f, red), At(-0.3f, -0.5f, red),
                                          At(-0.3f, 0.5f, red),  At(0.3f, -0.5f, red), At(0.3f, 0.5f, red),
                                          At(0.9f, -0.5f, red),  At(0.9f, 0.5f, red)};
    for (host::MTLIndexType type : {host::MTLIndexTypeUInt16, host::MTLIndexTypeUInt32})
    {
        std::shared_ptr<host::MTLBuffer> indices;
        if (type == host::MTLIndexTypeUInt16)
        {
            // The restart index is the largest value of the index type, so each width needs its
            // own list.
            const uint16_t list[] = {0, 1, 2, 3, 0xFFFF, 4, 5, 6, 7};
            indices = device->newBufferWithBytes(list, sizeof(list), 0);
        }
        else
        {
            const uint32_t list[] = {0, 1, 2, 3, 0xFFFFFFFFu, 4, 5, 6, 7};
            indices = device->newBufferWithBytes(list, sizeof(list), 0);
        }
        Frame frame = Begin();
        frame.encoder->setVertexBuffer(VertexBuffer(*device, vertices), 0, 0);
        // Nine indices: four for each strip and the restart between them, which ends one strip
        // without naming a vertex.
        frame.encoder->drawIndexedPrimitives(host::MTLPrimitiveTypeTriangleStrip, 9, type, indices, 0);
        frame.Finish();
        EXPECT_EQ(Pixel(*target, 12, 32), kRed) << type;
        EXPECT_EQ(Pixel(*target, 52, 32), kRed) << type;
        // Column 32 lies in the gap around x = 0. If the restart were just skipped, triangles such
        // as 2, 3, 4 would bridge the gap and turn it red.
        EXPECT_EQ(Pixel(*target, 32, 32), kBlack) << "no triangle joins the two strips, index type " << type;
    }
}

TEST_F(VulkanDrawTest, LinesLightTheirRowOnly)
{
    // Row 20's centre in clip space.
    const float y = 1.0f - 2.0f * 20.5f / kSize;
    // Row 20 gives y = 1 - 41 / 64 = 0.359375. Aiming at the centre of the row keeps rounding from
    // moving the line to a neighbour.
    Frame frame = Begin();
    Draw(frame, {At(-1.0f, y, {0, 1, 0, 1}), At(1.0f, y, {0, 1, 0, 1})}, host::MTLPrimitiveTypeLine);
    frame.Finish();
    EXPECT_EQ(Pixel(*target, 10, 20), kGreen);
    EXPECT_EQ(Pixel(*target, 50, 20), kGreen);
    EXPECT_EQ(Pixel(*target, 10, 18), kBlack);
    EXPECT_EQ(Pixel(*target, 10, 22), kBlack);
}

TEST_F(VulkanDrawTest, ViewportAndScissorBoundTheDraw)
{
    const std::vector<Vertex> full = Quad(-1, -1, 1, 1, {1, 0, 0, 1});
    Frame frame = Begin();
    frame.encoder->setViewport(host::MTLViewport{0, 0, 32, 32, 0, 1});
    Draw(frame, full, host::MTLPrimitiveTypeTriangle);
    frame.Finish();
    EXPECT_EQ(Pixel(*target, 10, 10), kRed) << "the viewport's origin is the top left";
    EXPECT_EQ(Pixel(*target, 40, 10), kBlack);
    // With the origin at the bottom left, this pixel would be red instead.
    EXPECT_EQ(Pixel(*target, 10, 40), kBlack);

    // The new frame sets no viewport, and the red pixel at (40, 40) lies outside the earlier one,
    // so it also shows that the viewport doesn't carry over.
    frame = Begin();
    // Covers columns and rows 32 to 47: 40 is inside, 20 and 50 fall on either side.
    frame.encoder->setScissorRect(host::MTLScissorRect{32, 32, 16, 16});
    Draw(frame, full, host::MTLPrimitiveTypeTriangle);
    frame.Finish();
    EXPECT_EQ(Pixel(*target, 40, 40), kRed);
    EXPECT_EQ(Pixel(*target, 20, 20), kBlack);
    EXPECT_EQ(Pixel(*target, 50, 50), kBlack);
}
