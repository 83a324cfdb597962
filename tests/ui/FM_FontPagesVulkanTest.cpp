// The glyph pages as textures on the Vulkan device: what the GPU holds is read back and
// compared with the glyphs' own pixels under their rectangles.
#include <gtest/gtest.h>

#include "FontTestKit.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "metal/MTKView.h"
#include "metal/MTLDevice.h"
#include "metal/MTLTexture.h"

namespace
{
// The engine's device on a fresh Vulkan device for one test; not started where there is none.
class VulkanMetal
{
public:
    VulkanMetal()
    {
        // The engine's device is a shared instance, so any earlier one is shut down before it
        // starts on the new Vulkan device.
        HMetalDevice::GetInstance()->Shutdown();
        host::MTLDeviceOptions options;
        options.backend = host::MTLBackendKind::Vulkan;
        std::shared_ptr<host::MTLDevice> device = host::MTLCreateDevice(options);
        m_view->setDrawableSize(host::CGSize{64, 64});
        // Initialise is reached only with a device, and 0 is its success value.
        started = device && HMetalDevice::GetInstance()->Initialise(m_view.get(), device) == 0;
    }
    // The view is a member and is destroyed after this body, so it is still alive during the
    // shutdown.
    ~VulkanMetal() { HMetalDevice::GetInstance()->Shutdown(); }
    VulkanMetal(const VulkanMetal&) = delete;
    VulkanMetal& operator=(const VulkanMetal&) = delete;
    bool started = false;

private:
    std::shared_ptr<host::MTKView> m_view = std::make_shared<host::MTKView>();
};

std::vector<uint8_t> ReadBack(const HMetalTexture* page, uint32_t size, uint32_t bytesPerPixel)
{
    // The buffer starts as 0xCD, so bytes the read-back did not write are not mistaken for empty
    // texels. Rows are packed without padding: a one-byte page of 2048 takes 2048 * 2048 = 4194304
    // bytes.
    std::vector<uint8_t> bytes(static_cast<size_t>(size) * size * bytesPerPixel, 0xCD);
    page->GetBytes(bytes.data(), size * bytesPerPixel, {0, 0, size, size}, 0);
    return bytes;
}
} // namespace

TEST(FM_FontPagesVulkanTest, TheMainPageHoldsEachGlyphUnderItsRectangle)
{
    VulkanMetal metal;
    if (!metal.started)
        GTEST_SKIP() << "no Vulkan device";
    // Declared after metal, so it is destroyed first, while the device is still running.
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
        // The rectangle holds fractions of the page. 2048 is a power of two, so a texel edge such
        // as 37 / 2048 is exact in a float and multiplies back to 37 with nothing lost to the
        // cast.
        const uint32_t x0 = static_cast<uint32_t>(glyph->rect[0] * 2048.0f);
        const uint32_t y0 = static_cast<uint32_t>(glyph->rect[1] * 2048.0f);
        EXPECT_EQ(static_cast<uint32_t>(glyph->rect[2] * 2048.0f) - x0, static_cast<uint32_t>(glyph->width));
        const uint32_t w = static_cast<uint32_t>(glyph->width);
        for (uint32_t r = 0; r < static_cast<uint32_t>(glyph->height); ++r)
        {
            // The page row starts at (y0 + r) * 2048 + x0, while the glyph's own pixels are packed
            // at its width, so row r starts at r * w.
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
    // The side comes from the packing tree, so the test does not depend on a fixed page size.
    const uint32_t z = static_cast<uint32_t>(world.manager.GetSpecialTree().width);
    const std::vector<uint8_t> bytes = ReadBack(page, z, 4);
    const FM_Glyph* e000 = world.manager.GetSpecialFont()->GetTable()->GetSlot(0xE000);
    ASSERT_NE(e000, nullptr);
    EXPECT_EQ(e000->texture, page);
    // v runs from the rectangle's bottom row (top v) to its top row (bottom v).
    const uint32_t x0 = static_cast<uint32_t>(e000->rect[0] * z);
    // Rows in memory run downwards, so the smaller v, rect[3], gives the first row to read;
    // rect[1] lies 8 rows further down.
    const uint32_t top = static_cast<uint32_t>(e000->rect[3] * z);
    EXPECT_EQ(static_cast<uint32_t>(e000->rect[1] * z) - top, 8u);
    for (uint32_t r = 0; r < 8; ++r)
    {
        // Four bytes per texel; the first texel of each of the 8 rows is checked. The 0xCD fill
        // would fail both comparisons with 255.
        const uint8_t* texel = &bytes[((top + r) * z + x0) * 4];
        EXPECT_EQ(texel[0], 255) << "red first, as the loader stores it";
        EXPECT_EQ(texel[3], 255);
    }
}
