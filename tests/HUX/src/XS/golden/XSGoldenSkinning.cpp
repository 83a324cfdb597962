// Golden rows of the skinning classes.
#include <iterator>

#include "HUX/src/XS/golden/XSGoldenClasses.h"

namespace XSTest
{
namespace
{
// States the expected records of skins, bones, skeletons and weight sets. Places go on from the
// base class: XWeightSet holds 2 and 3, so XPaletteWeightSet starts at 4. The two PS2 sets both
// use 11, which is no clash, as each derives from XGeoSet and not from the other. XSkin is the one
// class here with older versions: read from version 0 or 1, Visible keeps its initial value, and
// LastFrameProcessed, being kRuntime, is not compared at all.
const GoldenClass kSkinning[] = {
    {"XSkin",
     "XInteriorNode",
     "428C389D-F4F7-41BD-AA94-359EAD62DF6E",
     2,
     {{"Skeleton", "Container XNode", 5, kSingle},
      {"Visible", "Uint8", 6, kSingle, "Schema 2"},
      {"LastFrameProcessed", "Uint32", 7, kRuntime}}},
    {"XSkinShape",
     "XShape",
     "C8ABC4B3-92A0-4E04-B537-F7C3A403FF5A",
     0,
     {{"Bones", "array of Container XBone", 9, kArray}}},
    {"XBone",
     "XInteriorNode",
     "0D0FFE87-0BED-47A4-A5EF-72E1F7496954",
     0,
     {{"PoseMatrix", "Matrix4f", 5, kSingle},
      {"Transform", "Matrix4f", 6, kSingle},
      {"Affine", "Boolean", 7, kSingle}}},
    {"XSkeleton",
     "XNode",
     "19663B3F-0E63-452C-8C44-236A541E9C70",
     0,
     {{"JointTransforms", "array of Matrix4f", 4, kArray},
      {"ParentTransforms", "array of Uint8", 5, kArray},
      {"JointNames", "array of String", 6, kArray},
      {"PoseMatrices", "array of Matrix4f", 7, kArray},
      {"Transforms", "array of Matrix4f", 8, kArray}}},
    {"XNgcSkinCoordSet",
     "XCoordSet",
     "F0983CF9-8559-4579-8AEB-ABA3065E9FA6",
     0,
     {{"Coord", "array of Float32", 2, kBulk}}},
    {"XWeightSet",
     "XVertexDataSet",
     "BE31B087-5E35-4657-A955-06A97C7E6E96",
     0,
     {{"WeightCount", "Uint16", 2, kSingle}, {"Weight", "array of Float32", 3, kArray}}},
    {"XPaletteWeightSet",
     "XWeightSet",
     "90034327-AFD5-43C2-AC26-D99120CF03CC",
     0,
     {{"Indices", "array of Uint8", 4, kBulk},
      {"SlIndexHandle", "Int32", 5, kRuntime},
      {"SlWeightHandle", "Int32", 6, kRuntime}}},
    {"XPS2SkinnedTriSet",
     "XGeoSet",
     "95A04FB1-70A6-490D-85AF-AA27423CD3D6",
     0,
     {{"BoneIndices", "array of Uint16", 11, kArray}}},
    {"XPS2SkinnedTriStripSet",
     "XGeoSet",
     "A6A362C1-8683-45BD-AF76-1C73501F6CE5",
     0,
     {{"BoneIndices", "array of Uint16", 11, kArray}, {"StripLength", "array of Uint16", 12, kArray}}},
};

// Receives a pointer and a length, not the array type, so the length must always be that of the
// same table. The table has static storage, so the pointer stays good until the program ends.
const XSGoldenRows s_rows(kSkinning, std::size(kSkinning));
} // namespace
} // namespace XSTest
