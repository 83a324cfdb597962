// Golden rows of the images, volume images and palettes.
#include <iterator>

#include "HUX/src/XS/golden/XSGoldenClasses.h"

namespace XSTest
{
namespace
{
// States the shape that image and palette classes must have: base class, class id, version and, in
// order, the fields that each adds itself. XImage stands at version 8, so the version test stores
// it as versions 0 to 7. Compression, marked "Schema 5", must keep its initial value when read
// from versions 0 to 4 and come back from 5 to 7.
const GoldenClass kImages[] = {
    {"XImage",
     "XContainer",
     "963FBF22-3230-4C89-A440-9566FEC7DAA4",
     8,
     {{"Name", "String", 0, kSingle},
      {"Width", "Uint16", 1, kSingle},
      {"Height", "Uint16", 2, kSingle},
      {"Depth", "Uint16", 3, kSingle, "Schema 8"},
      {"NumSlices", "Uint16", 4, kSingle, "Schema 8"},
      {"MipLevels", "Uint16", 5, kSingle},
      {"Flags", "Uint16", 6, kSingle},
      {"HintFlagsBitField", "Uint32", 7, kSingle, "Schema 7"},
      {"Strides", "array of Uint32", 8, kArray},
      {"Offsets", "array of Uint32", 9, kArray},
      {"Format", "Enum ImageFormat", 10, kSingle},
      {"Compression", "Enum CompressionOp", 11, kSingle, "Schema 5"},
      {"Modifiable", "Boolean", 12, kSingle, "Schema 6"},
      {"Data", "array of Uint8", 13, kBulk},
      {"Palette", "Container XPalette", 14, kSingle}}},
    {"XImage3D", "XImage", "46C978A7-A263-4D3B-91EC-D2478C46DBDD", 0, {{"Depth", "Uint16", 15, kSingle}}},
    {"XPalette",
     "XContainer",
     "EBFCFD09-03F8-4C35-BB90-C3F84946A947",
     0,
     {{"ApiHandle", "Uint32", 0, kRuntime},
      {"IndexSize", "Uint8", 1, kSingle},
      {"Flags", "Uint8", 2, kSingle},
      {"Format", "Enum PaletteFormat", 3, kSingle},
      {"Data", "array of Uint8", 4, kBulk}}},
};

// Must stay below kImages: objects of one file are initialised in order of definition, so the rows
// exist before their address is passed on.
const XSGoldenRows s_rows(kImages, std::size(kImages));
} // namespace
} // namespace XSTest
