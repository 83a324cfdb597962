// XInterleavedGeoSet: a geometry set that keeps all its vertices in one block of bytes,
// NumVertices vertices of Stride bytes each laid end to end; within a vertex each component
// starts at its offset, in the encoding its format field names. The transparency and bound
// actions read the block; the vertex-data set references it inherits normally stay null.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XMath/XCoord.h"
#include "XS/geometry/XGeoSet.h"

extern const CLSID CLSID_XInterleavedGeoSet;

enum CoordFormatEnum : uint32_t
{
    kCoordInvalid = 0,
    kCoord3f,
    kCoord3s,
    kCoord3s_4fScale,
    kCoord3s_1uScale
};
enum NormalFormatEnum : uint32_t
{
    kNormalInvalid = 0,
    kNormal3f,
    kNormal3s,
    kNormal3s_1uScale,
    kNormal3b,
    kNormal4f,
    kNormal4b
};
// kColor4ub: four bytes, alpha last; kColor4444: a 16-bit little-endian value, alpha in its
// top four bits.
enum ColorFormatEnum : uint32_t
{
    kColorInvalid = 0,
    kColor4ub,
    kColor4f,
    kColor4444,
    kConstColor
};
enum TexCoordFormatEnum : uint32_t
{
    kTexCoordInvalid = 0,
    kTexCoordMulti,
    kTexCoord2f,
    kTexCoord3f,
    kTexCoord2s,
    kTexCoord4s,
    kTexCoord2b
};
enum WeightFormatEnum : uint32_t
{
    kWeightInvalid = 0,
    kWeight,
    kPaletteWeight
};
enum InterleavedGeomEnum : uint32_t
{
    kIntGeoType_Normal = 0,
    kIntGeoType_Stripped,
    kIntGeoType_Rectangles
};

extern const XSubTypeRecord g_SubType_CoordFormatEnum;
extern const XSubTypeRecord g_SubType_NormalFormatEnum;
extern const XSubTypeRecord g_SubType_ColorFormatEnum;
extern const XSubTypeRecord g_SubType_TexCoordFormatEnum;
extern const XSubTypeRecord g_SubType_WeightFormatEnum;
extern const XSubTypeRecord g_SubType_InterleavedGeomEnum;

class XInterleavedGeoSet : public XGeoSet
{
public:
    static constexpr uint8_t kFieldCount = XGeoSet::kFieldCount + 15;

    static XContainerClass* GetStaticClass();

    uint32_t m_coordFormat = kCoordInvalid;
    uint32_t m_normalFormat = kNormalInvalid;
    uint32_t m_colorFormat = kColorInvalid;
    uint32_t m_texCoordFormat = kTexCoordInvalid;
    uint32_t m_weightFormat = kWeightInvalid;
    uint32_t m_type = kIntGeoType_Normal;
    uint32_t m_numVertices = 0;
    HuxArrayRef<HuxArray> m_vertexData; // Uint8, NumVertices x Stride bytes
    uint32_t m_internalVertexFormat = 0;
    // The four scale factors of kCoord3s_4fScale coordinates.
    XCoord4f m_coordScale = {0.0f, 0.0f, 0.0f, 0.0f};
    uint8_t m_stride = 0;
    uint8_t m_texCoordOffset = 0;
    uint8_t m_colorOffset = 0;
    uint8_t m_normalOffset = 0;
    uint8_t m_coordOffset = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XInterleavedGeoSet() = default;
    ~XInterleavedGeoSet() override = default;
};
