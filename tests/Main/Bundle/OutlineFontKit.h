// The outline font's making: one page of a paged font whose shader carries the "textureSize"
// uniform the boot binds to the page's own texture, and that texture, 64 x 64 alpha pixels
// holding the glyphs drawn in OutlineFontGlyphs.h. The Font bundle ships it as "OutlineFont" and
// the start-up bundle as the GUI's "Font".
//
// Font units: one unit is a glyph cell's 8 pixels. Each glyph is a 6 x 8 pixel quad (a blank
// column to its left, the pattern, a blank row under the baseline) at the top-left corner of
// its 8 x 8 cell; the pen moves 6 pixels a glyph; the quad's centre lies 3 pixels right of the
// pen and 3 above the baseline.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XMath/XVector.h"
#include "Xrm/text/XTextDescriptor.h"

namespace OutlineFontKit
{
constexpr const char* kTextureSizeUniform = "textureSize";
constexpr const char* kTextureParameter = "FontTexture";

constexpr uint16_t kTextureSize = 64;
constexpr int32_t kCell = 8;
constexpr int32_t kCellsPerRow = kTextureSize / kCell;
constexpr float kPixel = 1.0f / kCell;
constexpr XVector2f kGlyphSize = {6 * kPixel, 8 * kPixel};
constexpr XVector2f kBearing = {3 * kPixel, 3 * kPixel};
constexpr float kAdvance = 6 * kPixel;
// The sprite sets take half extents: half the glyph sizes.
constexpr XVector2f kDesignScale = {0.5f, 0.5f};
constexpr float kAscent = 7 * kPixel;
constexpr float kDescent = -1 * kPixel;
// A one-pixel shadow down and to the right, on for every new instance.
constexpr float kShadowX = kPixel;
constexpr float kShadowY = -kPixel;

// One glyph of the page: its code and the pattern its cell shows.
struct Glyph
{
    uint16_t code;
    uint32_t pattern;
};

// The patterns in order, then the lower-case letters drawing the capitals'.
std::vector<Glyph> Glyphs();
// The top-left pixel of a pattern's cell.
int32_t CellX(uint32_t pattern);
int32_t CellY(uint32_t pattern);
// The text descriptor of the font under that name, its graph and font named so too.
HuxPtr<XTextDescriptor> MakeText(const char* name);
} // namespace OutlineFontKit
