/*
 * Turns image streams and raw pixels into Metal textures for UI texture resources, and gives them
 * back. cRM_CreateTextureAsset opens the file and calls cRM_LoadTextureFile, which either borrows
 * the page texture of a packed sprite or picks a decoder by name, makes a texture and uploads the
 * levels. The PNG, DDS and KTX decoders share one scratch buffer, and DDS and KTX images point
 * straight into it, so such an image must be uploaded before the next decode.
 * cRM_ReleaseTextureAsset undoes the creation, treating borrowed and owned textures differently.
 */
#include "ui/Resources/cRM_TextureLoaders.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <lodepng.h>

#include "XBase/Huxmo.h"
#include "XBase/IXStream.h"
#include "XCtr/HuxArray.h"
#include "XCtr/HuxArraySetting.h"
#include "XRender/draw/handlers/XMetalImageUpload.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalKeys.h"
#include "XRender/metal/HMetalTexture.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "XS/images/XImageFormat.h"
#include "XS/images/XImageLayout.h"
#include "XWad/XWadNode.h"
#include "XWad/XWadStream.h"
#include "XWad/XWadSystem.h"
#include "Xrm/images/XTgaLoader.h"
#include "metal/MTLTexture.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Resources/cRM_ImageExpand.h"
#include "ui/Resources/cRM_Texture.h"

namespace
{
constexpr uint16_t kImageFlags = 2;
constexpr uint16_t kReaderAllocationSetting = 4;
// A DDS file opens with a 4-byte magic and a 124-byte header; the pixel data follows.
constexpr uint32_t kDdsHeaderSize = 128;
// The KTX header is a 12-byte identifier and thirteen 32-bit words, 12 + 52 = 64 bytes. Key and
// value data may follow before the first level.
constexpr uint32_t kKtxHeaderSize = 64;
constexpr uint8_t kKtxIdentifier[12] = {0xAB, 'K', 'T', 'X', ' ', '1', '1', 0xBB, '\r', '\n', 0x1A, '\n'};
// The KTX byte-order mark as Word reads it from a little-endian file. A big-endian file reads as
// 0x01020304 and is refused.
constexpr uint32_t kKtxLittleEndian = 0x04030201;

// The array manager's allocation setting raised for the life of a reader.
class AllocationSetting
{
public:
    // The setter returns the setting it replaces, which the destructor puts back. This covers the
    // many early returns of the decoders.
    AllocationSetting() : m_previous(HuxSetArrayAllocationSetting(kReaderAllocationSetting)) {}
    ~AllocationSetting() { HuxSetArrayAllocationSetting(m_previous); }
    AllocationSetting(const AllocationSetting&) = delete;
    AllocationSetting& operator=(const AllocationSetting&) = delete;

private:
    uint16_t m_previous;
};

// Made on first use and kept: every decode reuses it.
uint8_t* Scratch()
{
    // A failed allocation gives null and leaves the pointer empty, so the next call tries again.
    // Once ReadToScratch has succeeded the buffer is known to exist, which is why the decoders use
    // it without a test.
    static std::unique_ptr<uint8_t[]> scratch;
    if (!scratch)
        scratch.reset(new (std::nothrow) uint8_t[kRM_ScratchSize]);
    return scratch.get();
}

// An empty string stands for a missing stream, a failed Stat or a stream without a name. The name
// is copied out because the stat ends with this function.
std::string StreamName(IXStream* stream)
{
    XStreamStat stat;
    if (stream == nullptr || FAILED(stream->Stat(&stat)) || stat.name == nullptr)
        return std::string();
    return stat.name;
}

// The stream whole into the scratch buffer; its size, or -1 when it is empty, too large for
// the buffer or read short.
int64_t ReadToScratch(IXStream* stream)
{
    // The size is checked against the buffer before anything is read, so an oversized file leaves
    // the previous contents untouched.
    XStreamStat stat;
    if (stream == nullptr || FAILED(stream->Stat(&stat)) || stat.size == 0 || stat.size > kRM_ScratchSize)
        return -1;
    uint8_t* scratch = Scratch();
    uint32_t read = 0;
    if (scratch == nullptr || FAILED(stream->Read(scratch, stat.size, &read)) || read != stat.size)
        return -1;
    return stat.size;
}

// Reads a little-endian 32-bit value byte by byte, so neither alignment nor the host's byte order
// matters: 00 02 00 00 gives 512. The caller must make sure that offset + 3 lies within the data.
uint32_t Word(const uint8_t* bytes, uint32_t offset)
{
    return uint32_t(bytes[offset]) | uint32_t(bytes[offset + 1]) << 8 | uint32_t(bytes[offset + 2]) << 16 |
           uint32_t(bytes[offset + 3]) << 24;
}

// The result is empty when the allocation fails, so callers test it before filling in the fields.
HuxPtr<XImage> NewImage(const std::string& name)
{
    HuxPtr<XImage> image;
    image.Attach(XSNew<XImage>());
    if (image)
        image->m_name = name.c_str();
    return image;
}

// The levels a w x h image halves into down to 1 x 1: a file naming more has no texture level
// for the rest.
uint32_t ChainLevels(uint32_t w, uint32_t h)
{
    // The longer side decides: 256 x 64 gives 9 levels (256, 128, 64, 32, 16, 8, 4, 2, 1). Odd
    // sides round down, so 300 also gives 9.
    uint32_t levels = 1;
    for (uint32_t side = std::max(w, h); side > 1; side /= 2)
        ++levels;
    return levels;
}

// The bytes every level of the image's layout takes.
uint64_t LayoutBytes(const XImage& image)
{
    // The sum is kept in 64 bits for the comparison with the bytes at hand. For DXT1 at 8 x 8 with
    // four levels it is 32 + 8 + 8 + 8 = 56, since a level takes at least one 8-byte block.
    uint64_t total = 0;
    uint32_t width = image.m_width;
    uint32_t height = image.m_height;
    for (uint32_t level = 0; level < image.m_mipLevels; ++level)
    {
        total += XImageComputeLevelLayout(image.m_format, width, height).size;
        width = XImageNextLevelSide(width);
        height = XImageNextLevelSide(height);
    }
    return total;
}

// Points the image at bytes it does not own, once its layout fits in them.
bool PointAt(XImage* image, const uint8_t* bytes, uint64_t size)
{
    // Format, sides and level count must be set before this call, because the layout is computed
    // from them. A file cut short fails here, before the image refers to bytes past its end. The
    // bytes have to stay in place for as long as the image uses them.
    if (FAILED(XImage::ComputeMipLayout(image, 0)) || LayoutBytes(*image) > size)
        return false;
    XImage::SetExternalPixels(image, bytes, size);
    XImage::SetUseExternalPixels(image, true);
    return true;
}

// In both filters 0 is nearest and 1 is linear; the other fields keep their defaults.
SamplerKey Sampler(bool nearest)
{
    SamplerKey key;
    key.minFilter = key.magFilter = nearest ? 0 : 1;
    return key;
}

// A 2D texture for the image, named after it, linked to it and given the linear sampler.
HMetalTexture* MakeTexture(XImage* image)
{
    // Makes the texture without filling it; the upload is a separate step. Null means that the
    // device is not ready or refused the texture. The link set in m_texture has to be cut before
    // the image is released if the texture is to outlive it.
    HMetalDevice* device = HMetalDevice::GetInstance();
    if (!device->IsInitialised())
        return nullptr;
    // The descriptor gets at least one level, even for an image that states none.
    HMetalTexture* texture =
        device->CreateTexture(nullptr, XMetalImageTextureDesc(*image, image->m_width, image->m_height,
                                                              std::max<uint32_t>(1, image->m_mipLevels)));
    if (texture == nullptr)
        return nullptr;
    if (const std::shared_ptr<host::MTLTexture>& metal = texture->GetMTLTexture())
        metal->setLabel(image->m_name.IsEmpty() ? "" : static_cast<const char*>(image->m_name));
    image->m_texture = texture;
    return texture;
}

void ReleaseTexture(HMetalTexture* texture)
{
    // Once the device is no longer initialised there is nothing to hand the texture back to, so
    // the call does nothing.
    if (texture != nullptr && HMetalDevice::GetInstance()->IsInitialised())
        HMetalDevice::GetInstance()->ReleaseTexture(texture);
}

// Every level of the image into its texture: through the renderer's upload, or expanded to RGBA
// here for the 24-bit and DXT formats it has no row rule for.
void Upload(XImage* image, HMetalTexture* texture)
{
    if (!XImageExpandsToRgba(image->m_format))
    {
        UploadImage(image, 0);
        return;
    }
    // The pixels come either from bytes the image points at, as for DDS, or from its own array, as
    // for PNG. The matching size bounds the reads below.
    const bool external = image->m_useExternalPixels && image->m_externalPixels != nullptr;
    const uint8_t* source = external ? image->m_externalPixels : image->m_data.GetElementsAs<uint8_t>();
    const uint64_t size = external ? image->m_externalSize : image->m_data.GetCount();
    std::vector<uint8_t> rgba;
    uint32_t width = image->m_width;
    uint32_t height = image->m_height;
    for (uint32_t level = 0; level < image->m_mipLevels && level < image->m_offsets.GetCount(); ++level)
    {
        // Offsets come from the computed layout, so the loop also stops at the end of the offset
        // array. A level whose source bytes would run past the end stops the upload.
        const uint64_t offset = image->m_offsets.GetElementsAs<uint32_t>()[level];
        if (source == nullptr || offset + XImageExpandedSourceBytes(image->m_format, width, height) > size)
            return;
        // Four bytes a pixel after expansion: a 256 x 256 level takes 262144 bytes, in rows of
        // 1024. The vector is reused as the levels shrink.
        rgba.resize(uint64_t(width) * height * 4);
        XImageExpandToRgba(image->m_format, source + offset, width, height, rgba.data());
        texture->ReplaceBytes({0, 0, width, height}, level, rgba.data(), size_t(width) * 4);
        width = XImageNextLevelSide(width);
        height = XImageNextLevelSide(height);
    }
}

// The cast to XWadStream is valid only after IsWadEntry has answered yes, so the test must stay in
// front of it.
XWadNode* WadEntry(IXStream* stream)
{
    return stream != nullptr && stream->IsWadEntry() != 0 ? static_cast<XWadStream*>(stream)->GetNode()
                                                          : nullptr;
}

// The slot is read at each call rather than remembered, and gives null while it is empty.
HMetalTexture* PageTexture(XWadPageTexture* holder)
{
    XWadSystem* wads = XWadSystem::PeekInstance();
    void** slot = wads != nullptr && holder != nullptr ? wads->GetPageTexture(holder) : nullptr;
    return slot != nullptr ? static_cast<HMetalTexture*>(*slot) : nullptr;
}

// Ties a KTX internal format to the number used in warnings and to the image format used for
// decoding. A refused format still has an entry, so that the warning can name it.
struct EtcEntry
{
    uint32_t glFormat;
    int32_t number;
    uint32_t imageFormat; // kImageFormat_Count: refused
};

// A code that is not listed here is reported as UNKNOWN, while a listed one marked
// kImageFormat_Count is reported by name, such as SRGBA8 for 0x9279. Both are refused.
constexpr EtcEntry kEtcFormats[] = {
    {0x8D64, kRM_Etc_ETC1, kImageFormat_Count},
    {0x9274, kRM_Etc_RGB8, kImageFormat_ETC2_RGB8},
    {0x9275, kRM_Etc_SRGB8, kImageFormat_ETC2_SRGB8},
    {0x9278, kRM_Etc_RGBA8, kImageFormat_ETC2_RGBA8_EAC},
    {0x9279, kRM_Etc_SRGBA8, kImageFormat_Count},
    {0x9270, kRM_Etc_R11, kImageFormat_ETC2_R11},
    {0x9271, kRM_Etc_SIGNED_R11, kImageFormat_Count},
    {0x9272, kRM_Etc_RG11, kImageFormat_ETC2_RG11},
    {0x9273, kRM_Etc_SIGNED_RG11, kImageFormat_Count},
    {0x9276, kRM_Etc_RGB8A1, kImageFormat_ETC2_RGB8_PUNCHTHROUGH_ALPHA1},
    {0x9277, kRM_Etc_SRGB8A1, kImageFormat_Count},
};
} // namespace

// The number is an index into the table, so the names must stay in the order of the kRM_Etc
// values. Numbers outside the range give UNKNOWN.
const char* cRM_EtcFormatName(int32_t format)
{
    static constexpr const char* kNames[] = {"UNKNOWN", "ETC1",        "RGB8",   "SRGB8",
                                             "RGBA8",   "SRGBA8",      "R11",    "SIGNED_R11",
                                             "RG11",    "SIGNED_RG11", "RGB8A1", "SRGB8A1"};
    return format >= 0 && format <= kRM_Etc_SRGB8A1 ? kNames[format] : kNames[0];
}

// Decodes through lodepng into a temporary buffer and copies the result into the image's own
// array, so the image no longer needs the scratch buffer afterwards. The width and height outputs
// are written only on success.
HuxPtr<XImage> cRM_LoadPng(IXStream* stream, uint32_t* width, uint32_t* height)
{
    AllocationSetting setting;
    const int64_t size = ReadToScratch(stream);
    if (size < 0)
        return HuxPtr<XImage>();
    const uint8_t* bytes = Scratch();
    unsigned w = 0;
    unsigned h = 0;
    // The state serves just to inspect the header for the colour type; the decode below works
    // without it. Greyscale and palette files therefore come out as RGBA.
    LodePNGState state;
    lodepng_state_init(&state);
    // Colour without alpha decodes to 24 bits a pixel, everything else to 32.
    const bool rgb = lodepng_inspect(&w, &h, &state, bytes, static_cast<size_t>(size)) == 0 &&
                     state.info_png.color.colortype == LCT_RGB;
    lodepng_state_cleanup(&state);
    unsigned char* pixels = nullptr;
    // The sides must fit the image's 16-bit fields, hence the limit of 0xFFFF. lodepng allocates
    // the pixels with malloc by default, so they go back through free, and freeing null on an
    // early error does nothing.
    if (lodepng_decode_memory(&pixels, &w, &h, bytes, static_cast<size_t>(size), rgb ? LCT_RGB : LCT_RGBA,
                              8) != 0 ||
        w == 0 || h == 0 || w > 0xFFFF || h > 0xFFFF)
    {
        std::free(pixels);
        return HuxPtr<XImage>();
    }
    HuxPtr<XImage> image = NewImage(StreamName(stream));
    // A 100 x 50 image takes 15000 bytes as RGB and 20000 as RGBA.
    const uint64_t decoded = uint64_t(w) * h * (rgb ? 3 : 4);
    bool filled = false;
    if (image)
    {
        image->m_width = static_cast<uint16_t>(w);
        image->m_height = static_cast<uint16_t>(h);
        image->m_depth = 1;
        image->m_mipLevels = 1;
        image->m_flags = kImageFlags;
        image->m_format = rgb ? kImageFormat_R8G8B8 : kImageFormat_A8R8G8B8;
        // kMipLayout_SizeData has the layout step size the image's array as well. The count is
        // compared with the decoded size before the copy, so memcpy stays inside the array.
        if (SUCCEEDED(XImage::ComputeMipLayout(image.Get(), XImage::kMipLayout_SizeData)) &&
            image->m_data.GetCount() >= decoded)
        {
            // The array is asked for the count it already has; the call serves to get the pointer
            // the pixels are copied to.
            void* data = HuxArray::Resize(image->m_data.GetField(), image->m_data.GetCount(), 1, 0);
            if (data != nullptr)
            {
                std::memcpy(data, pixels, decoded);
                filled = true;
            }
        }
    }
    // Freed ahead of the test below, so the success and failure paths both give the buffer back.
    std::free(pixels);
    if (!filled)
        return HuxPtr<XImage>();
    *width = w;
    *height = h;
    return image;
}

// Hands the stream to a reader object made by class id, without using the scratch buffer. The size
// comes from the image the reader filled in, and the outputs stay untouched on failure.
HuxPtr<XImage> cRM_LoadTga(IXStream* stream, uint32_t* width, uint32_t* height)
{
    AllocationSetting setting;
    HuxPtr<XImage> image = NewImage(StreamName(stream));
    HuxPtr<IXImageReader> loader;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XTgaLoader, &IID_IXImageReader, loader.ReceiveVoid());
    if (!loader || !image)
    {
        cIPB_LogWarning("Cannot Create HUX TGA Loader");
        return HuxPtr<XImage>();
    }
    if (FAILED(loader->ReadImage(stream, image.Get())))
    {
        cIPB_LogWarning("Cannot Load TGA File");
        return HuxPtr<XImage>();
    }
    // Set again after the read, so the image carries the stream's name whatever the reader stored
    // there.
    image->m_name = StreamName(stream).c_str();
    *width = image->m_width;
    *height = image->m_height;
    return image;
}

// Wraps the compressed blocks where they lie in the scratch buffer, without copying. The image is
// therefore valid only until the next decode that uses the buffer.
HuxPtr<XImage> cRM_LoadDds(IXStream* stream, uint32_t* width, uint32_t* height)
{
    AllocationSetting setting;
    const int64_t size = ReadToScratch(stream);
    // ReadToScratch's -1 is below the header size as well, so this one test covers a failed read
    // and a file that is too short.
    if (size < kDdsHeaderSize)
        return HuxPtr<XImage>();
    const uint8_t* bytes = Scratch();
    // In a DDS file the height comes before the width; the level count is at byte 28 and the
    // four-character format code at byte 84.
    const uint32_t h = Word(bytes, 12);
    const uint32_t w = Word(bytes, 16);
    const uint32_t mips = Word(bytes, 28);
    const std::string name = StreamName(stream);
    uint32_t format = 0;
    uint32_t compression = 0;
    if (std::memcmp(bytes + 84, "DXT1", 4) == 0)
    {
        format = kImageFormat_DXT1;
        compression = kCompressionOpForceDXT1;
    }
    else if (std::memcmp(bytes + 84, "DXT3", 4) == 0)
    {
        format = kImageFormat_DXT3;
        compression = kCompressionOpForceDXT3;
    }
    else if (std::memcmp(bytes + 84, "DXT5", 4) == 0)
    {
        format = kImageFormat_DXT5;
        compression = kCompressionOpForceDXT5;
    }
    else
    {
        cIPB_LogWarning("Unknown DXT Compression format for texture [%s]", name.c_str());
        return HuxPtr<XImage>();
    }
    if (w == 0 || h == 0 || w > 0xFFFF || h > 0xFFFF)
        return HuxPtr<XImage>();
    HuxPtr<XImage> image = NewImage(name);
    if (!image)
        return image;
    image->m_width = static_cast<uint16_t>(w);
    image->m_height = static_cast<uint16_t>(h);
    image->m_depth = 1;
    // A file without mip levels still holds its top level.
    image->m_mipLevels = static_cast<uint16_t>(std::clamp<uint32_t>(mips, 1, std::min(16u, ChainLevels(w, h))));
    image->m_flags = kImageFlags;
    image->m_format = format;
    image->m_compression = compression;
    // The size passed on leaves out the header, so the levels have to fit in the data that follows
    // it.
    if (!PointAt(image.Get(), bytes + kDdsHeaderSize, static_cast<uint64_t>(size) - kDdsHeaderSize))
        return HuxPtr<XImage>();
    *width = w;
    *height = h;
    return image;
}

// Reads a KTX file and packs its levels together inside the scratch buffer, dropping the size
// words between them. The image then points at the packed bytes and has to be uploaded before the
// buffer is used again.
HuxPtr<XImage> cRM_LoadEtc(IXStream* stream, uint32_t* width, uint32_t* height)
{
    AllocationSetting setting;
    const int64_t size = ReadToScratch(stream);
    if (size < kKtxHeaderSize)
        return HuxPtr<XImage>();
    uint8_t* bytes = Scratch();
    if (std::memcmp(bytes, kKtxIdentifier, sizeof(kKtxIdentifier)) != 0 ||
        Word(bytes, 12) != kKtxLittleEndian)
        return HuxPtr<XImage>();
    // The header fields are taken out here because the packing below overwrites the start of the
    // buffer. A level count of 0 is read as one level.
    const uint32_t glFormat = Word(bytes, 28);
    const uint32_t w = Word(bytes, 36);
    const uint32_t h = Word(bytes, 40);
    const uint32_t levels = std::max<uint32_t>(1, Word(bytes, 56));
    // Held in 64 bits so that adding a huge value from the file to the read position cannot wrap
    // round.
    const uint64_t keyValueBytes = Word(bytes, 60);
    const std::string name = StreamName(stream);
    const EtcEntry* entry = nullptr;
    for (const EtcEntry& candidate : kEtcFormats)
        if (candidate.glFormat == glFormat)
            entry = &candidate;
    if (entry == nullptr || entry->imageFormat == kImageFormat_Count)
    {
        const int32_t number = entry != nullptr ? entry->number : kRM_Etc_Unknown;
        cIPB_LogWarning("Unsupported ETC2 Compression format [%s(%d)] for texture %s",
                        cRM_EtcFormatName(number), number, name.c_str());
        return HuxPtr<XImage>();
    }
    if (w == 0 || h == 0 || w > 0xFFFF || h > 0xFFFF || levels > 16)
        return HuxPtr<XImage>();
    // Levels past 1 x 1 are left in the file.
    const uint32_t kept = std::min(levels, ChainLevels(w, h));

    // Each level's bytes follow its 32-bit size, padded to 4: they are moved down one after
    // the other to the start of the buffer, as the uploader reads them.
    uint64_t read = kKtxHeaderSize + keyValueBytes;
    uint64_t written = 0;
    uint32_t levelWidth = w;
    uint32_t levelHeight = h;
    for (uint32_t level = 0; level < kept; ++level)
    {
        if (read + 4 > static_cast<uint64_t>(size))
            return HuxPtr<XImage>();
        const uint64_t stored = Word(bytes, static_cast<uint32_t>(read));
        const uint64_t needed = XImageComputeLevelLayout(entry->imageFormat, levelWidth, levelHeight).size;
        read += 4;
        // The stored size must cover what the layout needs and must end within the file. Surplus
        // bytes are skipped, not copied.
        if (stored < needed || read + stored > static_cast<uint64_t>(size))
            return HuxPtr<XImage>();
        // Source and destination can overlap, so memmove is needed. Writing stays behind reading,
        // because a level never adds more than was stored, and the next size word is still intact
        // when its turn comes.
        std::memmove(bytes + written, bytes + read, needed);
        written += needed;
        // Rounds the step up to a multiple of 4: 13 stored bytes advance the position by 16.
        read += (stored + 3) & ~uint64_t(3);
        levelWidth = XImageNextLevelSide(levelWidth);
        levelHeight = XImageNextLevelSide(levelHeight);
    }
    HuxPtr<XImage> image = NewImage(name);
    if (!image)
        return image;
    image->m_width = static_cast<uint16_t>(w);
    image->m_height = static_cast<uint16_t>(h);
    image->m_depth = 1;
    image->m_mipLevels = static_cast<uint16_t>(kept);
    image->m_flags = kImageFlags;
    image->m_compression = kCompressionOpNone;
    image->m_format = entry->imageFormat;
    if (!PointAt(image.Get(), bytes, written))
        return HuxPtr<XImage>();
    *width = w;
    *height = h;
    return image;
}

// A null return has two meanings: nothing was loaded, or the stream is a packed sprite, in which
// case the texture output carries the page's texture if there is one. A returned image is the
// caller's to release. When the page output is set, the caller also holds a page reference.
XImage* cRM_LoadTextureFile(IXStream* stream, void** texture, uint32_t* width, uint32_t* height,
                            uint32_t* bitsPerPixel, cRM_Resource* resource, XWadPageTexture** page)
{
    // Outputs the caller left out are pointed at locals, so the code below can write to them
    // without testing.
    uint32_t ignored[3] = {};
    void* noTexture = nullptr;
    XWadPageTexture* noPage = nullptr;
    texture = texture != nullptr ? texture : &noTexture;
    width = width != nullptr ? width : &ignored[0];
    height = height != nullptr ? height : &ignored[1];
    bitsPerPixel = bitsPerPixel != nullptr ? bitsPerPixel : &ignored[2];
    page = page != nullptr ? page : &noPage;
    *texture = nullptr;
    *width = *height = *bitsPerPixel = 0;
    *page = nullptr;
    if (stream == nullptr)
        return nullptr;
    XWadNode* entry = WadEntry(stream);
    XWadNode* pageNode = entry != nullptr ? entry->GetPage() : nullptr;
    XWadPageTexture* holder = pageNode != nullptr ? pageNode->GetPageTexture() : nullptr;

    std::string name = StreamName(stream);
    // Lower case lets ICON.PNG match the tests below. The cast to unsigned char is required
    // because tolower is undefined for negative values other than EOF.
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.empty())
        return nullptr;

    if (holder != nullptr)
    {
        // A packed sprite: its page's texture and its sub-rectangle's size, nothing decoded.
        if (resource != nullptr)
        {
            // Without a resource no reference is taken and the page output stays null, so there is
            // nothing for the caller to give back.
            XWadSystem::GetInstance()->AcquirePageTexture(holder);
            *page = holder;
            if (auto* owner = dynamic_cast<cRM_Texture*>(resource))
            {
                owner->SetPackedSource(entry);
                owner->SetPackedSizes(entry);
            }
        }
        *width = entry->GetSpriteRect().width;
        *height = entry->GetSpriteRect().height;
        *texture = PageTexture(holder);
        // The size given out is the sprite's on the page, in pixels, and the bits per pixel stay 0
        // on this path.
        return nullptr;
    }

    HuxPtr<XImage> image;
    uint32_t w = 0;
    uint32_t h = 0;
    // The tests run in order and look for the text anywhere in the name. A name that matches none
    // leaves the image empty, and the function returns null with its outputs at zero.
    if (name.find(".png") != std::string::npos)
        image = cRM_LoadPng(stream, &w, &h);
    else if (name.find(".tga") != std::string::npos)
        image = cRM_LoadTga(stream, &w, &h);
    else if (name.find(".dds") != std::string::npos)
        image = cRM_LoadDds(stream, &w, &h);
    else if (name.find(".etc") != std::string::npos || name.find(".ktx") != std::string::npos)
        image = cRM_LoadEtc(stream, &w, &h);
    if (!image)
        return nullptr;

    // A format outside the known range reports 24 bits per pixel.
    const XImageFormatLayout layout = XImageGetFormatLayout(image->m_format);
    *bitsPerPixel = image->m_format >= 1 && image->m_format < kImageFormat_Count ? layout.bitsPerPixel : 24;
    // When no texture can be made the image is still returned, with a null texture output.
    HMetalTexture* made = MakeTexture(image.Get());
    if (made != nullptr)
    {
        // Linear filtering is the starting point; cRM_CreateTextureAsset chooses again when it
        // knows about point sampling and the page.
        made->SetSamplerState(HMetalDevice::GetInstance()->CreateSamplerState(Sampler(false)));
        Upload(image.Get(), made);
    }
    // The external bytes were the scratch buffer's: the next decode reuses it.
    XImage::SetUseExternalPixels(image.Get(), false);
    XImage::SetExternalPixels(image.Get(), nullptr, 0);
    *texture = made;
    *width = w;
    *height = h;
    // Detach gives the reference to the caller; otherwise the image would be released on return.
    return image.Detach();
}

// The asset is the resource itself, not the Metal texture. It is returned once the file has
// opened, so whether there is something to draw shows in the page texture. Memory textures branch
// off before the file is touched.
void* cRM_CreateTextureAsset(cRM_Resource* resource)
{
    auto* texture = dynamic_cast<cRM_Texture*>(resource);
    if (texture == nullptr)
        return nullptr;
    if (texture->IsFromMemory())
        return cRM_CreateMemoryTexture(texture);
    XFile& file = texture->GetFile();
    if (texture->GetPath().IsEmpty() || FAILED(file.Open(texture->GetPath().GetString(), kXStorage_Read)))
        return nullptr;
    void* made = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    XWadPageTexture* page = nullptr;
    XImage* image = cRM_LoadTextureFile(file.GetStream(), &made, &width, &height, nullptr, texture, &page);
    // The page reference taken here is the release callback's to give back; the one LoadRaw
    // took through the wad entry is Unload's.
    if (page != nullptr)
        texture->SetPage(page);
    // For a packed sprite this is the page's texture, borrowed from the wad system; for a loose
    // file it belongs to this resource.
    texture->SetPageTexture(static_cast<HMetalTexture*>(made));
    texture->SetImageSize(width, height);
    if (made != nullptr)
    {
        // Nearest filtering goes to point-sampled textures and to packed sprites while texture set
        // 1 is in use. The sampler is set on the texture itself, so the sprites of one page share
        // it.
        const bool nearest = texture->IsPointSampled() ||
                             (page != nullptr && XWadSystem::GetInstance()->GetTextureSet() == 1 &&
                              PageTexture(page) != nullptr);
        static_cast<HMetalTexture*>(made)->SetSamplerState(
            HMetalDevice::GetInstance()->CreateSamplerState(Sampler(nearest)));
    }
    // A packed sprite arrives without an image, so there is nothing to release.
    if (image != nullptr)
    {
        // The texture stays: only the image goes.
        image->m_texture = nullptr;
        image->Release();
    }
    file.Close();
    return texture;
}

// The page is tested first because a packed sprite's texture is shared: only the reference is
// returned, and the texture is left to the wad system. A texture without a page is released on the
// device. The pointers are cleared, so a second call finds nothing to give back.
void cRM_ReleaseTextureAsset(cRM_Resource* resource)
{
    auto* texture = dynamic_cast<cRM_Texture*>(resource);
    if (texture == nullptr)
        return;
    if (texture->GetPage() != nullptr)
    {
        if (XWadSystem* wads = XWadSystem::PeekInstance())
            wads->ReleasePageTexture(texture->GetPage());
        texture->SetPage(nullptr);
        texture->SetPageTexture(nullptr);
    }
    else if (texture->GetPageTexture() != nullptr)
    {
        ReleaseTexture(texture->GetPageTexture());
        texture->SetPageTexture(nullptr);
    }
    texture->FreeRawData();
}

// Empties the slot after the release, so a repeated call does nothing and later look-ups see null.
// The result is true even for a null or empty slot.
bool cRM_ReleaseWadTexture(void** slot)
{
    if (slot != nullptr && *slot != nullptr)
    {
        ReleaseTexture(static_cast<HMetalTexture*>(*slot));
        *slot = nullptr;
    }
    return true;
}

// Builds a texture from the pixels CreateFromMemory stored. Despite the range test for 1 to 4
// bytes a pixel, only 4 leads to a texture: 3 returns null without a message, and 1 and 2 log a
// warning.
cRM_Resource* cRM_CreateMemoryTexture(cRM_Resource* resource)
{
    auto* texture = dynamic_cast<cRM_Texture*>(resource);
    if (texture == nullptr)
        return nullptr;
    const uint32_t w = texture->GetImageWidth();
    const uint32_t h = texture->GetImageHeight();
    const uint32_t b = texture->GetBytesPerPixel();
    // Sides up to 8192 also fit the 16-bit fields of the image set below.
    if (b < 1 || b > 4 || w < 1 || w > cRM_Texture::kMaxMemoryWidth || h < 1 ||
        h > cRM_Texture::kMaxMemoryWidth || texture->GetRawData() == nullptr)
    {
        cIPB_LogWarning("Trying to create a preloaded texture with bad details");
        return nullptr;
    }
    const char* path = texture->GetPath().IsEmpty() ? "" : texture->GetPath().GetString();
    if (b == 3)
        return nullptr;
    if (b != 4)
    {
        cIPB_LogWarning("Unknown Preloaded format for texture [%s]", path);
        return nullptr;
    }
    // At the largest size this is 8192 * 8192 * 4 = 268435456 bytes. The raw data must hold at
    // least that many for the copy to stay inside it.
    const uint64_t bytes = uint64_t(w) * h * 4;
    if (texture->GetRawSize() < bytes)
    {
        cIPB_LogWarning("Trying to create a preloaded texture with bad details");
        return nullptr;
    }
    HuxPtr<XImage> image = NewImage(path);
    if (!image)
        return nullptr;
    image->m_width = static_cast<uint16_t>(w);
    image->m_height = static_cast<uint16_t>(h);
    image->m_depth = 1;
    image->m_mipLevels = 1;
    image->m_flags = kImageFlags;
    image->m_compression = kCompressionOpNone;
    image->m_format = kImageFormat_A8R8G8B8;
    void* data = nullptr;
    if (SUCCEEDED(XImage::ComputeMipLayout(image.Get(), XImage::kMipLayout_SizeData)) &&
        image->m_data.GetCount() >= bytes)
        data = HuxArray::Resize(image->m_data.GetField(), image->m_data.GetCount(), 1, 0);
    if (data == nullptr)
    {
        cIPB_LogWarning("Cannot Allocate Memory for XImage Preloaded Format [%s]", path);
        return nullptr;
    }
    // The raw bytes go as soon as the image has its copy, so creating the texture again needs the
    // pixels handed over anew.
    std::memcpy(data, texture->GetRawData(), bytes);
    texture->FreeRawData();
    HMetalTexture* made = MakeTexture(image.Get());
    texture->SetPageTexture(made);
    UploadImage(image.Get(), 0);
    // The image dies with its pointer on return; with the link cut, the texture stays with the
    // resource.
    image->m_texture = nullptr;
    return texture;
}
