// make_debug_font: writes the debug text overlay's font image, run by the build. Each of the
// 256 cells of 16 x 16 pixels (row by row from the top left) holds the character of that code
// rasterised by FreeType from a monospaced font file, white with the glyph's coverage as alpha.
// The image is a 32-bit TGA with its rows bottom first, as the resource manager's TGA loader
// reads it; it is written beside its final name and moved there whole, so a reader never sees
// half a file.
//
//   make_debug_font <font file> <image file>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "XRender/debugtext/XDebugFont.h"

namespace
{
// Where the glyph's baseline lies in its cell.
constexpr int kBaseline = 12;
constexpr int kSize = static_cast<int>(XDebugFont::kImageSize);
constexpr int kCell = static_cast<int>(XDebugFont::kCellSize);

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

// Copies the rendered glyph's coverage into its cell, centred in the advance box and clipped to
// the cell. coverage holds one byte a pixel, rows from the top.
void BlitGlyph(const FT_GlyphSlot slot, uint32_t code, std::vector<uint8_t>& coverage)
{
    const FT_Bitmap& bitmap = slot->bitmap;
    const int cellX = static_cast<int>(code % 16) * kCell;
    const int cellY = static_cast<int>(code / 16) * kCell;
    const int advance = static_cast<int>(slot->advance.x >> 6);
    const int left = slot->bitmap_left + std::max(0, (static_cast<int>(XDebugFont::kAdvance) - advance) / 2);
    const int top = kBaseline - slot->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row)
    {
        const int y = top + static_cast<int>(row);
        if (y < 0 || y >= kCell)
            continue;
        for (unsigned column = 0; column < bitmap.width; ++column)
        {
            const int x = left + static_cast<int>(column);
            if (x < 0 || x >= kCell)
                continue;
            const uint8_t value = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column];
            uint8_t& pixel = coverage[static_cast<size_t>(cellY + y) * kSize + static_cast<size_t>(cellX + x)];
            pixel = std::max(pixel, value);
        }
    }
}

// Printable Latin-1: the byte values text uses are the code points.
bool Rasterise(const char* fontFile, std::vector<uint8_t>& coverage)
{
    FreeTypeFace font;
    if (FT_Init_FreeType(&font.library) != 0 || FT_New_Face(font.library, fontFile, 0, &font.face) != 0 ||
        FT_Set_Pixel_Sizes(font.face, 0, XDebugFont::kPixelSize) != 0)
        return false;
    coverage.assign(static_cast<size_t>(kSize) * kSize, 0);
    for (uint32_t code = 33; code < 256; ++code)
    {
        if (code >= 127 && code < 161)
            continue;
        if (FT_Load_Char(font.face, code, FT_LOAD_RENDER) != 0)
            continue;
        BlitGlyph(font.face->glyph, code, coverage);
    }
    return true;
}

void Put16(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    bytes[at] = static_cast<uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// Uncompressed true colour, 32 bits a pixel with 8 of alpha, origin at the bottom left.
std::vector<uint8_t> EncodeTga(const std::vector<uint8_t>& coverage)
{
    constexpr size_t kHeader = 18;
    std::vector<uint8_t> bytes(kHeader + static_cast<size_t>(kSize) * kSize * 4, 0);
    bytes[2] = 2;
    Put16(bytes, 12, kSize);
    Put16(bytes, 14, kSize);
    bytes[16] = 32;
    bytes[17] = 8;
    uint8_t* out = bytes.data() + kHeader;
    for (int row = kSize - 1; row >= 0; --row)
    {
        for (int x = 0; x < kSize; ++x, out += 4)
        {
            out[0] = out[1] = out[2] = 255;
            out[3] = coverage[static_cast<size_t>(row) * kSize + static_cast<size_t>(x)];
        }
    }
    return bytes;
}

bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const std::string partial = path + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written)
    {
        std::remove(partial.c_str());
        return false;
    }
    return std::rename(partial.c_str(), path.c_str()) == 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: make_debug_font <font file> <image file>\n");
        return 2;
    }
    std::vector<uint8_t> coverage;
    if (!Rasterise(argv[1], coverage))
    {
        std::fprintf(stderr, "make_debug_font: FreeType cannot read the font file %s\n", argv[1]);
        return 1;
    }
    if (!WriteWhole(argv[2], EncodeTga(coverage)))
    {
        std::fprintf(stderr, "make_debug_font: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
