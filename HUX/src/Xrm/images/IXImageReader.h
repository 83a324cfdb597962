// IXImageReader: a reader of one image file format that decodes a byte stream into a decoded
// picture and stores that in an XImage in one of the engine's image formats. XTgaLoader reads
// TGA files; the request handler and the UI texture loading make readers by class id.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/IXStream.h"

class HuxClass;
class XImage;

// Pixel layouts of a decoded picture, as their graphics-library constants.
constexpr uint32_t kXPictureLayout_ColourIndex = 0x1900;
constexpr uint32_t kXPictureLayout_Luminance = 0x1909;
constexpr uint32_t kXPictureLayout_RGB = 0x1907; // palettes
constexpr uint32_t kXPictureLayout_BGR = 0x80E0;
constexpr uint32_t kXPictureLayout_BGRA = 0x80E1;

// A decoded picture: rows bottom first, width x height x components bytes.
struct XDecodedPicture
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t components = 0;
    uint32_t layout = 0;
    uint32_t paletteEntries = 0; // 0 without a palette
    uint32_t paletteLayout = 0;  // kXPictureLayout_RGB with a palette
    std::vector<uint8_t> palette;
    std::vector<uint8_t> pixels;
    uint32_t paletteEntryBits = 0; // 24 or 32
};

extern const IID IID_IXImageReader;

class IXImageReader : public IXUnknown
{
public:
    // Decodes the stream and stores the picture in the image; E_FAIL, the image untouched, when
    // the stream cannot be decoded.
    virtual HRESULT ReadImage(IXStream* stream, XImage* image) = 0;
    // ReadImage on the holder's stream, which is then released and the holder cleared.
    virtual HRESULT ReadImageFromHolder(HuxPtr<IXStream>* holder, XImage* image) = 0;
    virtual HuxClass* GetClass() = 0;
    // Stores the picture in the image and frees the picture's pixels.
    virtual HRESULT StoreImage(XDecodedPicture* picture, XImage* image) = 0;
};
