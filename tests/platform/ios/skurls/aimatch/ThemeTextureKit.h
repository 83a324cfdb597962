// The theme's textures given their images as the program's decoder will give them: the world's
// texture resources open their files through the program's load callback, but its image decoder
// is not built yet, so a generated level would bake no land. Each uncompressed 32-bit image of the
// theme's texture list is read here and made a device texture on its resource.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Main/Code/Shared/WorldSystem/Random/RandomThemeData.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "XBase/XFile.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"

namespace ThemeTextureKit
{
// The texture indices of the data set's theme list (its reslist's [TEXTURE] lines).
constexpr uint16_t kFirstThemeTexture = 1, kLastThemeTexture = 4;

// The RGBA texels of an uncompressed 32-bit image, top row first, and its size; false for any
// other kind of file.
inline bool DecodeTga(const std::string& bytes, std::vector<uint8_t>* texels, uint32_t* width, uint32_t* height)
{
    if (bytes.size() < 18 || bytes[2] != 2 || uint8_t(bytes[16]) != 32)
        return false;
    const size_t idLength = uint8_t(bytes[0]);
    *width = uint8_t(bytes[12]) | uint32_t(uint8_t(bytes[13])) << 8;
    *height = uint8_t(bytes[14]) | uint32_t(uint8_t(bytes[15])) << 8;
    const bool topFirst = (uint8_t(bytes[17]) & 0x20) != 0;
    const size_t start = 18 + idLength;
    if (*width == 0 || *height == 0 || bytes.size() < start + size_t(*width) * *height * 4)
        return false;
    texels->assign(size_t(*width) * *height * 4, 0);
    for (uint32_t row = 0; row < *height; ++row)
    {
        const uint32_t from = topFirst ? row : *height - 1 - row;
        for (uint32_t column = 0; column < *width; ++column)
        {
            const size_t in = start + (size_t(from) * *width + column) * 4;
            uint8_t* out = texels->data() + (size_t(row) * *width + column) * 4;
            out[0] = uint8_t(bytes[in + 2]);
            out[1] = uint8_t(bytes[in + 1]);
            out[2] = uint8_t(bytes[in]);
            out[3] = uint8_t(bytes[in + 3]);
        }
    }
    return true;
}

// The texture's image on its resource, read from the resource's file; true when it has one.
inline bool GiveImage(WSRM_Texture* texture)
{
    if (texture == nullptr || texture->Acquire() == nullptr)
        return false;
    if (texture->GetAPIHandle() != nullptr)
        return true;
    XFile file;
    if (FAILED(file.Open(texture->GetFileName(), kXStorage_Read)))
        return false;
    std::string bytes;
    char chunk[4096];
    for (uint32_t got = 0; SUCCEEDED(file.Read(chunk, sizeof chunk, &got)) && got != 0;)
        bytes.append(chunk, got);
    file.Close();
    std::vector<uint8_t> texels;
    uint32_t width = 0, height = 0;
    if (!DecodeTga(bytes, &texels, &width, &height))
        return false;
    TextureDesc desc;
    desc.pixelFormat = 29; // RGBA8
    desc.width = width;
    desc.height = height;
    HMetalTexture* made = HMetalDevice::GetInstance()->CreateTexture(nullptr, desc);
    if (made == nullptr)
        return false;
    made->ReplaceBytes({0, 0, width, height}, 0, texels.data(), width * 4);
    // Given back by the program's release callback when the world lets the texture go.
    texture->SetAPIHandle(made);
    texture->SetSize(width, height);
    return true;
}

// Every texture of the theme's list given its image; how many have one.
inline uint32_t GiveThemeImages()
{
    uint32_t given = 0;
    for (uint16_t index = kFirstThemeTexture; index <= kLastThemeTexture; ++index)
        given += GiveImage(WSRM_System::GetInstance()->GetTexture(XID(RandomKit::kTextureKind, index))) ? 1u : 0u;
    return given;
}
} // namespace ThemeTextureKit
