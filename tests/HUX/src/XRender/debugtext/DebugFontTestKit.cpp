/*
 * Loads the bundled debug font into a fresh image by reading the whole TGA into memory and running
 * the engine's TGA loader over a stream of those bytes.
 */
#include "DebugFontTestKit.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/XMemoryStream.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "Xrm/images/XTgaLoader.h"

namespace DebugFontTest
{
HRESULT LoadBundledFont(const char*, XImage** out)
{
    *out = nullptr;
    std::ifstream file(std::string(HUX_BUNDLE_SOURCE_DIR) + "/CommonData/Fonts/DebugFont.tga", std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty())
        return E_FAIL;
    // Both are made with no reference yet: the pointers take the first.
    HuxPtr<XMemoryStream> stream(XMemoryStream::CreateCopy(bytes.data(), static_cast<uint32_t>(bytes.size())));
    HuxPtr<IXImageReader> reader(static_cast<IXImageReader*>(XTgaLoader::GetStaticClass()->CreateInstance()));
    HuxPtr<XImage> image;
    // The new image already carries one reference, so Attach adopts it without adding another;
    // Detach then passes that same reference to the caller, who must release it.
    image.Attach(XSNew<XImage>());
    if (!stream || !reader || !image || FAILED(reader->ReadImage(stream.Get(), image.Get())))
        return E_FAIL;
    *out = image.Detach();
    return S_OK;
}
} // namespace DebugFontTest
