// TGA files as the resource request handler decodes them: the bytes in a memory stream read by
// the TGA loader into a new image (decoded, then stored in the image's format and palette).
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "Xrm/images/XTgaLoader.h"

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
    {
        // What was stored must lie inside the image's own arrays.
        const uint64_t row = uint64_t(image->m_width) * (image->m_format == kImageFormat_A8R8G8B8 ? 4
                                                         : image->m_format == kImageFormat_R8G8B8 ? 3
                                                                                                  : 1);
        if (image->m_data.GetCount() < row * image->m_height)
            __builtin_trap();
    }
    return 0;
}
