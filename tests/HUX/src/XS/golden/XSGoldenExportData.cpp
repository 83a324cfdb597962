// Golden rows of the export attributes, info node and particle-effect bases.
#include <iterator>

#include "HUX/src/XS/golden/XSGoldenClasses.h"

namespace XSTest
{
namespace
{
// The four typed export attributes each put their value at index 3, after the three fields of
// XExportAttribute. XPfxEmitterBase is at version 3, and its Schema texts give the versions tied
// to two of its fields; they must match letter for letter what AttributeText builds from the name
// and number. The first two fields of XPfxEffectBase have the run-time top byte 0x0C, the other
// two the ordinary 0x08.
const GoldenClass kExportData[] = {
    {"XExportAttribute",
     "XContainer",
     "EC8D36C7-5EC4-4D1E-9B62-752347C48FD3",
     0,
     {{"AttributeName", "String", 0, kSingle},
      {"HuxObjectName", "String", 1, kSingle},
      {"AttributeType", "Enum ExportAttributeType", 2, kSingle}}},
    {"XExportAttributeInt",
     "XExportAttribute",
     "3A944E12-533B-48BB-83C4-31F9C721F51B",
     0,
     {{"IntAttribute", "Int32", 3, kSingle}}},
    {"XExportAttributeBool",
     "XExportAttribute",
     "0BAE18FF-3243-4D48-840D-845F6DAD0385",
     0,
     {{"BoolAttribute", "Boolean", 3, kSingle}}},
    {"XExportAttributeString",
     "XExportAttribute",
     "3D4352B8-BCF3-4844-8A9A-02B0255EEB90",
     0,
     {{"StringAttribute", "String", 3, kSingle}}},
    {"XExportAttributeFloat",
     "XExportAttribute",
     "E868B773-F15E-4E58-BCA4-56C584D2A5AA",
     0,
     {{"FloatAttribute", "Float32", 3, kSingle}}},
    {"XHuxInfoNode",
     "XContainer",
     "E6FBE86E-C6DD-4383-A13D-D1409DFCB6E2",
     0,
     {{"Attributes", "array of Container XExportAttribute", 0, kArray}}},
    {"XPfxModuleBase",
     "XContainer",
     "E92688FA-C763-4AFB-95C1-77970AB27C38",
     0,
     {{"Enabled", "Boolean", 0, kSingle}}},
    {"XPfxEmitterBase",
     "XNode",
     "225F9819-4C8D-4F0F-9016-DDE102BAB067",
     3,
     {{"Enabled", "Boolean", 4, kSingle},
      {"Children", "array of Container XNode", 5, kArray, "Schema 2"},
      {"PassTag", "XFourCC", 6, kSingle, "Schema 3"}}},
    {"XPfxEffectBase",
     "XInteriorNode",
     "62577B96-C5B8-4670-81F5-C4A28956C462",
     0,
     {{"EffectWsPosition", "Coord3f", 5, kRuntime},
      {"EffectWsRotation", "Quat", 6, kRuntime},
      {"EffectPosition", "Coord3f", 7, kSingle},
      {"EffectRotation", "Coord3f", 8, kSingle}}},
};

// Takes the count from the array itself, so a row added above is listed without another change.
const XSGoldenRows s_rows(kExportData, std::size(kExportData));
} // namespace
} // namespace XSTest
