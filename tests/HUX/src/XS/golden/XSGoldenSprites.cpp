// Golden rows of the sprite sets.
#include <iterator>

#include "HUX/src/XS/golden/XSGoldenClasses.h"

namespace XSTest
{
namespace
{
// States the expected records of the sprite classes. XDepthSpriteSet and XMultiPageSpriteSet
// derive from XGeometry, not from XSpriteSet, so they list their similar fields in full, and the
// details differ: DepthImage moves the later places of XDepthSpriteSet up by one, its Size holds
// Vector3f, and XMultiPageSpriteSet has Uint16 frame numbers. RenderHints is kRuntime in two rows
// but a stored kSingle in XMultiPageSpriteSet. The four gradient fields of that class came with
// version 2, so archives of versions 0 and 1 must leave them at their initial values.
const GoldenClass kSprites[] = {
    {"XSpriteSet",
     "XGeometry",
     "40EC7673-FB47-4B31-A3FC-F96EC0C4BBBA",
     0,
     {{"FrameNumber", "array of Uint8", 2, kArray},
      {"Position", "array of Coord3f", 3, kArray},
      {"Rotation", "array of Float32", 4, kArray},
      {"Size", "array of Vector2f", 5, kArray},
      {"Color", "array of Color4ub", 6, kArray},
      {"Enable", "array of Uint8", 7, kArray},
      {"CurrentVBStride", "Uint32", 8, kRuntime},
      {"IndexAPIHandle", "Uint32", 9, kRuntime},
      {"CurrentMaxSpriteCount", "Uint32", 10, kRuntime},
      {"RenderHints", "Uint8", 11, kRuntime}}},
    {"XBillboardSpriteSet", "XSpriteSet", "4985D553-9683-4548-AAC6-A3C71E896C68", 0, {}},
    {"XPlaneAlignedSpriteSet",
     "XSpriteSet",
     "FB56F686-ACF9-436F-936C-D11B3A4CAEA1",
     0,
     {{"PlaneXAxis", "Vector3f", 12, kRuntime}, {"PlaneYAxis", "Vector3f", 13, kRuntime}}},
    {"XDepthSpriteSet",
     "XGeometry",
     "47C81F60-A115-446C-8973-13F1746DB8F3",
     0,
     {{"FrameNumber", "array of Uint8", 2, kArray},
      {"DepthImage", "Container XImage", 3, kSingle},
      {"Position", "array of Coord3f", 4, kArray},
      {"Rotation", "array of Float32", 5, kArray},
      {"Size", "array of Vector3f", 6, kArray},
      {"Color", "array of Color4ub", 7, kArray},
      {"Enable", "array of Uint8", 8, kArray},
      {"CurrentVBStride", "Uint32", 9, kRuntime},
      {"IndexAPIHandle", "Uint32", 10, kRuntime},
      {"CurrentMaxSpriteCount", "Uint32", 11, kRuntime},
      {"RenderHints", "Uint8", 12, kRuntime}}},
    {"XMultiPageSpriteSet",
     "XGeometry",
     "F345786F-5CF1-43AB-AB41-0E40776D0897",
     2,
     {{"FrameNumber", "array of Uint16", 2, kArray},
      {"Position", "array of Coord3f", 3, kArray},
      {"Rotation", "array of Float32", 4, kArray},
      {"Size", "array of Vector2f", 5, kArray},
      {"Color", "array of Color4ub", 6, kArray},
      {"Enable", "array of Uint8", 7, kArray},
      {"RenderHints", "Uint8", 8, kSingle},
      {"GradientSettings", "Enum GradientFlags", 9, kSingle, "Schema 2"},
      {"TopColor", "Color4ub", 10, kSingle, "Schema 2"},
      {"BottomColor", "Color4ub", 11, kSingle, "Schema 2"},
      {"FirstGradientCharacter", "Uint32", 12, kSingle, "Schema 2"}}},
};

// Defined after the table on purpose, as the rows have to be built first. XMultiPageSpriteSet
// supplies the only older versions from this file.
const XSGoldenRows s_rows(kSprites, std::size(kSprites));
} // namespace
} // namespace XSTest
