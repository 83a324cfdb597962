/*
 * Rasterises a font file with FreeType into a single image, one glyph per grid cell, with white
 * pixels and the coverage in alpha. CreateImage opens the face, makes and sizes the image, clears
 * it to transparent white and then has each glyph copied into its cell. A failure before the
 * drawing starts returns an error and leaves the output null, while a single glyph that fails to
 * load only leaves its cell empty.
 */
#include "XRender/debugtext/XDebugFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "XRender/XRenderModule.h"
#include "XS/images/XImage.h"

namespace
{
// Where the glyph's baseline lies in its cell.
constexpr int kBaseline = 12;

// The face goes before the library: FT_Done_FreeType destroys the faces it still owns, so the
// reverse order would free the face twice. The null defaults cover an early return after only part
// was opened.
struct FreeTypeFace
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeFace()
    {
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
};

// Copies the rendered glyph into its cell, centred in the advance box, clipped to the cell.
void BlitGlyph(const FT_GlyphSlot slot, uint32_t code, uint8_t* pixels)
{
    const FT_Bitmap& bitmap = slot->bitmap;
    // The code selects the cell: 'A' is 65, so column 65 % 16 = 1 and row 65 / 16 = 4, which
    // starts at pixel (16, 64).
    const int cellX = static_cast<int>(code % 16) * XDebugFont::kCellSize;
    const int cellY = static_cast<int>(code / 16) * XDebugFont::kCellSize;
    // FreeType gives the advance in 1/64 pixel. An advance of 8 pixels in the box of 10 moves the
    // glyph right by (10 - 8) / 2 = 1.
    const int advance = static_cast<int>(slot->advance.x >> 6);
    const int left = slot->bitmap_left + std::max(0, (static_cast<int>(XDebugFont::kAdvance) - advance) / 2);
    const int top = kBaseline - slot->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row)
    {
        const int y = top + static_cast<int>(row);
        if (y < 0 || y >= static_cast<int>(XDebugFont::kCellSize))
            continue;
        for (unsigned column = 0; column < bitmap.width; ++column)
        {
            const int x = left + static_cast<int>(column);
            if (x < 0 || x >= static_cast<int>(XDebugFont::kCellSize))
                continue;
            const uint8_t coverage = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column];
            uint8_t* pixel = pixels + ((cellY + y) * XDebugFont::kImageSize + cellX + x) * 4;
            pixel[3] = std::max(pixel[3], coverage);
        }
    }
}
} // namespace

HRESULT XDebugFont::CreateImage(const char* fontFile, XImage** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = nullptr;
    FreeTypeFace font;
    if (fontFile == nullptr || FT_Init_FreeType(&font.library) != 0 ||
        FT_New_Face(font.library, fontFile, 0, &font.face) != 0 ||
        FT_Set_Pixel_Sizes(font.face, 0, kPixelSize) != 0)
    {
        XRenderLogError("Debug font: cannot read the font file %s", fontFile != nullptr ? fontFile : "(none)");
        return E_FAIL;
    }
    HuxPtr<XImage> image;
    if (IXUnknown* made = XImage::GetStaticClass()->CreateInstance())
        image = static_cast<XImage*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made)));
    if (!image)
        return E_FAIL;
    image->m_width = kImageSize;
    image->m_height = kImageSize;
    image->m_format = kImageFormat_A8R8G8B8;
    image->m_mipLevels = 1;
    // The layout call sizes the pixel data; the count is checked against 256 * 256 * 4 = 262144
    // bytes because the loops below write through a raw pointer.
    if (FAILED(XImage::ComputeMipLayout(image.Get(), XImage::kMipLayout_SizeData)) ||
        image->m_data.GetCount() < kImageSize * kImageSize * 4)
        return E_FAIL;
    uint8_t* pixels = image->m_data->GetElementsAs<uint8_t>();
    // White everywhere: the glyphs are their alpha.
    for (uint32_t i = 0; i < kImageSize * kImageSize; ++i)
    {
        pixels[i * 4 + 0] = 255;
        pixels[i * 4 + 1] = 255;
        pixels[i * 4 + 2] = 255;
        pixels[i * 4 + 3] = 0;
    }
    // Printable Latin-1: the byte values text uses are the code points.
    for (uint32_t code = 33; code < 256; ++code)
    {
        // Skips delete, the control codes 128 to 159 and the no-break space 160, whose cells stay
        // transparent.
        if (code >= 127 && code < 161)
            continue;
        if (FT_Load_Char(font.face, code, FT_LOAD_RENDER) != 0)
            continue;
        BlitGlyph(font.face->glyph, code, pixels);
    }
    image->SetAlphaKind(1);
    *out = image.Detach();
    return S_OK;
}
