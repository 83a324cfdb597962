/*
 * Describes a vertex stream to the field system and works out its sizes. Format gives the bytes of
 * one component and Dimensions multiplies them into a packed element; the interleaved size and the
 * number of elements in Data both follow from that. Everything is computed from the current fields
 * on each call, so there is no cached size to refresh when they change.
 */
#include "XS/progeometry/XPsVertexDataSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XPsVertexDataSet = {
    0x9E02BE11, 0x660B, 0x4009, {0xBE, 0x8B, 0xAB, 0x64, 0x6E, 0x9B, 0xAB, 0x1F}};

// Each name stands at the index equal to its enumerator's value, World0 at 24 for example, so the
// list and the enum must change together. The null ends the list.
const char* const g_PsVertexStreamUsageEnum_Items[] = {
    "kPsVertexStreamUsage_Unknown",     "kPsVertexStreamUsage_Position",     "kPsVertexStreamUsage_Colour",
    "kPsVertexStreamUsage_Normal",      "kPsVertexStreamUsage_BiNormal",     "kPsVertexStreamUsage_Tangent",
    "kPsVertexStreamUsage_BlendWeight", "kPsVertexStreamUsage_BlendIndices", "kPsVertexStreamUsage_TexCoord0",
    "kPsVertexStreamUsage_TexCoord1",   "kPsVertexStreamUsage_TexCoord2",    "kPsVertexStreamUsage_TexCoord3",
    "kPsVertexStreamUsage_TexCoord4",   "kPsVertexStreamUsage_TexCoord5",    "kPsVertexStreamUsage_TexCoord6",
    "kPsVertexStreamUsage_TexCoord7",   "kPsVertexStreamUsage_Pop0",         "kPsVertexStreamUsage_Pop1",
    "kPsVertexStreamUsage_Pop2",        "kPsVertexStreamUsage_Pop3",         "kPsVertexStreamUsage_Pop4",
    "kPsVertexStreamUsage_Pop5",        "kPsVertexStreamUsage_Pop6",         "kPsVertexStreamUsage_Pop7",
    "kPsVertexStreamUsage_World0",      "kPsVertexStreamUsage_World1",       "kPsVertexStreamUsage_World2",
    "kPsVertexStreamUsage_World3",      "kPsVertexStreamUsage_Count",        nullptr};
const XSubTypeRecord g_SubType_PsVertexStreamUsageEnum = {"PsVertexStreamUsageEnum", 0,
                                                          g_PsVertexStreamUsageEnum_Items};

const char* const g_PsVertexStreamInputClassificationEnum_Items[] = {
    "kPsVertexStreamInputClassificationEnum_PerVertex", "kPsVertexStreamInputClassificationEnum_PerInstance",
    nullptr};
const XSubTypeRecord g_SubType_PsVertexStreamInputClassificationEnum = {
    "PsVertexStreamInputClassificationEnum", 0, g_PsVertexStreamInputClassificationEnum_Items};

namespace
{
using V = XPsVertexDataSet;

const XSFieldAttributes kLittleEndianAttributes("Schema", "2");
const XSFieldAttributes kUsageTypeAttributes("Schema", "3");
const XSFieldAttributes kDynamicAttributes("Schema", "4");
const XSFieldAttributes kModifiableAttributes("Schema", "5");
// Shared by the two instancing fields, InputClassification and InstanceStepRate.
const XSFieldAttributes kInstancingAttributes("Schema", "6");

HRESULT RegisterPsVertexDataSetFields(HuxClass* record)
{
    // Twelve entries, as kFieldCount says. The interleaved offset and stride are left out because
    // they are set at run time. The default of LittleEndian repeats the member's initial value,
    // and the two should stay equal.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("PsParameterName", &V::m_psParameterName, 0),
        XMFUint8Descriptor::Field("Data", &V::m_data, 1, {.flags = kXSField_Bulk}),
        XSFInt32Descriptor::Field("Format", &V::m_format, 2),
        XSFInt32Descriptor::Field("Dimensions", &V::m_dimensions, 3),
        XSFInt32Descriptor::Field("ElementCount", &V::m_elementCount, 4),
        XSFInt32Descriptor::Field("VbHandle", &V::m_vbHandle, 5, {.flags = kXSField_Runtime}),
        XSFBoolDescriptor::Field(
            "LittleEndian", &V::m_littleEndian, 6,
            {.attributes = kLittleEndianAttributes.Get(), .defaultValue = XFieldDefault(true)}),
        XSFEnumDescriptor::Field(
            "UsageType", &V::m_usageType, 7,
            {.subType = &g_SubType_PsVertexStreamUsageEnum, .attributes = kUsageTypeAttributes.Get()}),
        XSFBoolDescriptor::Field("Dynamic", &V::m_dynamic, 8, {.attributes = kDynamicAttributes.Get()}),
        XSFBoolDescriptor::Field("Modifiable", &V::m_modifiable, 9,
                                 {.attributes = kModifiableAttributes.Get()}),
        XSFEnumDescriptor::Field("InputClassification", &V::m_inputClassification, 10,
                                 {.subType = &g_SubType_PsVertexStreamInputClassificationEnum,
                                  .attributes = kInstancingAttributes.Get()}),
        XSFUint32Descriptor::Field("InstanceStepRate", &V::m_instanceStepRate, 11,
                                   {.attributes = kInstancingAttributes.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsVertexDataSet, XContainer, 6, RegisterPsVertexDataSetFields)

XPsVertexDataSet::XPsVertexDataSet()
{
    XSUseBulkEmpty(m_data);
}

uint32_t XPsVertexDataSet::ComponentSize(int32_t format)
{
    // The result is never 0, so an element size of 0 can only come from Dimensions, barring
    // overflow. A new stream, whose Format is 0, counts as one byte per component.
    switch (format)
    {
    case kGLShort:
    case kGLUnsignedShort:
        return 2;
    case kGLInt:
    case kGLUnsignedInt:
    case kGLFloat:
        return 4;
    default: // the two byte types and unknown codes
        return 1;
    }
}

uint32_t XPsVertexDataSet::GetElementSize() const
{
    // Stops a negative count before the cast, which would turn -1 into 4,294,967,295.
    if (m_dimensions <= 0)
        return 0;
    // Three floats give 3 x 4 = 12 bytes.
    return static_cast<uint32_t>(m_dimensions) * ComponentSize(m_format);
}

uint32_t XPsVertexDataSet::GetInterleavedSize() const
{
    // Three unsigned bytes take 4 bytes in the vertex, but a single short keeps its 2 and five
    // bytes keep their 5. An empty element stays 0 and takes no room.
    const uint32_t size = GetElementSize();
    // Vertex inputs of 8-bit components start on 4-byte boundaries.
    if (size != 0 && size < 4 && ComponentSize(m_format) == 1)
        return 4;
    return size;
}

uint32_t XPsVertexDataSet::GetDataElementCount() const
{
    // Data is packed, so the divisor is the element size and not the interleaved one. With three
    // floats per element, 40 bytes hold 3 elements and the last 4 bytes are ignored. The zero test
    // below also prevents a division by zero.
    const uint32_t size = GetElementSize();
    return size != 0 ? m_data.GetCount() / size : 0;
}
