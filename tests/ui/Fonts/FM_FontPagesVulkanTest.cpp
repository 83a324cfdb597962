// The glyph pages as textures on the Vulkan device: what the GPU holds is read back and
// compared with the glyphs' own pixels under their rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/FontTestKit.h"
#include "ui/UiVulkanKit.h"
#include "XRender/display/XDisplayManager.h"
#include "XRender/display/XMetalDisplay.h"
#include "XRender/metal/HMetalCommandBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPass.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/primitives/metal/XMetalPrimitiveSystem.h"
#include "metal/MTKView.h"
#include "metal/MTLCommandBuffer.h"
#include "metal/MTLDevice.h"
#include "metal/MTLRenderCommandEncoder.h"
#include "metal/MTLTexture.h"

namespace
{
std::vector<uint8_t> ReadBack(const HMetalTexture* page, uint32_t size, uint32_t bytesPerPixel)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(size) * size * bytesPerPixel, 0xCD);
    page->GetBytes(bytes.data(), size * bytesPerPixel, {0, 0, size, size}, 0);
    return bytes;
}
// One pass into an RGBA target of w x h, cleared to the background, with a depth target, as
// the drawable has, on the display of that size, so scissor rectangles land as the program's do.
class Frame
{
public:
    Frame(uint32_t w, uint32_t h, const float (&background)[4]) : m_width(w), m_height(h)
    {
        XDisplayManager::GetInstance()->Reset();
        auto* display = new XMetalDisplay;
        display->Reset();
        const uint32_t id = XDisplayManager::GetInstance()->Create(display, "HuxManualDisplay", nullptr);
        // Made the current display, which the flush takes the scissor's scale from.
        if (id == 0 || XDisplayManager::GetInstance()->Get(id) != 0)
            return;
        display->AssignSize(w, h);
        HMetalDevice* device = HMetalDevice::GetInstance();
        TextureDesc desc;
        desc.pixelFormat = kRgba;
        desc.width = w;
        desc.height = h;
        desc.usage = host::MTLTextureUsageShaderRead | host::MTLTextureUsageRenderTarget;
        m_colour = device->CreateTexture(nullptr, desc);
        TextureDesc depthDesc = desc;
        depthDesc.pixelFormat = kDepth;
        depthDesc.usage = host::MTLTextureUsageRenderTarget;
        HMetalTexture* depth = device->CreateTexture(nullptr, depthDesc);
        if (m_colour == nullptr || depth == nullptr)
            return;
        HMetalRenderPass* pass = device->CreateRenderPass("FontFrame");
        host::MTLRenderPassDescriptor& descriptor = pass->GetDescriptor();
        descriptor.colorAttachments[0].texture = m_colour->GetMTLTexture();
        descriptor.colorAttachments[0].loadAction = host::MTLLoadActionClear;
        descriptor.colorAttachments[0].storeAction = host::MTLStoreActionStore;
        descriptor.colorAttachments[0].clearColor =
            host::MTLClearColorMake(background[0], background[1], background[2], background[3]);
        descriptor.depthAttachment.texture = depth->GetMTLTexture();
        descriptor.depthAttachment.loadAction = host::MTLLoadActionClear;
        pass->SetColourAttachmentCount(1);
        m_commands = device->CreateCommandBuffer(false);
        encoder = device->CreateRenderEncoder(m_commands, pass);
        if (encoder != nullptr)
            encoder->SetViewport(0, 0, w, h, 0, 1);
    }
    ~Frame() { XDisplayManager::GetInstance()->Reset(); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // The layer's coordinates, centred on the target with y up, to clip space.
    XMatrix4f Screen() const
    {
        return {{{2.0f / static_cast<float>(m_width), 0, 0, 0},
                 {0, 2.0f / static_cast<float>(m_height), 0, 0},
                 {0, 0, 1, 0},
                 {0, 0, 0, 1}}};
    }
    // Ends and waits for the frame; every pixel as R, G, B, A, rows from the top.
    std::vector<uint8_t> Finish()
    {
        encoder->GetMTLEncoder()->endEncoding();
        m_commands->GetMTLCommandBuffer()->commit();
        m_commands->GetMTLCommandBuffer()->waitUntilCompleted();
        std::vector<uint8_t> pixels(static_cast<size_t>(m_width) * m_height * 4);
        m_colour->GetBytes(pixels.data(), m_width * 4, {0, 0, m_width, m_height}, 0);
        return pixels;
    }

    HMetalRenderEncoder* encoder = nullptr;

private:
    static constexpr uint32_t kRgba = 29;
    static constexpr uint32_t kDepth = 103;
    uint32_t m_width;
    uint32_t m_height;
    HMetalTexture* m_colour = nullptr;
    HMetalCommandBuffer* m_commands = nullptr;
};

// Where a glyph quad of the layer lands on a w x h target: its top-left pixel.
struct Placed
{
    const FM_Glyph* glyph;
    int32_t left, top;
};

std::vector<Placed> PlacedQuads(XPrimitiveSystem& primitives, uint32_t layer, uint32_t w, uint32_t h,
                                const std::vector<const FM_Glyph*>& glyphs)
{
    std::vector<Placed> out;
    const XPrimitiveLayer* l = primitives.GetLayer(layer);
    for (uint64_t i = 0; l != nullptr && i < l->count && i < glyphs.size(); ++i)
    {
        const XPrimitive& p = l->storage[i];
        const float x = p.x + p.matrix.m[3][0];
        const float y = p.y + p.matrix.m[3][1];
        out.push_back({glyphs[i], static_cast<int32_t>(static_cast<float>(w) / 2.0f + x),
                       static_cast<int32_t>(static_cast<float>(h) / 2.0f - y)});
    }
    return out;
}
} // namespace

// What the standard blend leaves of a glyph pixel of coverage c (0 to 255) in a colour over the
// background, as 0 to 255: the colour over the background by the coverage, and for alpha the
// coverage by itself over the background's alpha.
int Blended(const float* colour, const float* background, int channel, int c)
{
    const float a = static_cast<float>(c) / 255.0f;
    const float source = channel == 3 ? a : colour[channel];
    return static_cast<int>(std::lround(255.0f * (source * a + background[channel] * (1.0f - a))));
}

// A frame as the program draws one: font 1000 and the special font through the engine's
// primitive system on the Vulkan device, over a background that is not black, the pixels read
// back under every quad: each glyph shows its colour (white, or yellow for the second colour)
// where it covers and the background where it does not.
TEST(FM_FontPagesVulkanTest, AFrameInTheDefaultFontShowsEveryGlyphWholeAndUpright)
{
    VulkanMetal metal;
    if (!metal.started)
        GTEST_SKIP() << "no Vulkan device";
    constexpr uint32_t kW = 256, kH = 128;
    const float background[4] = {0, 0, 1, 1};
    Frame frame(kW, kH, background);
    ASSERT_NE(frame.encoder, nullptr);
    FontTest::FontWorld world;
    XMetalPrimitiveSystem primitives;
    primitives.Initialise(4, 2000, 0);
    world.manager.SetPrimitiveSystem(&primitives);
    FM_Font* font = world.manager.GetFont(world.manager.CreateFont("Blitzkrieg NF", 24, 1000));
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(world.manager.Update());

    const float white[4] = {1, 1, 1, 1};
    const float yellow[4] = {1, 1, 0, 1};
    auto draw = [&](const char* text, float y, bool second) {
        font->boxLeft = 0;
        font->boxTop = 0;
        font->boxRight = kW;
        font->boxBottom = kH;
        if (second)
        {
            std::copy(yellow, yellow + 4, font->secondColour);
            font->secondColourRequest = true;
        }
        font->DrawText(0, 0, text, white, true, 0, y);
    };
    // The pen starts on the box's lower edge, 64 below the middle: each line is lifted.
    draw("Hug", 100, false);
    draw("\xEE\x80\x83", 60, false);
    draw("Wide", 12, true);
    std::vector<const FM_Glyph*> glyphs;
    // The quads of "Wide", in the second colour, follow the four of the first two lines.
    constexpr size_t kFirstOfWide = 4;
    for (char32_t c : {U'H', U'u', U'g', U'\uE003', U'W', U'i', U'd', U'e'})
        glyphs.push_back(font->GetTable()->GetGlyph(c));
    ASSERT_EQ(primitives.GetLayer(0)->count, glyphs.size());
    const std::vector<Placed> placed = PlacedQuads(primitives, 0, kW, kH, glyphs);
    primitives.FlushLayer(0, frame.Screen(), frame.encoder);
    const std::vector<uint8_t> pixels = frame.Finish();
    auto at = [&](int32_t x, int32_t y) { return &pixels[(static_cast<size_t>(y) * kW + x) * 4]; };

    std::vector<bool> covered(static_cast<size_t>(kW) * kH, false);
    for (size_t i = 0; i < placed.size(); ++i)
    {
        const FM_Glyph& glyph = *placed[i].glyph;
        const int32_t w = static_cast<int32_t>(glyph.width), h = static_cast<int32_t>(glyph.height);
        SCOPED_TRACE(testing::Message() << "quad " << i << " at " << placed[i].left << ", " << placed[i].top);
        ASSERT_GE(placed[i].left, 0);
        ASSERT_GE(placed[i].top, 0);
        ASSERT_LE(placed[i].left + w, static_cast<int32_t>(kW));
        ASSERT_LE(placed[i].top + h, static_cast<int32_t>(kH));
        int worst = 0;
        for (int32_t r = 0; r < h; ++r)
        {
            for (int32_t c = 0; c < w; ++c)
            {
                const uint8_t* pixel = at(placed[i].left + c, placed[i].top + r);
                covered[static_cast<size_t>(placed[i].top + r) * kW + placed[i].left + c] = true;
                if (glyph.imageGlyph)
                {
                    // Upright: the image's upper rows (red) above its lower ones (blue).
                    const bool upper = r < h / 2;
                    EXPECT_EQ(pixel[0], upper ? 255 : 0) << "row " << r << " column " << c;
                    EXPECT_EQ(pixel[2], upper ? 0 : 255) << "row " << r << " column " << c;
                    continue;
                }
                // Every channel, for the second colour's glyphs as well: none of their pixels is
                // cut away by the clip they carry.
                const int coverage = glyph.pixels[static_cast<size_t>(r) * w + c];
                const float* colour = i >= kFirstOfWide ? yellow : white;
                for (int channel = 0; channel < 4; ++channel)
                    worst = std::max(worst, std::abs(pixel[channel] - Blended(colour, background, channel, coverage)));
            }
        }
        EXPECT_LE(worst, 2) << "the pixels under the quad are the glyph's own, in its colour over the background";
    }
    uint32_t strays = 0;
    for (uint32_t p = 0; p < kW * kH; ++p)
        strays += !covered[p] && (pixels[p * 4] != 0 || pixels[p * 4 + 1] != 0 || pixels[p * 4 + 2] != 255 ||
                                  pixels[p * 4 + 3] != 255)
                      ? 1
                      : 0;
    EXPECT_EQ(strays, 0u) << "nothing drawn outside the quads";
}

TEST(FM_FontPagesVulkanTest, TheMainPageHoldsEachGlyphUnderItsRectangle)
{
    VulkanMetal metal;
    if (!metal.started)
        GTEST_SKIP() << "no Vulkan device";
    FontTest::FontWorld world;
    FM_Font* font = world.manager.GetFont(world.manager.CreateFont("Arial", 20, 1000));
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(world.manager.Update());
    const HMetalTexture* page = world.manager.GetMainPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->GetMTLTexture());
    EXPECT_EQ(page->GetMTLTexture()->label(), "MainFont");
    const std::vector<uint8_t> bytes = ReadBack(page, 2048, 1);
    for (uint16_t code : {'a', 'W', 'g', '@'})
    {
        const FM_Glyph* glyph = font->GetTable()->GetSlot(code);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->texture, page);
        const uint32_t x0 = static_cast<uint32_t>(glyph->rect[0] * 2048.0f);
        const uint32_t y0 = static_cast<uint32_t>(glyph->rect[1] * 2048.0f);
        EXPECT_EQ(static_cast<uint32_t>(glyph->rect[2] * 2048.0f) - x0, static_cast<uint32_t>(glyph->width));
        const uint32_t w = static_cast<uint32_t>(glyph->width);
        for (uint32_t r = 0; r < static_cast<uint32_t>(glyph->height); ++r)
        {
            const std::vector<uint8_t> row(bytes.begin() + (y0 + r) * 2048 + x0, bytes.begin() + (y0 + r) * 2048 + x0 + w);
            const std::vector<uint8_t> own(glyph->pixels.begin() + r * w, glyph->pixels.begin() + (r + 1) * w);
            ASSERT_EQ(row, own) << static_cast<char>(code) << " row " << r;
        }
    }
}

TEST(FM_FontPagesVulkanTest, TheSpecialPageIsRgbaWithItsRectanglesUpsideDown)
{
    VulkanMetal metal;
    if (!metal.started)
        GTEST_SKIP() << "no Vulkan device";
    FontTest::FontWorld world;
    const HMetalTexture* page = world.manager.GetSpecialPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetMTLTexture()->label(), "Special");
    const uint32_t z = static_cast<uint32_t>(world.manager.GetSpecialTree().width);
    const std::vector<uint8_t> bytes = ReadBack(page, z, 4);
    const FM_Glyph* e000 = world.manager.GetSpecialFont()->GetTable()->GetSlot(0xE000);
    ASSERT_NE(e000, nullptr);
    EXPECT_EQ(e000->texture, page);
    // v runs from the rectangle's bottom row (top v) to its top row (bottom v).
    const uint32_t x0 = static_cast<uint32_t>(e000->rect[0] * z);
    const uint32_t top = static_cast<uint32_t>(e000->rect[3] * z);
    EXPECT_EQ(static_cast<uint32_t>(e000->rect[1] * z) - top, 8u);
    for (uint32_t r = 0; r < 8; ++r)
    {
        const uint8_t* texel = &bytes[((top + r) * z + x0) * 4];
        EXPECT_EQ(texel[0], 255) << "red first, as the loader stores it";
        EXPECT_EQ(texel[3], 255);
    }
}
