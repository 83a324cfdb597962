// XPsVertexDataSet: one named vertex stream of a programmable geometry set: packed elements of
// Dimensions components of one GL component type. The renderer interleaves the streams of a
// set into one vertex buffer and binds each to the vertex input of its parameter name; the
// stream's place in the interleaved vertex is kept in two runtime members.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XCtr/XFieldRecord.h"

extern const CLSID CLSID_XPsVertexDataSet;

enum PsVertexStreamUsageEnum : uint32_t
{
    kPsVertexStreamUsage_Unknown = 0,
    kPsVertexStreamUsage_Position = 1,
    kPsVertexStreamUsage_Colour = 2,
    kPsVertexStreamUsage_Normal = 3,
    kPsVertexStreamUsage_BiNormal = 4,
    kPsVertexStreamUsage_Tangent = 5,
    kPsVertexStreamUsage_BlendWeight = 6,
    kPsVertexStreamUsage_BlendIndices = 7,
    kPsVertexStreamUsage_TexCoord0 = 8, // to TexCoord7 (15)
    kPsVertexStreamUsage_Pop0 = 16,     // to Pop7 (23)
    kPsVertexStreamUsage_World0 = 24,   // to World3 (27)
    kPsVertexStreamUsage_Count = 28
};
extern const char* const g_PsVertexStreamUsageEnum_Items[];
extern const XSubTypeRecord g_SubType_PsVertexStreamUsageEnum;

enum PsVertexStreamInputClassificationEnum : uint32_t
{
    kPsVertexStreamInputClassificationEnum_PerVertex = 0,
    kPsVertexStreamInputClassificationEnum_PerInstance = 1
};
extern const char* const g_PsVertexStreamInputClassificationEnum_Items[];
extern const XSubTypeRecord g_SubType_PsVertexStreamInputClassificationEnum;

// GL component type codes of "Format".
constexpr int32_t kGLByte = 5120;
constexpr int32_t kGLUnsignedByte = 5121;
constexpr int32_t kGLShort = 5122;
constexpr int32_t kGLUnsignedShort = 5123;
constexpr int32_t kGLInt = 5124;
constexpr int32_t kGLUnsignedInt = 5125;
constexpr int32_t kGLFloat = 5126;

class XPsVertexDataSet : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 12;

    static XContainerClass* GetStaticClass();

    // Bytes of one component of the GL type code: 1, 1, 2, 2, 4, 4, 4 for 5120 to 5126, and 1
    // for any other code.
    static uint32_t ComponentSize(int32_t format);

    // Dimensions x component size; 0 while Dimensions is not positive.
    uint32_t GetElementSize() const;
    // What the stream occupies of an interleaved vertex: the element size, except that 8-bit
    // components narrower than 4 bytes take 4.
    uint32_t GetInterleavedSize() const;
    // Whole elements in Data (its length over the element size); 0 without elements.
    uint32_t GetDataElementCount() const;

    XString m_psParameterName;
    HuxArrayRef<HuxArray> m_data; // Uint8, bulk
    int32_t m_format = 0;
    int32_t m_dimensions = 0;
    int32_t m_elementCount = 0; // as written; the renderer counts Data instead
    int32_t m_vbHandle = 0;     // runtime
    bool m_littleEndian = true;
    uint32_t m_usageType = kPsVertexStreamUsage_Unknown;
    bool m_dynamic = false;
    bool m_modifiable = false;
    uint32_t m_inputClassification = kPsVertexStreamInputClassificationEnum_PerVertex;
    uint32_t m_instanceStepRate = 0;

    // Runtime, set when the set's streams are interleaved: this stream's byte offset in the
    // vertex and the vertex stride.
    uint32_t m_interleavedOffset = 0;
    uint32_t m_interleavedStride = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsVertexDataSet();
    ~XPsVertexDataSet() override = default;
};
