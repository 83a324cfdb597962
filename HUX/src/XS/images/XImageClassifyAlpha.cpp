// XImage's alpha classification: which of opaque, blended and cut-out the pixels of level 0
// are, for the transparency action and the resampler's cut-out threshold.
#include <cstdint>

#include "XBase/XBaseLog.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSModule.h"
#include "XS/images/XImage.h"
#include "XS/images/XPalette.h"
#include "XS/shaders/XShader.h"

namespace
{
void LogUnreadable(const XImage* image, uint64_t needed)
{
    XLogLine(g_XSUnitContext.GetWarning(),
             "XImage '%s': alpha not classified, level 0 needs %llu bytes and Data holds %u",
             static_cast<const char*>(image->m_name), static_cast<unsigned long long>(needed),
             image->m_data.GetCount());
}

// What one alpha value says so far: a blended value decides at once; a 0 makes the image
// cut-out unless a blended value follows.
struct AlphaScan
{
    uint32_t kind = kXAlphaKind_Opaque;

    // False once the kind is decided.
    bool Take(uint8_t alpha)
    {
        if (alpha != 0 && alpha != 255)
        {
            kind = kXAlphaKind_Blended;
            return false;
        }
        if (alpha == 0)
            kind = kXAlphaKind_CutOut;
        return true;
    }
};

HRESULT ClassifyA8R8G8B8(const XImage* image, uint32_t* kind)
{
    const uint64_t pixels = uint64_t(image->m_width) * image->m_height;
    if (pixels == 0)
    {
        *kind = kXAlphaKind_Opaque;
        return S_OK;
    }
    const uint8_t* bytes = image->GetLevelZeroPixels(pixels * 4);
    if (bytes == nullptr)
    {
        LogUnreadable(image, pixels * 4);
        return E_FAIL;
    }
    AlphaScan scan;
    for (uint64_t i = 0; i < pixels && scan.Take(bytes[i * 4 + 3]); ++i)
    {
    }
    *kind = scan.kind;
    return S_OK;
}

// Palette images: each index looks its entry's alpha up, from the last byte backwards. An
// index beyond the palette has no entry and says nothing.
HRESULT ClassifyIndexed(const XImage* image, bool fourBit, uint32_t* kind)
{
    *kind = kXAlphaKind_Opaque;
    const XPalette* palette = XSCast<XPalette>(image->m_palette.Get());
    // Without an alpha-carrying palette nothing can be transparent.
    if (palette == nullptr || palette->m_format != kPaletteFormat_R8G8B8A8)
        return S_OK;

    const uint64_t bytes = fourBit ? uint64_t(image->GetLevelZeroStride()) * image->m_height
                                   : uint64_t(image->m_width) * image->m_height;
    if (bytes == 0)
        return S_OK;
    const uint8_t* indices = image->GetLevelZeroPixels(bytes);
    if (indices == nullptr)
    {
        LogUnreadable(image, bytes);
        return E_FAIL;
    }

    const uint8_t* entries = palette->m_data.GetElementsAs<uint8_t>();
    const uint32_t entryCount = palette->m_data.GetCount() / XPalette::kRGBA8EntryBytes;
    AlphaScan scan;
    auto take = [&](uint32_t index)
    {
        if (index >= entryCount)
            return true;
        return scan.Take(entries[index * XPalette::kRGBA8EntryBytes + 3]);
    };
    for (uint64_t i = bytes; i-- > 0;)
    {
        const uint8_t byte = indices[i];
        const bool more = fourBit ? take(byte & 0x0F) && take(byte >> 4) : take(byte);
        if (!more)
            break;
    }
    *kind = scan.kind;
    return S_OK;
}

HRESULT FindAlphaKind(const XImage* image, uint32_t* kind)
{
    switch (image->m_format)
    {
    case kImageFormat_A8R8G8B8:
        return ClassifyA8R8G8B8(image, kind);
    case kImageFormat_P8:
    case kImageFormat_P2P8:
        return ClassifyIndexed(image, false, kind);
    case kImageFormat_P4:
    case kImageFormat_P2P4:
        return ClassifyIndexed(image, true, kind);
    // Formats whose alpha is taken as blended without looking.
    case kImageFormat_A8:
    case kImageFormat_DXT3:
    case kImageFormat_DXT5:
    case kImageFormat_ETC2_RGBA8_EAC:
    case kImageFormat_ETC2_RGB8_PUNCHTHROUGH_ALPHA1:
        *kind = kXAlphaKind_Blended;
        return S_OK;
    default:
        *kind = kXAlphaKind_Opaque;
        return S_OK;
    }
}
} // namespace

HRESULT XImage::ClassifyAlpha(XImage* image)
{
    uint32_t kind = kXAlphaKind_Opaque;
    const HRESULT hr = FindAlphaKind(image, &kind);
    if (SUCCEEDED(hr))
        image->SetAlphaKind(kind);
    return hr;
}
