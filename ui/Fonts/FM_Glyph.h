// FM_Glyph: one character of one font: its bitmap (8-bit coverage from FreeType, or 32-bit
// colour from a TGA image for a special character), its metrics, and its place in its glyph
// page once the font manager has packed it. Owned by the font's FM_FontTable; every glyph quad
// refers to the texture slot and rectangle here, so a repack moves what already-built quads draw.
#pragma once

#include <cstdint>
#include <vector>

struct FT_Bitmap_;
class FM_AtlasNode;
class FM_Font;
class HMetalTexture;
class XImage;

class FM_Glyph
{
public:
    static constexpr int32_t kKind_FreeType = 6;
    static constexpr int32_t kKind_Image = 2;
    static constexpr uint16_t kMissingCode = 0x25AF; // drawn for codes a face does not have

    FM_Glyph();
    virtual ~FM_Glyph();
    // Frees the pixels and forgets the font, code, offsets, page and rectangle.
    virtual void Release();

    // Rasterises the code in the font's face (or its fallback); false when the face has no
    // pixels for it or FreeType fails.
    bool Initialise(FM_Font* font, uint16_t code);
    // The image's pixels (32-bit; 24-bit widened with opaque alpha); false for an empty image
    // or another format.
    bool InitialiseFromImage(FM_Font* font, uint16_t code, const XImage* image);

    // A FreeType bitmap's rows one after another, whatever its pitch (rows padded, or stored
    // bottom-up under a negative pitch).
    static void CopyRows(const FT_Bitmap_& bitmap, std::vector<uint8_t>* out);

    bool imageGlyph = false;
    FM_Font* font = nullptr;
    uint16_t code = 0;
    float rect[4] = {0.0f, 0.0f, 1.0f, 1.0f}; // left u, top v, right u, bottom v
    float width = 0.0f, height = 0.0f;
    float xOffset = 0.0f, yOffset = 0.0f;
    float advance = 0.0f;
    std::vector<uint8_t> pixels;
    FM_AtlasNode* pageNode = nullptr;
    HMetalTexture* texture = nullptr;
    int32_t kind = kKind_FreeType;
    uint32_t glyphIndex = 0;
    // The last page rebuild had no room for it: it has no texture and is not drawn.
    bool leftOut = false;

private:
    void SetDefaults();
};
