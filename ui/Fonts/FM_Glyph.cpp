/*
 * Fills a glyph with pixels and metrics, either from a FreeType face or from an image. Both
 * initialisers record the owner and code first, return false at the first problem, and mark the
 * owner as changed on success. A failure can leave some fields set, so Release is what returns a
 * glyph to its defaults before reuse. FreeType glyphs hold one byte a pixel, image glyphs four.
 */
#include "ui/Fonts/FM_Glyph.h"

#include <cstdlib>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "XS/images/XImage.h"
#include "ui/Fonts/FM_Font.h"
#include "ui/Fonts/FM_FontManager.h"
#include "ui/Base/cIPB_Log.h"

void FM_Glyph::CopyRows(const FT_Bitmap_& bitmap, std::vector<uint8_t>* out)
{
    const uint32_t w = bitmap.width;
    const uint32_t rows = bitmap.rows;
    out->assign(static_cast<size_t>(w) * rows, 0);
    const int32_t pitch = bitmap.pitch;
    const uint8_t* first = bitmap.buffer;
    // Under a negative pitch the top row lies last in memory. With pitch -8 and 3 rows, reading
    // starts at byte 16, then goes to 8 and 0. There must be at least one row, which Initialise
    // checks before calling.
    if (pitch < 0)
        first += static_cast<ptrdiff_t>(-pitch) * (rows - 1);
    for (uint32_t r = 0; r < rows; ++r)
        std::memcpy(out->data() + static_cast<size_t>(r) * w, first + static_cast<ptrdiff_t>(pitch) * r, w);
}

FM_Glyph::FM_Glyph()
{
    SetDefaults();
}

FM_Glyph::~FM_Glyph()
{
    FM_Glyph::Release();
}

// Width, height and advance keep their old values here; a successful initialise overwrites them.
void FM_Glyph::SetDefaults()
{
    imageGlyph = false;
    font = nullptr;
    code = 0;
    rect[0] = 0.0f;
    rect[1] = 0.0f;
    rect[2] = 1.0f;
    rect[3] = 1.0f;
    xOffset = 0.0f;
    yOffset = 0.0f;
    texture = nullptr;
    pageNode = nullptr;
    glyphIndex = 0;
    kind = kKind_FreeType;
    leftOut = false;
}

void FM_Glyph::Release()
{
    pixels.clear();
    pixels.shrink_to_fit();
    SetDefaults();
}

bool FM_Glyph::Initialise(FM_Font* owner, uint16_t character)
{
    font = owner;
    code = character;
    if (owner == nullptr || owner->GetFace() == nullptr)
        return false;
    // A space has the room of an 'l' and no ink.
    const bool blank = character == 0x20 || character == 0xA0;
    const uint16_t looked = blank ? static_cast<uint16_t>('l') : character;

    FT_Face face = owner->GetFace();
    FT_UInt index = FT_Get_Char_Index(face, looked);
    // FreeType gives index 0 for a code the face lacks. The fallback face is then tried for the
    // code, and after that for the missing mark; without a fallback, the mark comes from the
    // font's own face.
    if (index == 0)
    {
        if (FT_Face fallback = owner->GetFallbackFace())
        {
            index = FT_Get_Char_Index(fallback, looked);
            if (index == 0)
                index = FT_Get_Char_Index(fallback, kMissingCode);
            // An index only has meaning in the face that gave it, so the load below must use this
            // face.
            face = fallback;
        }
        else
        {
            index = FT_Get_Char_Index(face, kMissingCode);
        }
    }
    const char* name = owner->GetName().GetString() != nullptr ? owner->GetName().GetString() : "";
    if (FT_Load_Glyph(face, index, 0) != 0)
    {
        cIPB_LogWarning("FM_Glyph::Initialise --> Problem Loading the FreeType Glyph [%s][%d]", name, looked);
        return false;
    }
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
    {
        cIPB_LogWarning("FM_Glyph::Initialise --> Problem Rendering the FreeType Glyph [%s][%d]", name, looked);
        return false;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.rows == 0 || bitmap.width == 0 || bitmap.buffer == nullptr)
        return false;
    // The bitmap belongs to the face's glyph slot, which the next load overwrites, so its rows are
    // copied out.
    CopyRows(bitmap, &pixels);
    if (blank)
        std::memset(pixels.data(), 0, pixels.size());
    glyphIndex = index;
    width = static_cast<float>(bitmap.width);
    height = static_cast<float>(bitmap.rows);
    // The advance is in 64ths of a pixel, and the integer division drops the fraction: 650 becomes
    // 10.
    advance = static_cast<float>(face->glyph->advance.x / 64);
    xOffset = static_cast<float>(face->glyph->bitmap_left);
    yOffset = static_cast<float>(face->glyph->bitmap_top);
    owner->MarkChanged();
    FM_FontManager::GetInstance()->MarkDirty();
    return true;
}

bool FM_Glyph::InitialiseFromImage(FM_Font* owner, uint16_t character, const XImage* image)
{
    font = owner;
    code = character;
    imageGlyph = true;
    if (image == nullptr || image->m_width == 0 || image->m_height == 0)
        return false;
    const size_t count = static_cast<size_t>(image->m_width) * image->m_height;
    const bool wide = image->m_format == kImageFormat_A8R8G8B8;
    const bool narrow = image->m_format == kImageFormat_R8G8B8;
    if (!wide && !narrow)
        return false;
    // The size asked for is in bytes: a 16 by 16 image needs 1024 at four bytes a pixel, or 768 at
    // three.
    const uint8_t* source = image->GetLevelZeroPixels(count * (wide ? 4 : 3));
    if (source == nullptr)
        return false;
    width = image->m_width;
    height = image->m_height;
    xOffset = 0.0f;
    yOffset = 0.0f;
    advance = 2.0f;
    kind = kKind_Image;
    if (wide)
    {
        pixels.assign(source, source + count * 4);
    }
    else
    {
        // Three bytes a pixel in the image's order, then an opaque alpha.
        pixels.resize(count * 4);
        for (size_t i = 0; i < count; ++i)
        {
            std::memcpy(&pixels[i * 4], source + i * 3, 3);
            pixels[i * 4 + 3] = 255;
        }
    }
    // Unlike Initialise, this accepts a null owner, since an image needs no face.
    if (owner != nullptr)
        owner->MarkChanged();
    return true;
}
