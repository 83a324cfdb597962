/*
 * Reads a TGA stream into an XImage and registers the reader under its class id.
 * ReadImageFromHolder goes through ReadImage, which has XTgaDecode fill a temporary picture and
 * StoreImage transfer it. StoreImage checks the picture, sets the image's fields, has the layout
 * computed from them and only then copies the rows, which stay bottom first. An indexed picture
 * gets its palette last, from StorePalette.
 */
#include "Xrm/images/XTgaLoader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassRegistrar.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "XS/images/XPalette.h"
#include "Xrm/XrmModule.h"
#include "Xrm/images/XTgaDecoder.h"

const CLSID CLSID_XTgaLoader = {0x2C8E5F31, 0x7A14, 0x4B9D, {0x93, 0x6E, 0x0F, 0x52, 0xA8, 0x1D, 0xC7, 0x40}};
const IID IID_IXImageReader = {0x2C8E5F31, 0x7A14, 0x4B9D, {0x93, 0x6E, 0x0F, 0x52, 0xA8, 0x1D, 0xC7, 0x41}};

IXUnknown* XTgaLoaderFactory()
{
    XTgaLoader* loader = new (std::nothrow) XTgaLoader();
    if (loader != nullptr)
        HuxClass::AddInstance(XTgaLoader::GetStaticClass(), loader);
    return static_cast<IXImageReader*>(loader);
}

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "XTgaLoader", 0, sizeof(XTgaLoader), &CLSID_XTgaLoader, &g_XrmModule, 0, 0, 0, nullptr};
HuxClass g_record(&kDescriptor, &g_record, &XTgaLoaderFactory);
HuxClassRegistrar s_registrar(&g_record);

constexpr uint32_t kPaletteBytes = 256 * XPalette::kRGBA8EntryBytes;
// A loaded image is one level, its alpha classed as blended until someone looks.
constexpr uint16_t kStoredFlags = 2;

// The image format a layout is stored in and its bytes per pixel; false for no format.
bool FormatOf(uint32_t layout, uint32_t* format, uint32_t* bytes)
{
    switch (layout)
    {
    case kXPictureLayout_ColourIndex:
        *format = kImageFormat_P8;
        *bytes = 1;
        return true;
    case kXPictureLayout_Luminance:
        *format = kImageFormat_A8;
        *bytes = 1;
        return true;
    case kXPictureLayout_BGR:
        *format = kImageFormat_R8G8B8;
        *bytes = 3;
        return true;
    case kXPictureLayout_BGRA:
        *format = kImageFormat_A8R8G8B8;
        *bytes = 4;
        return true;
    default:
        // The outputs stay unset here; StoreImage tests the result before it uses them and answers
        // E_FAIL.
        return false;
    }
}

// One row into the image: B, G, R(, A) is stored as R, G, B(, A); one-byte pixels as they are.
void CopyRow(uint8_t* to, const uint8_t* from, uint32_t width, uint32_t pixelBytes)
{
    if (pixelBytes == 4)
    {
        // Bytes 0 and 2 of each word change places; which bits they are depends on byte order.
        constexpr bool little = std::endian::native == std::endian::little;
        constexpr uint32_t kept = little ? 0xFF00FF00u : 0x00FF00FFu;
        constexpr uint32_t low = little ? 0x000000FFu : 0x0000FF00u;
        for (uint32_t x = 0; x < width; ++x)
        {
            uint32_t v;
            std::memcpy(&v, from + 4 * x, 4);
            // On a little-endian machine the bytes 10 20 30 40 (hex) load as 0x40302010. The kept
            // part is 0x40002000, 0x10 moves up and 0x30 down, and 0x40102030 is stored as 30 20
            // 10 40.
            v = (v & kept) | ((v & low) << 16) | ((v >> 16) & low);
            std::memcpy(to + 4 * x, &v, 4);
        }
        return;
    }
    if (pixelBytes == 3)
    {
        for (uint32_t x = 0; x < width; ++x)
        {
            to[3 * x] = from[3 * x + 2];
            to[3 * x + 1] = from[3 * x + 1];
            to[3 * x + 2] = from[3 * x];
        }
        return;
    }
    std::memcpy(to, from, width);
}

// The image's palette: 256 four-byte entries, those the picture has filled from its entries
// in the byte order third, second, first, then the fourth (or 255 for 24-bit entries).
HRESULT StorePalette(const XDecodedPicture& picture, XImage* image)
{
    HuxPtr<XPalette> palette;
    palette.Attach(XSNew<XPalette>());
    if (!palette)
        return E_OUTOFMEMORY;
    palette->m_format = kPaletteFormat_R8G8B8A8;
    palette->m_indexSize = 8;
    auto* data = static_cast<uint8_t*>(HuxArray::Resize(palette->m_data.GetField(), kPaletteBytes, 1, 0));
    if (data == nullptr)
        return E_OUTOFMEMORY;
    // Entries that the picture does not fill stay zero in all four bytes, the last one included.
    std::memset(data, 0, kPaletteBytes);
    const uint32_t entryBytes = picture.paletteEntryBits / 8;
    const uint32_t entries = std::min<uint32_t>(picture.paletteEntries, 256);
    // Stops at the entry count or at the end of the palette bytes, whichever comes first: 100
    // bytes of three-byte entries would fill 33.
    for (uint32_t i = 0; i < entries && size_t(i + 1) * entryBytes <= picture.palette.size(); ++i)
    {
        const uint8_t* from = picture.palette.data() + size_t(i) * entryBytes;
        uint8_t* to = data + i * XPalette::kRGBA8EntryBytes;
        to[0] = from[2];
        to[1] = from[1];
        to[2] = from[0];
        to[3] = entryBytes == 4 ? from[3] : 255;
    }
    image->m_palette = static_cast<IXSerializable*>(palette.Get());
    return S_OK;
}
} // namespace

HuxClass* XTgaLoader::GetStaticClass()
{
    return &g_record;
}

HRESULT XTgaLoader::ReadImage(IXStream* stream, XImage* image)
{
    if (stream == nullptr || image == nullptr)
        return E_FAIL;
    XDecodedPicture picture;
    if (!XTgaDecode(stream, &picture))
        return E_FAIL;
    // Each failure leaves as E_FAIL, even StoreImage's E_OUTOFMEMORY. When the decoder refused,
    // XTgaGetErrorText may hold the reason.
    return SUCCEEDED(StoreImage(&picture, image)) ? S_OK : E_FAIL;
}

HRESULT XTgaLoader::ReadImageFromHolder(HuxPtr<IXStream>* holder, XImage* image)
{
    if (holder == nullptr)
        return E_FAIL;
    // An empty holder is caught by the null check in ReadImage. The holder is emptied after a
    // failure too, so the caller cannot retry with it.
    const HRESULT hr = ReadImage(holder->Get(), image);
    holder->Reset();
    return hr;
}

HRESULT XTgaLoader::StoreImage(XDecodedPicture* picture, XImage* image)
{
    if (picture == nullptr || image == nullptr)
        return E_FAIL;
    uint32_t format = 0;
    uint32_t pixelBytes = 0;
    // These checks come before the image is touched, so a refusal here leaves it as it was. The
    // image keeps its size in 16 bits, hence 0xFFFF, and the test of the pixel bytes keeps the row
    // loop inside the picture's buffer.
    if (!FormatOf(picture->layout, &format, &pixelBytes) || picture->components != pixelBytes ||
        picture->width > 0xFFFF || picture->height > 0xFFFF ||
        picture->pixels.size() < size_t(picture->width) * picture->height * pixelBytes)
        return E_FAIL;

    image->m_format = format;
    image->m_width = static_cast<uint16_t>(picture->width);
    image->m_height = static_cast<uint16_t>(picture->height);
    image->m_mipLevels = 1;
    image->m_flags = kStoredFlags;
    // The call is given only the image and a mode, so format, size and level count must be set
    // before it. The stride and the data count are read after it.
    HRESULT hr = XImage::ComputeMipLayout(image, XImage::kMipLayout_SizeData);
    if (FAILED(hr))
        return hr;

    const uint32_t stride = image->GetLevelZeroStride();
    const uint32_t rowBytes = picture->width * pixelBytes;
    auto* data =
        static_cast<uint8_t*>(HuxArray::Resize(image->m_data.GetField(), image->m_data.GetCount(), 1, 0));
    // The last test before writing: a row must fit its stride and all the rows must fit the data.
    // The product is taken in 64 bits so that it cannot wrap.
    if (data == nullptr || stride < rowBytes || uint64_t(stride) * picture->height > image->m_data.GetCount())
        return E_OUTOFMEMORY;
    const uint8_t* from = picture->pixels.data();
    // Rows in the picture are packed, while those in the image start a stride apart: at width 5
    // and three bytes a pixel, from moves 15 bytes a row, whatever the stride.
    for (uint32_t row = 0; row < picture->height; ++row, from += rowBytes)
        CopyRow(data + size_t(row) * stride, from, picture->width, pixelBytes);
    // P8 pixels are indices and mean nothing without a palette. If storing it fails, the image
    // already holds its pixels and the picture is not cleared.
    if (format == kImageFormat_P8)
    {
        hr = StorePalette(*picture, image);
        if (FAILED(hr))
            return hr;
    }
    *picture = XDecodedPicture{};
    return S_OK;
}
