// XDebugFont: the debug text overlay's font image and its layout. The image ships in the
// application bundle (made at build time from a monospaced font): 256 x 256 pixels, white with
// each glyph's coverage as alpha, cell c of the 16 x 16 grid (row by row from the top left)
// holding character code c. The application names it to the render manager, which loads it
// through the image resource manager when it builds its overlay.
#pragma once

#include <cstdint>

namespace XDebugFont
{
// Where the bundle holds it: "Fonts/DebugFont.tga" of its common data.
constexpr const char* kImageName = "bootCommon:/Fonts/DebugFont.tga";
constexpr uint32_t kImageSize = 256;
constexpr uint32_t kCellSize = 16;
// Pixel size the glyphs are rasterised at; their advance fits the left kAdvance pixels of a
// cell, so text steps by kAdvance / kCellSize of its height per character.
constexpr uint32_t kPixelSize = 14;
constexpr uint32_t kAdvance = 10;
} // namespace XDebugFont
