/*
 * Describes the interleaved vertex block to the container system: the encoding of each component,
 * the block itself, and the stride and offsets that locate a component within it. The name lists
 * feed the enum subtype records, which the format fields then refer to by address. The fields
 * continue the numbering of XGeoSet, from 11 to 25.
 */
#include "XS/geometry/XInterleavedGeoSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XInterleavedGeoSet = {
    0xFDD2CCB5, 0x81ED, 0x46CB, {0xA1, 0x89, 0xD9, 0x7B, 0x46, 0x17, 0x6C, 0x49}};

namespace
{
// A name's position in its list is its numeric value, so each list must keep the order of the
// matching enum in the header: kCoord3s stands at position 2 and equals 2. The closing null marks
// the end of the list, as no count is stored with it; new names go just before it.
const char* const kCoordFormatItems[] = {"kCoordInvalid",    "kCoord3f",         "kCoord3s",
                                         "kCoord3s_4fScale", "kCoord3s_1uScale", nullptr};
const char* const kNormalFormatItems[] = {"kNormalInvalid", "kNormal3f", "kNormal3s", "kNormal3s_1uScale",
                                          "kNormal3b",      "kNormal4f", "kNormal4b", nullptr};
const char* const kColorFormatItems[] = {"kColorInvalid", "kColor4ub",   "kColor4f",
                                         "kColor4444",    "kConstColor", nullptr};
const char* const kTexCoordFormatItems[] = {"kTexCoordInvalid", "kTexCoordMulti", "kTexCoord2f",
                                            "kTexCoord3f",      "kTexCoord2s",    "kTexCoord4s",
                                            "kTexCoord2b",      nullptr};
const char* const kWeightFormatItems[] = {"kWeightInvalid", "kWeight", "kPaletteWeight", nullptr};
const char* const kInterleavedGeomItems[] = {"kIntGeoType_Normal", "kIntGeoType_Stripped",
                                             "kIntGeoType_Rectangles", nullptr};
} // namespace

// These records stand outside the unnamed namespace because the header declares them extern for
// use by other sources.
const XSubTypeRecord g_SubType_CoordFormatEnum = {"CoordFormatEnum", 0, kCoordFormatItems};
const XSubTypeRecord g_SubType_NormalFormatEnum = {"NormalFormatEnum", 0, kNormalFormatItems};
const XSubTypeRecord g_SubType_ColorFormatEnum = {"ColorFormatEnum", 0, kColorFormatItems};
const XSubTypeRecord g_SubType_TexCoordFormatEnum = {"TexCoordFormatEnum", 0, kTexCoordFormatItems};
const XSubTypeRecord g_SubType_WeightFormatEnum = {"WeightFormatEnum", 0, kWeightFormatItems};
const XSubTypeRecord g_SubType_InterleavedGeomEnum = {"InterleavedGeomEnum", 0, kInterleavedGeomItems};

namespace
{
using G = XInterleavedGeoSet;

XFieldEntry Format(const char* name, uint32_t G::*member, uint8_t index, const XSubTypeRecord& items)
{
    // No default is passed here; a newly made object gets its zero value, the invalid or normal
    // kind, from the member initialisers.
    return XSFEnumDescriptor::Field(name, member, index, {.subType = &items});
}

HRESULT RegisterInterleavedGeoSetFields(HuxClass* record)
{
    // Byte k of vertex i's component lies at i x Stride + offset + k in VertexData. With a stride
    // of 24 and a NormalOffset of 12, the normal of vertex 2 starts at byte 60. Stride and offsets
    // are single bytes, so a vertex can't exceed 255 bytes.
    static const XFieldEntry kFields[] = {
        Format("CoordFormat", &G::m_coordFormat, 11, g_SubType_CoordFormatEnum),
        Format("NormalFormat", &G::m_normalFormat, 12, g_SubType_NormalFormatEnum),
        Format("ColorFormat", &G::m_colorFormat, 13, g_SubType_ColorFormatEnum),
        Format("TexCoordFormat", &G::m_texCoordFormat, 14, g_SubType_TexCoordFormatEnum),
        Format("WeightFormat", &G::m_weightFormat, 15, g_SubType_WeightFormatEnum),
        Format("Type", &G::m_type, 16, g_SubType_InterleavedGeomEnum),
        XSFUint32Descriptor::Field("NumVertices", &G::m_numVertices, 17),
        XMFUint8Descriptor::Field("VertexData", &G::m_vertexData, 18),
        XSFUint32Descriptor::Field("InternalVertexFormat", &G::m_internalVertexFormat, 19),
        // The zero scale is the descriptor's own default.
        XSFCoord4fDescriptor::Field("CoordScale", &G::m_coordScale, 20),
        XSFUint8Descriptor::Field("Stride", &G::m_stride, 21),
        XSFUint8Descriptor::Field("TexCoordOffset", &G::m_texCoordOffset, 22),
        XSFUint8Descriptor::Field("ColorOffset", &G::m_colorOffset, 23),
        XSFUint8Descriptor::Field("NormalOffset", &G::m_normalOffset, 24),
        XSFUint8Descriptor::Field("CoordOffset", &G::m_coordOffset, 25),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XInterleavedGeoSet, XGeoSet, 0, RegisterInterleavedGeoSetFields)
