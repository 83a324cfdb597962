// The image steps of the texture customisation, in the order they run: colour key, resize,
// format conversion, then the treatments of targets 3 and 9. Pixels are written only into
// arrays the image holds alone; a step whose input does not hold what it needs (pixels past
// the end of "Data", a level a converter would overrun) leaves the image as it was.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "XBase/XBaseLog.h"
#include "XS/actions/convert/ImageFormatConverters.h"
#include "XS/actions/textures/XCustomizeTexturesAction.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSModule.h"
#include "XS/images/XImage.h"
#include "XS/images/XPalette.h"
#include "XS/shaders/XShader.h"

namespace
{
constexpr uint16_t kFlag_AlphaHalved = 0x08;    // target 3 done
constexpr uint16_t kFlag_Tiled = 0x10;          // target 9's tiling done
constexpr uint16_t kFlag_PaletteSwapped = 0x40; // target 9's palette swap done
constexpr uint32_t kSquare = 0x1;
constexpr uint32_t kPowerOfTwo = 0x2;

void Warn(const XImage* image, const char* what)
{
    XLogLine(g_XSUnitContext.GetWarning(), "XImage '%s' (%u x %u, format %u): %s",
             static_cast<const char*>(image->m_name), image->m_width, image->m_height, image->m_format, what);
}

// The array's bytes, the array first made the holder's own (copied when shared).
uint8_t* Writable(HuxArrayRef<HuxArray>& array)
{
    return static_cast<uint8_t*>(HuxArray::Resize(array.GetField(), array.GetCount(), 1, 0));
}

// The byte a key value names after truncation, or -1 when it names none.
int32_t KeyByte(float value)
{
    return value > -1.0f && value < 256.0f ? static_cast<int32_t>(value) : -1;
}

// The bytes of the level at index of an image: from its offset to the next, or to the end.
uint64_t LevelCapacity(const XImage* image, uint32_t level)
{
    const uint32_t* offsets = image->m_offsets.GetElementsAs<uint32_t>();
    const uint64_t end =
        level + 1 < image->m_offsets.GetCount() ? offsets[level + 1] : image->m_data.GetCount();
    return end > offsets[level] ? end - offsets[level] : 0;
}

// Entry i of a palette moves to i with bits 3 and 4 exchanged; its bytes become (2, 1, 0,
// alpha halved). Palettes whose size is no multiple of 32 are reordered as if padded to one,
// and keep their size.
void ReorderPalette(XPalette* palette)
{
    const uint32_t entries = palette->m_data.GetCount() / XPalette::kRGBA8EntryBytes;
    const uint32_t padded = (entries + 31) / 32 * 32;
    std::vector<uint8_t> from(uint64_t(padded) * 4, 0);
    std::memcpy(from.data(), palette->m_data.GetElementsAs<uint8_t>(), uint64_t(entries) * 4);
    std::vector<uint8_t> to(from.size(), 0);
    for (uint32_t i = 0; i < padded; ++i)
    {
        const uint32_t j = (i & ~0x18u) | (i & 0x08u) << 1 | (i & 0x10u) >> 1;
        const uint8_t* e = from.data() + uint64_t(i) * 4;
        uint8_t* out = to.data() + uint64_t(j) * 4;
        out[0] = e[2];
        out[1] = e[1];
        out[2] = e[0];
        out[3] = static_cast<uint8_t>(e[3] * 128u / 255u);
    }
    if (uint8_t* bytes = Writable(palette->m_data))
        std::memcpy(bytes, to.data(), uint64_t(entries) * 4);
}

void HalveAlpha(XImage* image)
{
    if ((image->m_flags & kFlag_AlphaHalved) != 0)
        return;
    if (image->m_format == kImageFormat_A8R8G8B8)
    {
        uint8_t* bytes = Writable(image->m_data);
        for (uint64_t i = 3; bytes != nullptr && i < image->m_data.GetCount(); i += 4)
            bytes[i] = static_cast<uint8_t>(bytes[i] * 128u / 255u);
        image->m_flags |= kFlag_AlphaHalved;
    }
    else if (image->m_format == kImageFormat_P8 || image->m_format == kImageFormat_P4)
    {
        if (XPalette* palette = XSCast<XPalette>(image->m_palette.Get()))
            ReorderPalette(palette);
        image->m_flags |= kFlag_AlphaHalved;
    }
}

void SwapPaletteRedAndBlue(XImage* image)
{
    if (image->m_format != kImageFormat_P8 || (image->m_flags & kFlag_PaletteSwapped) != 0)
        return;
    if (XPalette* palette = XSCast<XPalette>(image->m_palette.Get()))
    {
        uint8_t* bytes = Writable(palette->m_data);
        for (uint64_t i = 0; bytes != nullptr && i + 3 < palette->m_data.GetCount(); i += 4)
            std::swap(bytes[i], bytes[i + 2]);
    }
    image->m_flags |= kFlag_PaletteSwapped;
}

// Each band of 8 rows of width bytes becomes 16 x 8 tiles of 128 bytes, left to right; the
// columns past the last whole tile follow them, row by row.
void TileRows(XImage* image)
{
    if ((image->m_flags & kFlag_Tiled) != 0)
        return;
    const uint32_t width = image->m_width;
    const uint32_t bands = image->m_height / 8;
    const uint64_t bandBytes = uint64_t(width) * 8;
    if (width >= 16 && bands > 0)
    {
        if (image->m_data.GetCount() < bandBytes * bands)
        {
            Warn(image, "not tiled: Data is shorter than its rows");
            return;
        }
        uint8_t* bytes = Writable(image->m_data);
        if (bytes == nullptr)
            return;
        const uint32_t tiles = width / 16;
        const uint32_t rest = width % 16;
        std::vector<uint8_t> band(bandBytes);
        for (uint32_t b = 0; b < bands; ++b)
        {
            uint8_t* at = bytes + b * bandBytes;
            std::memcpy(band.data(), at, bandBytes);
            for (uint32_t t = 0; t < tiles; ++t)
                for (uint32_t r = 0; r < 8; ++r)
                    std::memcpy(at + t * 128 + r * 16, band.data() + r * width + t * 16, 16);
            for (uint32_t r = 0; r < 8 && rest != 0; ++r)
                std::memcpy(at + tiles * 128 + r * rest, band.data() + r * width + tiles * 16, rest);
        }
    }
    image->m_flags |= kFlag_Tiled;
}
} // namespace

uint32_t XCustomizeTexturesAction::RoundToPowerOfTwo(uint32_t side, uint32_t rounding)
{
    const uint32_t below = std::bit_floor(side);
    // Above 2^31 there is no power of two to round up to: the largest one stands for it.
    const uint32_t above = below == side ? side : (below < (1u << 31) ? below * 2 : below);
    switch (rounding)
    {
    case 0:
        return 0;
    case 1:
        return below;
    case 2:
        return side - below > below / 2 ? above : below;
    case 3:
        return side <= 1 ? 1 : above;
    case 4:
        return 0xFFFFFFFFu;
    default:
        return side;
    }
}

void XCustomizeTexturesAction::CustomiseImage(XImage* image)
{
    if (IsBlockCompressed(image->m_format))
        return;
    ApplyColourKey(image);
    ResizeImage(image);
    ConvertImage(image);
    if (m_targetKind == 3)
        HalveAlpha(image);
    if (m_targetKind == 9 && m_kindOption != 0)
    {
        SwapPaletteRedAndBlue(image);
        TileRows(image);
    }
}

void XCustomizeTexturesAction::ApplyColourKey(XImage* image) const
{
    const uint32_t format = image->m_format;
    if (m_colourKeyEnabled == 0 || image->m_mipLevels != 1 ||
        (format != kImageFormat_R8G8B8 && format != kImageFormat_X8R8G8B8) || image->m_width == 0 ||
        image->m_height == 0)
        return;
    const int32_t key[3] = {KeyByte(m_colourKey[0]), KeyByte(m_colourKey[1]), KeyByte(m_colourKey[2])};
    const uint32_t pixelBytes = format == kImageFormat_R8G8B8 ? 3 : 4;
    const uint32_t width = image->m_width;
    const uint32_t height = image->m_height;
    const uint32_t stride = image->GetLevelZeroStride();
    if (image->m_data.GetCount() < uint64_t(height - 1) * stride + uint64_t(width) * pixelBytes)
        return;

    // A pixel matches when its first three bytes are the key's.
    auto matches = [&](const uint8_t* p) { return p[0] == key[0] && p[1] == key[1] && p[2] == key[2]; };
    const uint8_t* pixels = image->m_data.GetElementsAs<uint8_t>();
    bool any = false;
    for (uint32_t y = 0; y < height && !any; ++y)
        for (uint32_t x = 0; x < width && !any; ++x)
            any = matches(pixels + uint64_t(y) * stride + uint64_t(x) * pixelBytes);
    if (!any)
        return;

    // The old pixels stay alive (and with whoever else holds them) through this reference.
    const HuxArrayRef<HuxArray> old = image->m_data;
    image->m_format = kImageFormat_A8R8G8B8;
    if (FAILED(XImage::ComputeMipLayout(image, XImage::kMipLayout_SizeData)) ||
        image->m_data.Get() == old.Get())
    {
        image->m_data = old;
        image->m_format = format;
        return;
    }
    const uint8_t* from = old.GetElementsAs<uint8_t>();
    uint8_t* to = image->m_data->GetElementsAs<uint8_t>();
    const uint32_t toStride = image->GetLevelZeroStride();
    for (uint32_t y = 0; y < height; ++y)
    {
        for (uint32_t x = 0; x < width; ++x)
        {
            const uint8_t* p = from + uint64_t(y) * stride + uint64_t(x) * pixelBytes;
            uint8_t* q = to + uint64_t(y) * toStride + uint64_t(x) * 4;
            const bool key = matches(p);
            q[0] = key ? 0 : p[0];
            q[1] = key ? 0 : p[1];
            q[2] = key ? 0 : p[2];
            q[3] = key ? 0 : 255;
        }
    }
    image->SetAlphaKind(kXAlphaKind_CutOut);
}

void XCustomizeTexturesAction::ResizeImage(XImage* image) const
{
    if (m_resize == 0)
        return;
    uint32_t width = image->m_width;
    uint32_t height = image->m_height;
    if ((m_sizeRule & kPowerOfTwo) != 0)
    {
        width = RoundToPowerOfTwo(width, m_rounding);
        height = RoundToPowerOfTwo(height, m_rounding);
    }
    if ((m_sizeRule & kSquare) != 0)
        width = height = std::max(width, height);
    width = std::max(m_minWidth, std::min(m_maxWidth, width));
    height = std::max(m_minHeight, std::min(m_maxHeight, height));
    if (width == image->m_width && height == image->m_height)
        return;
    if (FAILED(XImage::Resize(image, width, height)))
        Warn(image, "not resized");
}

void XCustomizeTexturesAction::ConvertImage(XImage* image) const
{
    const uint32_t source = image->m_format;
    if (m_convertFormats == 0 || source >= kImageFormat_Count)
        return;
    const uint32_t target = m_formatMap[source];
    if (target == source || target >= kImageFormat_Count)
        return;
    const ImageFormatConverter convert = XSFindImageFormatConverter(source, target);
    if (convert == nullptr)
        return;

    // A copy of every field, with a chain of its own in the target format.
    HuxPtr<XImage> converted(static_cast<XImage*>(image->Clone()));
    if (converted == nullptr)
        return;
    converted->m_format = target;
    converted->m_data = HuxArrayRef<HuxArray>();
    if (FAILED(XImage::ComputeMipLayout(converted, XImage::kMipLayout_SizeData)))
        return;

    const uint32_t levels = image->m_mipLevels;
    if (image->m_offsets.GetCount() < levels || image->m_strides.GetCount() < levels)
        return;
    uint32_t w = image->m_width;
    uint32_t h = image->m_height;
    for (uint32_t level = 0; level < levels; ++level)
    {
        const uint32_t from = image->m_offsets.GetElementsAs<uint32_t>()[level];
        const uint32_t fromStride = image->m_strides.GetElementsAs<uint32_t>()[level];
        const uint32_t to = converted->m_offsets.GetElementsAs<uint32_t>()[level];
        const uint32_t toStride = converted->m_strides.GetElementsAs<uint32_t>()[level];
        // The rows are read at the stored stride, which an archive may have set wider than the
        // level's packed rows.
        if (uint64_t(from) + ImageFormatConverterInputBytes(source, target, w, h, fromStride) >
            image->m_data.GetCount())
        {
            Warn(image, "not converted: a level's rows reach past the end of Data");
            return;
        }
        // Some targets are laid out smaller than their converters write.
        if (ImageFormatConverterOutputBytes(target, w, h, toStride) > LevelCapacity(converted, level))
        {
            Warn(image, "not converted: the target format's layout cannot hold a converted level");
            return;
        }
        uint32_t written = 0;
        const HRESULT hr =
            convert(image->m_data.GetElementsAs<uint8_t>() + from, source, fromStride, w, h,
                    converted->m_data->GetElementsAs<uint8_t>() + to, target, toStride, &written);
        if (FAILED(hr))
            return; // a pair the table names but nothing converts
        w = std::max(1u, w / 2);
        h = std::max(1u, h / 2);
    }
    image->CopyFrom(converted);
}
