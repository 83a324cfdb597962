/*
 * Checks the path an image's pixels take from the CPU into a Metal texture: first the two format
 * tables, then UploadImage itself, by reading textures back and comparing bytes. A fixture
 * template puts the same image helpers on either a recording device or a Vulkan one. Tests build
 * an image with MakeImage, copy its pixels or change a setting, and only then upload, because a
 * successful upload can empty m_data. Halving of large images is a switch on the process-wide
 * resource manager, so tests that need it call TurnHalvingOn first and TearDown switches it off.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "XBase/Huxmo.h"
#include "XRender/draw/handlers/XMetalImageUpload.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/resources/XMetalApiResourceManager.h"
#include "XS/images/XImage.h"
#include "XS/images/ResampleImageLevel.h"
#include "XS/images/XImageFormat.h"
#include "XS/shaders/XShader.h"
#include "metal/MTLTexture.h"

using namespace DrawTest;

namespace
{
// On the recording device or on the Vulkan one.
template <class Device> class UploadFixture : public Device
{
protected:
    // A test that never called TurnHalvingOn has no manager and goes straight to the device's
    // teardown. Otherwise the flag is cleared before Release, since the pointer must not be used
    // once its reference is given back.
    void TearDown() override
    {
        // The manager is the process's one: the flag must not reach other tests.
        if (manager != nullptr)
        {
            manager->SetHalveLargeTextures(0);
            manager->Release();
        }
        Device::TearDown();
    }

    // An image of the format with its level layout computed and every byte numbered, and its
    // texture made as the texture-map handler makes it.
    HuxPtr<XImage> MakeImage(uint32_t format, uint16_t width, uint16_t height, uint16_t levels)
    {
        HuxPtr<XImage> image = Make<XImage>();
        image->m_format = format;
        image->m_width = width;
        image->m_height = height;
        image->m_mipLevels = levels;
        // The layout has to come before FillPattern, which numbers as many bytes as m_data counts
        // at that moment.
        EXPECT_EQ(XImage::ComputeMipLayout(image.Get(), XImage::kMipLayout_SizeData), S_OK);
        FillPattern(image.Get());
        image->m_texture =
            this->device->CreateTexture(nullptr, XMetalImageTextureDesc(*image, width, height, levels));
        return image;
    }

    static void FillPattern(XImage* image)
    {
        // Resizing to the count it already has changes no length; the call is made for the
        // writable pointer it returns.
        auto* bytes =
            static_cast<uint8_t*>(HuxArray::Resize(image->m_data.GetField(), image->m_data.GetCount(), 1, 0));
        // Byte 0 is 3, byte 1 is 10, and byte 37 wraps from 262 to 6. As 7 is odd, the sequence
        // repeats only after 256 bytes, so rows or levels copied from a slightly wrong offset
        // compare unequal.
        for (uint32_t i = 0; i < image->m_data.GetCount(); ++i)
            bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    }

    static HMetalTexture* TextureOf(const XImage* image)
    {
        return static_cast<HMetalTexture*>(image->m_texture);
    }

    // Must run before the upload it is meant to affect. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    void TurnHalvingOn()
    {
        ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XMetalApiResourceManager,
                                                         &IID_IXMetalApiResourceManager,
                                                         reinterpret_cast<void**>(&manager)),
                  S_OK);
        manager->SetHalveLargeTextures(1);
    }

    // Null until TurnHalvingOn. It is a raw pointer that owns one reference, given back in
    // TearDown.
    IXMetalApiResourceManager* manager = nullptr;
};

class XMetalImageUploadTest : public UploadFixture<MetalDeviceTest::RecordingDeviceTest>
{
};

class XMetalImageUploadVulkanTest : public UploadFixture<MetalDeviceTest::VulkanDeviceTest>
{
};
} // namespace

// Needs no device. Formats of different depth can share an answer (D16, D24, D32 and FD32 all give
// 103). R8G8B8, DXT1, the count and the out-of-range 1000 give the same 29 as A8R8G8B8, so this
// table's answer does not tell whether a format can be uploaded; the -1 from BytesPerRow does that
// for R8G8B8.
TEST(XMetalImageFormatTables, PixelFormatsOfTheImageFormats)
{
    const struct
    {
        uint32_t imageFormat;
        uint32_t pixelFormat;
    } cases[] = {
        {kImageFormat_A8, 1},
        {kImageFormat_F16RGBA, 49},
        {kImageFormat_F32RGBA, 54},
        {kImageFormat_F16RG, 28},
        {kImageFormat_D16, 103},
        {kImageFormat_D24, 103},
        {kImageFormat_D32, 103},
        {kImageFormat_FD32, 103},
        {kImageFormat_D24S8, 105},
        {kImageFormat_R8, 2},
        {kImageFormat_RG8, 12},
        {kImageFormat_ETC2_RGB8, 69},
        {kImageFormat_ETC2_SRGB8, 70},
        {kImageFormat_ETC2_RGBA8_EAC, 67},
        {kImageFormat_ETC2_RGB8_PUNCHTHROUGH_ALPHA1, 71},
        {kImageFormat_ETC2_R11, 63},
        {kImageFormat_ETC2_RG11, 65},
        {kImageFormat_A8R8G8B8, 29},
        {kImageFormat_R8G8B8, 29},
        {kImageFormat_DXT1, 29},
        {kImageFormat_Count, 29},
        {1000, 29},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PixelFormatForImageFormat(c.imageFormat), c.pixelFormat)
            << "image format " << c.imageFormat;
}

// Plain formats are width times pixel size: 5 pixels of A8R8G8B8 make 20 bytes. Block formats
// round the width up to whole blocks of 8 or 16 bytes: 50 pixels of ETC2_RGBA8_EAC are 13 blocks,
// 13 x 16 = 208. The answer is signed because -1 stands for a format with no row rule, and D32 is
// one although it has a pixel format.
TEST(XMetalImageFormatTables, BytesPerRowOfEachFormat)
{
    const struct
    {
        uint32_t format;
        uint32_t width;
        int32_t bytes;
    } cases[] = {
        {kImageFormat_A8R8G8B8, 5, 20},
        {kImageFormat_X8R8G8B8, 5, 20},
        {kImageFormat_F16RG, 3, 12},
        {kImageFormat_A8, 7, 7},
        {kImageFormat_R8, 7, 7},
        {kImageFormat_F16RGBA, 3, 24},
        {kImageFormat_F32RGBA, 3, 48},
        {kImageFormat_RG8, 9, 18},
        // ETC2 and EAC: a row of 4 x 4 blocks, at least one block.
        {kImageFormat_ETC2_RGB8, 1, 8},
        {kImageFormat_ETC2_RGB8, 2, 8},
        {kImageFormat_ETC2_RGB8, 4, 8},
        {kImageFormat_ETC2_RGB8, 8, 16},
        {kImageFormat_ETC2_SRGB8, 16, 32},
        {kImageFormat_ETC2_RGB8_PUNCHTHROUGH_ALPHA1, 8, 16},
        {kImageFormat_ETC2_R11, 8, 16},
        {kImageFormat_ETC2_RGBA8_EAC, 2, 16},
        {kImageFormat_ETC2_RGBA8_EAC, 4, 16},
        {kImageFormat_ETC2_RGBA8_EAC, 8, 32},
        {kImageFormat_ETC2_RG11, 8, 32},
        // A width off the block grid still fills its last block.
        {kImageFormat_ETC2_RGB8, 6, 16},
        {kImageFormat_ETC2_RGBA8_EAC, 50, 208},
        {kImageFormat_R8G8B8, 4, -1},
        {kImageFormat_DXT1, 4, -1},
        {kImageFormat_D32, 4, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BytesPerRow(c.width, c.format), c.bytes) << "format " << c.format << " width " << c.width;
}

// Uploads a whole mip chain per case, then walks the levels with its own size arithmetic and
// compares each with the bytes the image held at that level's offset.
TEST_F(XMetalImageUploadTest, EveryLevelOfEachFormatReachesItsTexture)
{
    const struct
    {
        uint32_t format;
        uint16_t width;
        uint16_t height;
        uint16_t levels;
    } cases[] = {
        {kImageFormat_A8R8G8B8, 8, 4, 3},
        {kImageFormat_X8R8G8B8, 4, 4, 1},
        {kImageFormat_A8, 8, 8, 4},
        {kImageFormat_R8, 6, 3, 2},
        {kImageFormat_RG8, 4, 2, 2},
        {kImageFormat_F16RG, 4, 4, 1},
        {kImageFormat_F16RGBA, 4, 4, 3},
        {kImageFormat_F32RGBA, 2, 2, 2},
        {kImageFormat_ETC2_RGB8, 16, 8, 5},
        {kImageFormat_ETC2_SRGB8, 8, 8, 4},
        {kImageFormat_ETC2_RGB8_PUNCHTHROUGH_ALPHA1, 8, 8, 1},
        {kImageFormat_ETC2_R11, 12, 12, 2},
        {kImageFormat_ETC2_RGBA8_EAC, 8, 8, 4},
        {kImageFormat_ETC2_RG11, 4, 4, 3},
        {kImageFormat_ETC2_RGB8, 6, 6, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " " << c.width << " x " << c.height);
        HuxPtr<XImage> image = MakeImage(c.format, c.width, c.height, c.levels);
        // Copied before the upload, because m_data is empty afterwards and there would be nothing
        // left to compare with.
        const std::vector<uint8_t> pixels(image->m_data.GetElementsAs<uint8_t>(),
                                          image->m_data.GetElementsAs<uint8_t>() + image->m_data.GetCount());
        ASSERT_EQ(UploadImage(image.Get(), 0), 0u);

        uint32_t width = c.width, height = c.height;
        for (uint32_t level = 0; level < c.levels; ++level)
        {
            const uint32_t rowBytes = static_cast<uint32_t>(BytesPerRow(width, c.format));
            // Block formats count rows of blocks, rounded up. Level 1 of the 12 x 12 ETC2_R11
            // image is 6 x 6: (6 + 3) / 4 = 2 rows of 16 bytes, so 32 bytes are read back.
            const uint32_t rows = IsBlockImageFormat(c.format) ? (height + 3) / 4 : height;
            std::vector<uint8_t> back(rowBytes * rows, 0);
            TextureOf(image.Get())->GetBytes(back.data(), rowBytes, {0, 0, width, height}, level);
            // The offsets are still there after the upload; only the pixel bytes are dropped.
            const uint32_t offset = image->m_offsets.GetElementsAs<uint32_t>()[level];
            EXPECT_EQ(0, std::memcmp(back.data(), pixels.data() + offset, back.size())) << "level " << level;
            // Sides halve rounding down and stop at 1, so the 16 x 8 image with 5 levels goes 16 x
            // 8, 8 x 4, 4 x 2, 2 x 1, 1 x 1.
            width = std::max(1u, width / 2);
            height = std::max(1u, height / 2);
        }
        EXPECT_EQ(image->m_data.GetCount(), 0u) << "the CPU copy goes once uploaded";
    }
}

// UploadImage answers 0 for success and 1 for a refusal. A refused image keeps its pixels, whether
// the cause is its format or the skip flag, and a null image is refused as well.
TEST_F(XMetalImageUploadTest, WhatCannotBeUploadedAnswersOne)
{
    // No row rule for the format: nothing is copied and the pixels stay.
    HuxPtr<XImage> rgb = MakeImage(kImageFormat_R8G8B8, 4, 4, 1);
    EXPECT_EQ(UploadImage(rgb.Get(), 0), 1u);
    EXPECT_NE(rgb->m_data.GetCount(), 0u);

    HuxPtr<XImage> rgba = MakeImage(kImageFormat_A8R8G8B8, 4, 4, 1);
    EXPECT_EQ(UploadImage(rgba.Get(), kUploadImage_Skip), 1u);
    EXPECT_NE(rgba->m_data.GetCount(), 0u);

    HuxPtr<XImage> untextured = MakeImage(kImageFormat_A8R8G8B8, 4, 4, 1);
    untextured->m_texture = nullptr;
    EXPECT_EQ(UploadImage(untextured.Get(), 0), 1u);
    EXPECT_EQ(UploadImage(nullptr, 0), 1u);
}

// Each source here is too short for what its level needs, and the bounds check has to use the row
// rule of the format and the size of the source really in use.
TEST_F(XMetalImageUploadTest, ALevelOutsideThePixelSourceIsRefused)
{
    // Level 1's offset, as a file might carry it, points past the pixels: level 0 goes, level 1
    // is not read.
    HuxPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 4, 4, 2);
    auto* offsets = static_cast<uint32_t*>(HuxArray::Resize(image->m_offsets.GetField(), 2, 4, 0));
    // Level 1 is 2 x 2 at 4 bytes a pixel and needs 16 bytes, but only 8 remain from this offset.
    offsets[1] = image->m_data.GetCount() - 8;
    EXPECT_EQ(UploadImage(image.Get(), 0), 1u);
    uint8_t level0[4] = {};
    TextureOf(image.Get())->GetBytes(level0, 16, {0, 0, 1, 1}, 0);
    // m_data can still be read here because the refusal of level 1 left the pixels in place, even
    // though level 0 was already copied.
    EXPECT_EQ(level0[0], image->m_data.GetElementsAs<uint8_t>()[0]);

    // ETC2 rows are rows of blocks: a 4 x 8 level spans two of them, 16 bytes.
    HuxPtr<XImage> etc = MakeImage(kImageFormat_ETC2_RGB8, 4, 8, 1);
    ASSERT_EQ(etc->m_data.GetCount(), 16u);
    // One byte short of the two block rows, which is enough to refuse the level.
    HuxArray::Resize(etc->m_data.GetField(), 15, 1, 0);
    EXPECT_EQ(UploadImage(etc.Get(), 0), 1u);

    // External pixels are held to their own size.
    HuxPtr<XImage> external = MakeImage(kImageFormat_A8, 8, 8, 1);
    // An 8 x 8 A8 level needs 64 bytes, one more than this source has.
    const std::vector<uint8_t> short_(63, 1);
    XImage::SetExternalPixels(external.Get(), short_.data(), short_.size());
    XImage::SetUseExternalPixels(external.Get(), true);
    EXPECT_EQ(UploadImage(external.Get(), 0), 1u);
}

// Two settings, m_modifiable and kFlag_KeepPixels, each keep the 16 bytes on the CPU after a
// successful upload. The plain image loses them.
TEST_F(XMetalImageUploadTest, ModifiableImagesKeepTheirPixels)
{
    HuxPtr<XImage> modifiable = MakeImage(kImageFormat_A8, 4, 4, 1);
    modifiable->m_modifiable = true;
    HuxPtr<XImage> kept = MakeImage(kImageFormat_A8, 4, 4, 1);
    kept->m_flags = XImage::kFlag_KeepPixels;
    HuxPtr<XImage> plain = MakeImage(kImageFormat_A8, 4, 4, 1);
    // Pixels shared with another image: that one keeps them.
    HuxPtr<XImage> other = Make<XImage>();
    // The upload may only let go of the plain image's hold on the array. Clearing the array in
    // place would empty this image too.
    other->m_data = plain->m_data;

    for (XImage* image : {modifiable.Get(), kept.Get(), plain.Get()})
        EXPECT_EQ(UploadImage(image, 0), 0u);
    EXPECT_EQ(modifiable->m_data.GetCount(), 16u);
    EXPECT_EQ(kept->m_data.GetCount(), 16u);
    EXPECT_EQ(plain->m_data.GetCount(), 0u);
    EXPECT_EQ(other->m_data.GetCount(), 16u);
}

// Either side can make an image large: 512 x 1024 is halved while 512 x 512 is not. The other 2048
// x 512 cases show what exempts a single-level image: its name, m_keepFullSize or a block format.
TEST_F(XMetalImageUploadTest, HalvingShrinksLargeSingleLevelImagesAndTheirTextures)
{
    TurnHalvingOn();
    const struct
    {
        const char* name;
        uint16_t width, height, levels;
        uint32_t format;
        bool keepFullSize;
        uint32_t textureWidth, textureHeight;
    } cases[] = {
        {"Sky", 2048, 512, 1, kImageFormat_A8R8G8B8, false, 1024, 256},
        {"Sky", 512, 1024, 1, kImageFormat_A8R8G8B8, false, 256, 512},
        {"Sky", 512, 512, 1, kImageFormat_A8R8G8B8, false, 512, 512},
        {"Intro_VIDEO_frame", 2048, 512, 1, kImageFormat_A8R8G8B8, false, 2048, 512},
        {"LandscapeNormalMap", 2048, 512, 1, kImageFormat_A8R8G8B8, false, 2048, 512},
        {"Canvas", 2048, 512, 1, kImageFormat_A8R8G8B8, true, 2048, 512},
        {"Packed", 2048, 512, 1, kImageFormat_ETC2_RGB8, false, 2048, 512},
        // A chain is not resampled: its first level is left out.
        {"Chain", 2048, 512, 2, kImageFormat_A8R8G8B8, false, 1024, 256},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        HuxPtr<XImage> image = MakeImage(c.format, c.width, c.height, c.levels);
        // Name and keepFullSize are read during the upload, so they must be set before it.
        image->m_name = c.name;
        image->m_keepFullSize = c.keepFullSize;
        std::vector<uint8_t> level1;
        if (c.levels > 1)
        {
            const uint32_t offset = image->m_offsets.GetElementsAs<uint32_t>()[1];
            // The first four pixels of level 1, 16 bytes, saved now because the upload drops the
            // CPU copy.
            level1.assign(image->m_data.GetElementsAs<uint8_t>() + offset,
                          image->m_data.GetElementsAs<uint8_t>() + offset + 16);
        }
        EXPECT_EQ(UploadImage(image.Get(), 0), 0u);
        // Looked up after the upload, since MakeImage made the texture at full size and halving
        // leaves the image with a smaller one.
        const std::shared_ptr<host::MTLTexture>& texture = TextureOf(image.Get())->GetMTLTexture();
        EXPECT_EQ(texture->width(), c.textureWidth);
        EXPECT_EQ(texture->height(), c.textureHeight);
        if (c.levels == 1)
        {
            // A resampled image takes on the new size itself, so later code sees 1024 x 256 and
            // not the size it was loaded with.
            EXPECT_EQ(image->m_width, c.textureWidth);
            EXPECT_EQ(image->m_height, c.textureHeight);
        }
        else
        {
            uint8_t back[16] = {};
            TextureOf(image.Get())->GetBytes(back, 16, {0, 0, 4, 1}, 0);
            EXPECT_EQ(0, std::memcmp(back, level1.data(), 16)) << "level 1 became level 0";
        }
    }
}

// A large single-level image halved at upload: what the Vulkan texture holds is the level the
// resampler makes from the image's own pixels, byte for byte.
TEST_F(XMetalImageUploadVulkanTest, AHalvedImageReachesTheTextureAsTheResamplerMadeIt)
{
    TurnHalvingOn();
    HuxPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 2048, 512, 1);
    image->m_name = "Sky";
    // Saved before the upload, which replaces the image's size and may drop its pixels.
    const std::vector<uint8_t> original(image->m_data.GetElementsAs<uint8_t>(),
                                        image->m_data.GetElementsAs<uint8_t>() + 2048 * 512 * 4);
    std::vector<uint8_t> expected(1024 * 256 * 4);
    // Row lengths are in bytes: 2048 x 4 = 8192 for the source and 1024 x 4 = 4096 for the result.
    // The comparison holds only while the upload resamples with the same format and alpha kind as
    // this call.
    ASSERT_EQ(ResampleImageLevel(original.data(), 2048 * 4, 2048, 512, expected.data(), 1024 * 4, 1024, 256,
                                 kImageFormat_A8R8G8B8, kXAlphaKind_Blended),
              S_OK);

    ASSERT_EQ(UploadImage(image.Get(), 0), 0u);
    ASSERT_EQ(image->m_width, 1024u);
    ASSERT_EQ(TextureOf(image.Get())->GetMTLTexture()->width(), 1024u);
    std::vector<uint8_t> back(expected.size());
    ASSERT_EQ(TextureOf(image.Get())->GetBytes(back.data(), 1024 * 4, {0, 0, 1024, 256}, 0), 0);
    // Differences are counted so that a mismatch gives one failure with a number, not one for each
    // of 1,048,576 bytes.
    size_t differing = 0;
    for (size_t i = 0; i < back.size(); ++i)
        differing += back[i] != expected[i];
    EXPECT_EQ(differing, 0u);
}
