#include "XRender/draw/handlers/XMetalImageUpload.h"

#include <algorithm>

#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/resources/XMetalApiResourceManager.h"
#include "XS/core/XSBulkArray.h"
#include "XS/images/XImage.h"
#include "XS/images/XImageFormat.h"

namespace
{
// Engine pixel-format indices.
constexpr uint32_t kPixelA8Unorm = 1;
constexpr uint32_t kPixelR8Unorm = 2;
constexpr uint32_t kPixelRG8Unorm = 12;
constexpr uint32_t kPixelRG16Float = 28;
constexpr uint32_t kPixelRGBA8Unorm = 29;
constexpr uint32_t kPixelRGBA16Float = 49;
constexpr uint32_t kPixelRGBA32Float = 54;
constexpr uint32_t kPixelEACR11Unorm = 63;
constexpr uint32_t kPixelEACRG11Unorm = 65;
constexpr uint32_t kPixelEACRGBA8 = 67;
constexpr uint32_t kPixelETC2RGB8 = 69;
constexpr uint32_t kPixelETC2RGB8sRGB = 70;
constexpr uint32_t kPixelETC2RGB8A1 = 71;
constexpr uint32_t kPixelDepth32Float = 103;
constexpr uint32_t kPixelDepth32FloatStencil8 = 105;

// Images this large on either side are halved when the resource manager asks for it.
constexpr uint32_t kHalvingThreshold = 1024;

// Halving leaves alone what must keep its detail: render surfaces, videos and the land's normals.
bool IsExemptFromHalving(const XImage& image)
{
    if (image.m_keepFullSize)
        return true;
    XString name = image.m_name;
    name.MakeLower();
    return name.Find("video") >= 0 || name.Find("landscapenormalmap") >= 0;
}

bool IsHalvingOn()
{
    XMetalApiResourceManager* manager = XMetalApiResourceManager::PeekInstance();
    return manager != nullptr && manager->GetHalveLargeTextures() != 0;
}

// The byte offset of level j in the pixel source: its Offsets entry; level 0 starts the source
// when no layout was computed. False for a level the layout does not place.
bool LevelOffset(const XImage& image, uint32_t level, uint64_t* offset)
{
    if (level < image.m_offsets.GetCount())
    {
        *offset = image.m_offsets.GetElementsAs<uint32_t>()[level];
        return true;
    }
    *offset = 0;
    return level == 0 && image.m_offsets.GetCount() == 0;
}

// The bytes a level spans: its rows, or its rows of 4 x 4 blocks.
uint64_t LevelBytes(uint32_t bytesPerRow, uint32_t height, uint32_t format)
{
    const uint64_t rows = IsBlockImageFormat(format) ? (uint64_t(height) + 3) / 4 : height;
    return rows * bytesPerRow;
}
} // namespace

uint32_t PixelFormatForImageFormat(uint32_t imageFormat)
{
    switch (imageFormat)
    {
    case kImageFormat_A8:
        return kPixelA8Unorm;
    case kImageFormat_F16RGBA:
        return kPixelRGBA16Float;
    case kImageFormat_F32RGBA:
        return kPixelRGBA32Float;
    case kImageFormat_F16RG:
        return kPixelRG16Float;
    case kImageFormat_D16:
    case kImageFormat_D24:
    case kImageFormat_D32:
    case kImageFormat_FD32:
        return kPixelDepth32Float;
    case kImageFormat_D24S8:
        return kPixelDepth32FloatStencil8;
    case kImageFormat_R8:
        return kPixelR8Unorm;
    case kImageFormat_RG8:
        return kPixelRG8Unorm;
    case kImageFormat_ETC2_RGB8:
        return kPixelETC2RGB8;
    case kImageFormat_ETC2_SRGB8:
        return kPixelETC2RGB8sRGB;
    case kImageFormat_ETC2_RGBA8_EAC:
        return kPixelEACRGBA8;
    case kImageFormat_ETC2_RGB8_PUNCHTHROUGH_ALPHA1:
        return kPixelETC2RGB8A1;
    case kImageFormat_ETC2_R11:
        return kPixelEACR11Unorm;
    case kImageFormat_ETC2_RG11:
        return kPixelEACRG11Unorm;
    default:
        return kPixelRGBA8Unorm;
    }
}

int32_t BytesPerRow(uint32_t width, uint32_t imageFormat)
{
    // A row of blocks is a whole number of blocks: a width that is not a multiple of 4 still
    // fills its last block, and a level narrower than a block takes one.
    const int64_t blocks = (int64_t(width) + 3) / 4;
    int64_t bytes = -1;
    switch (imageFormat)
    {
    case kImageFormat_A8R8G8B8:
    case kImageFormat_X8R8G8B8:
    case kImageFormat_F16RG:
        bytes = 4 * int64_t(width);
        break;
    case kImageFormat_A8:
    case kImageFormat_R8:
        bytes = width;
        break;
    case kImageFormat_F16RGBA:
        bytes = 8 * int64_t(width);
        break;
    case kImageFormat_F32RGBA:
        bytes = 16 * int64_t(width);
        break;
    case kImageFormat_RG8:
        bytes = 2 * int64_t(width);
        break;
    case kImageFormat_ETC2_RGB8:
    case kImageFormat_ETC2_SRGB8:
    case kImageFormat_ETC2_RGB8_PUNCHTHROUGH_ALPHA1:
    case kImageFormat_ETC2_R11:
        bytes = 8 * std::max<int64_t>(blocks, 1);
        break;
    case kImageFormat_ETC2_RGBA8_EAC:
    case kImageFormat_ETC2_RG11:
        bytes = 16 * std::max<int64_t>(blocks, 1);
        break;
    default:
        return -1;
    }
    return bytes > INT32_MAX ? -1 : static_cast<int32_t>(bytes);
}

bool IsBlockImageFormat(uint32_t imageFormat)
{
    return imageFormat >= kImageFormat_ETC2_RGB8 && imageFormat <= kImageFormat_ETC2_RG11;
}

TextureDesc XMetalImageTextureDesc(const XImage& image, uint32_t width, uint32_t height, uint32_t levels)
{
    TextureDesc desc;
    desc.textureType = 2;
    desc.pixelFormat = PixelFormatForImageFormat(image.m_format);
    desc.storageMode = 0;
    desc.usage = 1;
    desc.width = width;
    desc.height = height;
    desc.mipmapped = levels > 1 ? 1 : 0;
    return desc;
}

uint32_t UploadImage(XImage* image, uint32_t options)
{
    if (image == nullptr || image->m_texture == nullptr || (options & kUploadImage_Skip) != 0)
        return 1;
    auto* texture = static_cast<HMetalTexture*>(image->m_texture);
    const bool external = image->m_useExternalPixels && image->m_externalPixels != nullptr;

    uint32_t width = image->m_width;
    uint32_t height = image->m_height;
    uint32_t levels = image->m_mipLevels;
    // Halving drops the top level: resampled for a single level, skipped for a chain (level j
    // goes to mip level j - 1). The texture, made at the full size, is made again at the size
    // and level count that are copied, so the copy covers it.
    uint32_t skipped = 0;
    if (IsHalvingOn() && !IsExemptFromHalving(*image))
    {
        bool remake = false;
        if (levels == 1 && !external && (width >= kHalvingThreshold || height >= kHalvingThreshold) &&
            !IsBlockImageFormat(image->m_format) && SUCCEEDED(XImage::Resize(image, width / 2, height / 2)))
        {
            width = image->m_width;
            height = image->m_height;
            remake = true;
        }
        else if (levels > 1)
        {
            skipped = 1;
            remake = true;
        }
        if (remake)
            HMetalDevice::GetInstance()->CreateTexture(
                texture, XMetalImageTextureDesc(*image, std::max(1u, width >> skipped),
                                                std::max(1u, height >> skipped), levels - skipped));
    }

    const uint8_t* source = external ? image->m_externalPixels : image->m_data.GetElementsAs<uint8_t>();
    const uint64_t sourceSize = external ? image->m_externalSize : image->m_data.GetCount();
    for (uint32_t level = 0; level < levels; ++level)
    {
        const int32_t rowBytes = BytesPerRow(width, image->m_format);
        if (rowBytes < 1)
            return 1;
        if (sourceSize != 0 && level >= skipped)
        {
            // A level must lie wholly within the pixel source: an offset or a size from a file is
            // not trusted.
            uint64_t offset = 0;
            if (!LevelOffset(*image, level, &offset) ||
                offset + LevelBytes(uint32_t(rowBytes), height, image->m_format) > sourceSize)
                return 1;
            texture->ReplaceBytes({0, 0, width, height}, level - skipped, source + offset,
                                  uint32_t(rowBytes));
        }
        width = std::max(1u, width / 2);
        height = std::max(1u, height / 2);
    }

    if (!image->m_modifiable && (image->m_flags & XImage::kFlag_KeepPixels) == 0)
        XSUseBulkEmpty(image->m_data); // a shared array is left to its other holders
    return 0;
}
