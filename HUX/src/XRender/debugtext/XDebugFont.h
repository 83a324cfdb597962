// XDebugFont: the debug text overlay's font image, made by the engine itself: a 256 x 256 grid
// of 16 x 16 cells, cell c (row by row from the top) holding character code c rasterised by
// FreeType from a monospaced font file, white with the glyph's coverage as alpha. The
// application registers the image under kImageName with the resource manager before the
// render manager builds its overlay.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XBase/IXUnknown.h"

class XImage;

namespace XDebugFont
{
constexpr const char* kImageName = "DebugFont.tga";
// DejaVu Sans Mono, from the Debian package fonts-dejavu-core.
constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr uint32_t kImageSize = 256;
constexpr uint32_t kCellSize = 16;
// Pixel size the glyphs are rasterised at; their advance fits the left kAdvance pixels of a
// cell, so text steps by kAdvance / kCellSize of its height per character.
constexpr uint32_t kPixelSize = 14;
constexpr uint32_t kAdvance = 10;

// The font image (A8R8G8B8, one level) from the font file; E_FAIL, *out null, when FreeType
// cannot read the file or the image cannot be laid out.
HRESULT CreateImage(const char* fontFile, XImage** out);
} // namespace XDebugFont
