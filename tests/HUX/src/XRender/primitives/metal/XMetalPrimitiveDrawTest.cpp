// Primitives drawn through the Metal primitive system on the Vulkan back end and read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MetalPrimitiveTestKit.h"
#include "../../debugtext/DebugFontTestKit.h"
#include "XRender/debugtext/XDebugFont.h"
#include "XRender/debugtext/XRM_DebugText.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/display/XMetalDisplay.h"
#include "XRender/helpers/XDrawHelpers.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/primitives/metal/XMetalPrimitiveSystem.h"
#include "metal/MTLRenderCommandEncoder.h"

using namespace MetalPrimitiveTest;

namespace
{
// Gives each test its own primitive system of four layers on the device that the base fixture sets
// up.
class XMetalPrimitiveDrawTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so it has to be checked here
        // before anything is built on a device that may not exist.
        if (IsSkipped())
            return;
        system = std::make_unique<XMetalPrimitiveSystem>();
        system->Initialise(4, 19999, 0);
    }
    void TearDown() override
    {
        // The system goes first, while the device its pipelines and buffers came from is still
        // there.
        system.reset();
        FrameTest::TearDown();
    }

    std::unique_ptr<XMetalPrimitiveSystem> system;
};

// The loader handed to the debug text. It checks that the text asks for the font by its known name
// and then loads the bundled copy.
HRESULT LoadDebugFont(const char* name, XImage** out)
{
    EXPECT_STREQ(name, XDebugFont::kImageName);
    return DebugFontTest::LoadBundledFont(name, out);
}
} // namespace

TEST_F(XMetalPrimitiveDrawTest, RectanglesLinesCirclesAndTextMatchTheGolden)
{
    BeginPass(64, 64, kBGRA, true, {0.1, 0.1, 0.2, 1});
    const float red[4] = {1, 0, 0, 1};
    // Four RGBA colours, one a corner: yellow, cyan, magenta and white. They take effect through
    // the corner colour flag; without it a single colour is read.
    const float corners[16] = {1, 1, 0, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1};
    const float green[4] = {0, 1, 0, 1};
    const float blue[4] = {0.3f, 0.5f, 1, 1};
    XDrawHelpers::DrawRect(system.get(), 0, -30, 30, 20, 12, 0, 0, red, 0);
    XDrawHelpers::DrawRect(system.get(), 0, 6, 30, 24, 16, 0, 0, corners, kPrimitiveFlag_CornerColours);
    XDrawHelpers::DrawRect(system.get(), 0, -20, 10, 14, 14, 1, 30.0f, nullptr, 0);
    const float from[3] = {-30, -30, 0};
    const float to[3] = {30, -12, 0};
    XDrawHelpers::DrawLine(system.get(), 0, from, to, 1, 0, green, 0);
    const float centre[3] = {12, -4, 0};
    XDrawHelpers::DrawCircle(system.get(), 0, centre, 16, 10, blue, 0);
    // The shapes are drawn before the text is made, so the text comes out on top where they
    // overlap and both end in the same pass.
    EXPECT_EQ(system->FlushLayer(0, ScreenMatrix(64, 64), encoder), 1u);

    std::unique_ptr<XRM_DebugText> text = XRM_DebugText::Create(XDebugFont::kImageName, LoadDebugFont);
    ASSERT_NE(text->GetShape(), nullptr);
    text->PrintText("Hux\n");
    text->PrintAt(30, 50, "42");
    // Five glyphs: three of "Hux" and two of "42". The line break is not counted.
    EXPECT_EQ(text->Draw(system.get(), encoder), 5u);
    Finish();
    ExpectGoldenPng(ReadRGBA(), width, height, "primitives/metal/data/primitives.png");
}

TEST_F(XMetalPrimitiveDrawTest, ABatchOf19999QuadsDrawsEveryQuad)
{
    // One pixel a quad over a 160 x 125 target: quads past the index buffer's 10,922 land too.
    BeginPass(160, 125, kRGBA, true);
    const float white[4] = {1, 1, 1, 1};
    // Fills the target row by row. It has 160 * 125 = 20,000 pixels, so the last quad, 19,998,
    // lands in column 158 of row 124 and one pixel stays black.
    for (uint32_t i = 0; i < 19999; ++i)
    {
        const float x = static_cast<float>(i % 160) - 80.0f;
        const float y = 62.0f - static_cast<float>(i / 160);
        XDrawHelpers::DrawRect(system.get(), 2, x, y, 1, 1, 0, 0, white, 0);
    }
    // The draw call count keeps running over the life of the system, so the test takes the
    // difference around the flush.
    const uint64_t before = system->GetDrawCallCount();
    system->FlushLayer(2, ScreenMatrix(160, 125), encoder);
    Finish();
    EXPECT_EQ(system->GetDrawCallCount() - before, 2u) << "10,922 quads and then the other 9,077";
    const std::vector<uint8_t> pixels = ReadRGBA();
    uint32_t lit = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        lit += pixels[i] == 255 ? 1 : 0;
    // Each quad has a pixel to itself, so a quad that is lost or lands on another one lowers the
    // count.
    EXPECT_EQ(lit, 19999u);
}

TEST_F(XMetalPrimitiveDrawTest, EveryPipelineOfTheTableIsBuilt)
{
    uint32_t count = 0;
    const XMetalPrimitivePipelines::Row* rows = XMetalPrimitivePipelines::GetRows(&count);
    EXPECT_EQ(count, 36u);
    // Goes by the table's own rows, so a row whose pipeline could not be built is reported by its
    // label.
    for (uint32_t i = 0; i < count; ++i)
        EXPECT_NE(system->GetPipeline(rows[i].group, rows[i].entry), nullptr) << rows[i].label;
    // A group or entry that the table lacks gives null instead of failing, and the draw code has
    // to expect that.
    EXPECT_EQ(system->GetPipeline(0, 0), nullptr);
    EXPECT_EQ(system->GetPipeline(7, 0), nullptr);
    EXPECT_EQ(system->GetPipeline(3, 1), nullptr) << "silhouettes have no RGBA entry";
    EXPECT_NE(system->GetDepthStencilState(), nullptr);
}

TEST_F(XMetalPrimitiveDrawTest, AGroupWithoutAnRGBAEntryDrawsNothingOnAnRGBATarget)
{
    BeginPass(16, 16, kRGBA, true);
    const float effect[4] = {1, 1, 1, 1};
    TextureDesc desc;
    desc.pixelFormat = kRGBA;
    desc.width = desc.height = 4;
    HMetalTexture* texture = device->CreateTexture(nullptr, desc);
    // The texture has no contents, which does not matter because nothing may be drawn with it.
    XDrawHelpers::DrawSilhouette(system.get(), 1, texture, effect, -8, 8, 16, 16, 0, 0, 0, nullptr);
    const uint64_t before = system->GetDrawCallCount();
    system->FlushLayer(1, ScreenMatrix(16, 16), encoder);
    Finish();
    EXPECT_EQ(system->GetDrawCallCount(), before);
    // No refused draw means the batch was dropped before it reached the encoder, not sent there
    // without a usable pipeline.
    EXPECT_EQ(encoder->GetMTLEncoder()->GetRefusedDrawCount(), 0u);
}

TEST_F(XMetalPrimitiveDrawTest, APolygonOfMoreQuadsThanTheIndexBufferCoversDrawsEveryQuad)
{
    // One polygon record of 12,000 one-pixel quads: its batch counts quads, not records, and is
    // drawn in two parts.
    BeginPass(160, 80, kRGBA, true);
    // 12,000 quads fill 75 rows of 160, which leaves the last five rows of the target black.
    constexpr uint32_t kQuads = 12000;
    std::vector<XPrimitiveVertex> vertices;
    vertices.reserve(kQuads * 4);
    for (uint32_t i = 0; i < kQuads; ++i)
    {
        const float x = static_cast<float>(i % 160) - 80.0f;
        const float top = 40.0f - static_cast<float>(i / 160);
        // Bottom-left, top-left, top-right, bottom-right, as the quad indices take them.
        const float corners[4][2] = {{x, top - 1}, {x, top}, {x + 1, top}, {x + 1, top - 1}};
        for (const auto& corner : corners)
            vertices.push_back({corner[0], corner[1], 0, 1, 1, 1, 1, 1, 0, 0});
    }
    XPrimitive* polygon = system->NewPrimitive(3, 0);
    ASSERT_NE(polygon, nullptr);
    polygon->type = kPrimitive_Polygon;
    // Replaces the default flags, so the depth flag is off for this record.
    polygon->flags = kPrimitiveFlag_Matrix;
    // The record points into the vector without copying it, so the vector has to stay alive and
    // unchanged until the flush has built the batch.
    polygon->vertices = vertices.data();
    polygon->vertexCount = static_cast<uint32_t>(vertices.size());
    const float white[4] = {1, 1, 1, 1};
    XPrimitiveSystem::SetColours(polygon, 0, white);
    const uint64_t before = system->GetDrawCallCount();
    system->FlushLayer(3, ScreenMatrix(160, 80), encoder);
    Finish();
    // The split has to work inside a single record here: 12,000 - 10,922 = 1,078 quads remain for
    // the second draw.
    EXPECT_EQ(system->GetDrawCallCount() - before, 2u) << "10,922 quads and then the other 1,078";
    const std::vector<uint8_t> pixels = ReadRGBA();
    uint32_t lit = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        lit += pixels[i] == 255 ? 1 : 0;
    EXPECT_EQ(lit, kQuads);
}

TEST_F(XMetalPrimitiveDrawTest, AFlushWithoutAnEncoderDrawsNothingAndEmptiesTheLayer)
{
    TextureDesc desc;
    desc.pixelFormat = kRGBA;
    desc.width = desc.height = 4;
    HMetalTexture* texture = device->CreateTexture(nullptr, desc);
    const float white[4] = {1, 1, 1, 1};
    // A textured quad and a line are queued so that both kinds of batch go through the flush
    // without an encoder.
    XDrawHelpers::DrawTexturedRect(system.get(), 1, texture, -2, 2, 4, 4, 0, 0, white, 0);
    const float from[3] = {0, 0, 0};
    const float to[3] = {1, 1, 0};
    XDrawHelpers::DrawLine(system.get(), 1, from, to, 1, 0, white, 0);
    const uint64_t before = system->GetDrawCallCount();
    // The flush returns 1 as it does with an encoder, so the result does not show that nothing was
    // drawn; the unchanged count does.
    EXPECT_EQ(system->FlushLayer(1, ScreenMatrix(16, 16), nullptr), 1u);
    EXPECT_EQ(system->GetDrawCallCount(), before);
    EXPECT_EQ(system->GetLayer(1)->count, 0u);
}

TEST_F(XMetalPrimitiveDrawTest, TheFirstLineBatchMakesTheSequentialLineIndicesOnce)
{
    BeginPass(16, 16, kRGBA, true);
    // The device makes this buffer on demand, so the pointer has to be null before the first line
    // is flushed.
    EXPECT_EQ(device->GetLineIndexBuffer(), nullptr);
    const float white[4] = {1, 1, 1, 1};
    const float from[3] = {-4, 0, 0};
    const float to[3] = {4, 0, 0};
    XDrawHelpers::DrawLine(system.get(), 0, from, to, 1, 0, white, 0);
    system->FlushLayer(0, ScreenMatrix(16, 16), encoder);
    HMetalBuffer* lines = device->GetLineIndexBuffer();
    ASSERT_NE(lines, nullptr);
    // 65,535 indices of two bytes each make 131,070 bytes.
    ASSERT_EQ(lines->GetLength(), 131070u);
    const auto* indices = static_cast<const uint16_t*>(lines->GetContents());
    // Samples 15 places, 0 to 61,166 in steps of 4,369, each of which must hold its own position.
    // The last index is checked separately, as the steps do not reach it.
    for (uint32_t i = 0; i < 65535; i += 4369)
        EXPECT_EQ(indices[i], i);
    EXPECT_EQ(indices[65534], 65534);
    XDrawHelpers::DrawLine(system.get(), 0, from, to, 1, 0, white, 0);
    system->FlushLayer(0, ScreenMatrix(16, 16), encoder);
    // The second line must use the same buffer. A new one would leave draws that are already
    // encoded depending on the old one.
    EXPECT_EQ(device->GetLineIndexBuffer(), lines);
    Finish();
}

TEST_F(XMetalPrimitiveDrawTest, AScissoredGlyphIsClippedToItsRectangleOnTheCurrentDisplay)
{
    // On a 64 x 32 display the layer's (-16, 8) with 8 x 4 comes to x = trunc(32 - 16 + 0.5) = 16,
    // y = trunc(16 - (8 + 0.5)) = 7, width trunc(8 + 0.5) = 8 and height trunc(4 + 0.5) = 4.
    XDisplayManager* displays = XDisplayManager::GetInstance();
    // The display manager is shared by the whole process, so displays left by earlier tests are
    // dropped first, and this test's own display is dropped again before its checks.
    displays->Reset();
    XMetalDisplay* display = new XMetalDisplay;
    display->Reset();
    const uint32_t id = displays->Create(display, "HuxManualDisplay", nullptr);
    ASSERT_NE(id, 0u);
    ASSERT_EQ(displays->Get(id), 0);
    display->AssignSize(64, 32);

    BeginPass(64, 32, kRGBA, true);
    TextureDesc desc;
    desc.pixelFormat = kRGBA;
    desc.width = desc.height = 4;
    HMetalTexture* texture = device->CreateTexture(nullptr, desc);
    // Opaque white, four pixels square at four bytes each, so a row takes 16 bytes. With white
    // contents the red channel alone shows where the glyph was drawn.
    const std::vector<uint8_t> opaque(4 * 4 * 4, 255);
    texture->ReplaceBytes({0, 0, 4, 4}, 0, opaque.data(), 16);
    const float white[4] = {1, 1, 1, 1};
    const float uv[4] = {0, 0, 1, 1};
    const float scissor[4] = {-16, 8, 8, 4};
    // The glyph covers the whole 64 x 32 target, so any black pixel is the work of the scissor
    // rectangle.
    XDrawHelpers::DrawGlyph(system.get(), 0, texture, uv, -32, 16, 64, 32, 0, 0, white,
                            kPrimitiveFlag_Scissor, scissor);
    system->FlushLayer(0, ScreenMatrix(64, 32), encoder);
    // Copied while the encoder is still open, so the rectangle can be checked in numbers as well
    // as by its effect on the pixels.
    const HMetalScissorRect rect = encoder->GetState().scissor;
    Finish();
    displays->Reset();
    EXPECT_EQ(rect.x, 16u);
    EXPECT_EQ(rect.y, 7u);
    EXPECT_EQ(rect.width, 8u);
    EXPECT_EQ(rect.height, 4u);
    const std::vector<uint8_t> pixels = ReadRGBA();
    for (uint32_t y = 0; y < 32; ++y)
        for (uint32_t x = 0; x < 64; ++x)
        {
            // The far edges are exclusive: 16 + 8 = 24 and 7 + 4 = 11, so columns 16 to 23 and
            // rows 7 to 10 are lit.
            const bool inside = x >= 16 && x < 24 && y >= 7 && y < 11;
            EXPECT_EQ(pixels[(y * 64 + x) * 4], inside ? 255 : 0) << x << ", " << y;
        }
}

TEST_F(XMetalPrimitiveDrawTest, APassWithoutDepthDrawsWithTheTablesStateFittedToIt)
{
    // Canvases without depth (the background, the fish tank) take primitives of the standard
    // entries too, whose table state names a depth format.
    const struct
    {
        uint32_t format;
        bool depth;
    } cases[] = {{kBGRA, false}, {kRGBA, false}, {kBGRA, true}};
    // Each round opens a new pass on the same system, so states fitted to a pass without depth
    // must not be carried over to the last round, which has depth.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "format " << c.format << (c.depth ? " with depth" : " without depth"));
        BeginPass(16, 16, c.format, c.depth);
        const float red[4] = {1, 0, 0, 1};
        XDrawHelpers::DrawRect(system.get(), 0, -8, 8, 16, 16, 0, 0, red, 0);
        system->FlushLayer(0, ScreenMatrix(16, 16), encoder);
        // A pipeline or depth state that does not fit the pass would show up as a refused draw,
        // which tells that case apart from a quad drawn in the wrong place.
        const uint64_t refused = encoder->GetMTLEncoder()->GetRefusedDrawCount();
        Finish();
        EXPECT_EQ(refused, 0u);
        EXPECT_EQ(ReadRGBA()[0], 255);
    }
}

// The game's primitive layers hold 1,500 records: an overlay of more glyphs than that is drawn
// whole, its first line as well as its last, and every glyph it reports was drawn.
TEST_F(XMetalPrimitiveDrawTest, AnOverlayOfMoreGlyphsThanItsLayerHoldsIsDrawnWhole)
{
    // A second system with the game's sizes, because the fixture's layers hold 19,999 records and
    // would take the text without growing.
    auto game = std::make_unique<XMetalPrimitiveSystem>(80, 1500);
    game->Initialise(80, 1500, 0);
    std::unique_ptr<XRM_DebugText> text = XRM_DebugText::Create(XDebugFont::kImageName, LoadDebugFont);
    ASSERT_NE(text->GetShape(), nullptr);
    // 101 glyphs on the first line, then fifteen lines of 100: 1,601 in all.
    text->PrintText((std::string(101, 'A') + "\n").c_str());
    for (int line = 0; line < 15; ++line)
        text->PrintText((std::string(100, 'B') + "\n").c_str());
    BeginPass(800, 200, kRGBA, true);
    // The result has to count the glyphs really drawn: 101 + 15 * 100 = 1,601, which is 101 more
    // than a layer holds. If the overflow emptied the layer midway, the first lines would be
    // missing.
    EXPECT_EQ(text->Draw(game.get(), encoder), 1601u);
    Finish();
    const std::vector<uint8_t> pixels = ReadRGBA();
    // Counts the pixels with some red in rows top to bottom, the last row excluded, over the first
    // 760 columns.
    auto litIn = [&](uint32_t top, uint32_t bottom)
    {
        uint32_t lit = 0;
        for (uint32_t y = top; y < bottom; ++y)
            for (uint32_t x = 0; x < 760; ++x)
                lit += pixels[(static_cast<size_t>(y) * width + x) * 4] != 0 ? 1 : 0;
        return lit;
    };
    EXPECT_GT(litIn(0, 12), 1000u) << "the first line";
    // Sixteen lines of 12 pixels end at row 192, so the last line takes rows 180 to 191 and the
    // rows below must stay black.
    EXPECT_GT(litIn(180, 192), 1000u) << "the last line";
    EXPECT_EQ(litIn(192, 200), 0u) << "nothing below it";
    // Its layer now has room for it; the other layers kept theirs.
    EXPECT_GE(game->GetLayer(79)->capacity, 1601u);
    // The text uses layer 79, the last of the 80. Growing it must not leave records behind that
    // the next flush would draw again.
    EXPECT_EQ(game->GetLayer(79)->count, 0u) << "drawn and emptied";
    game.reset();
}
