// Texture collision files (".tco") as a texture reads them: the count byte is trusted no further
// than the rectangles the bytes hold and never past 200.
#include <cstddef>
#include <cstdint>

#include "WorldSystem/Resources/WSRM_Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    static WSRM_Texture* const texture = new WSRM_Texture();
    const uint32_t before = texture->GetCollisionRectCount();
    const bool read = texture->ReadCollisionRects(data, static_cast<uint32_t>(size));
    const uint32_t count = texture->GetCollisionRectCount();
    if (!read)
    {
        if (size >= WSRM_Texture::kCollisionHeaderBytes || count != before)
            __builtin_trap();
        return 0;
    }
    if (count > WSRM_Texture::kMaxCollisionRects || count > data[4] ||
        count > (size - WSRM_Texture::kCollisionHeaderBytes) / WSRM_Texture::kCollisionRectBytes)
        __builtin_trap();
    return 0;
}
