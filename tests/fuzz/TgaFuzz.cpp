// TGA files as the resource request handler decodes them: the bytes in a memory stream read by
// the TGA loader into a new image (decoded, then stored in the image's format and palette).
// Every image the loader accepts is checked against what its readers rely on.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"
#include "XS/core/XSNew.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/images/XPalette.h"
#include "Xrm/images/XTgaLoader.h"

namespace
{
// Bytes a pixel of a stored format takes; 0 for a format the loader never stores.
uint32_t PixelBytes(uint32_t format)
{
    switch (format)
    {
    case kImageFormat_A8R8G8B8:
        return 4;
    case kImageFormat_R8G8B8:
        return 3;
    case kImageFormat_P8:
    case kImageFormat_A8:
        return 1;
    default:
        return 0;
    }
}

// What an accepted image promises every reader of it: a stored format, rows at least as long
// as their pixels whose stride x height lies inside "Data", and, exactly for the colour-mapped
// format, a palette of 256 four-byte entries.
void CheckImage(XImage* image)
{
    const uint32_t pixelBytes = PixelBytes(image->m_format);
    if (pixelBytes == 0)
        __builtin_trap();
    const uint64_t row = uint64_t(image->m_width) * pixelBytes;
    const uint64_t stride = image->GetLevelZeroStride();
    if (stride < row || stride * image->m_height > image->m_data.GetCount())
        __builtin_trap();
    XPalette* palette = XSCast<XPalette>(image->m_palette.Get());
    if (image->m_format != kImageFormat_P8)
    {
        if (image->m_palette)
            __builtin_trap();
        return;
    }
    if (palette == nullptr || palette->m_data.GetCount() != 256u * XPalette::kRGBA8EntryBytes)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 24))
        return 0;
    HuxPtr<IXUnknown> made(XTgaLoader::GetStaticClass()->CreateInstance());
    IXImageReader* reader = static_cast<IXImageReader*>(made.Get());
    HuxPtr<XImage> image;
    image.Attach(XSNew<XImage>());
    HuxPtr<IXStream> stream(XMemoryStream::CreateCopy(data, static_cast<uint32_t>(size)));
    if (reader->ReadImage(stream, image) == S_OK)
        CheckImage(image);
    return 0;
}
