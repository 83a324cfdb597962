/*
 * Describes the geometry set's fields to the container system and answers the render-bin query
 * from the flags word. Indices run from 2 to 10 because XGeometry takes 0 and 1; derived sets go
 * on from 11.
 */
#include "XS/geometry/XGeoSet.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSGeometrySubTypes.h"
#include "XS/core/XSSubTypes.h"

const CLSID CLSID_XGeoSet = {0xF1337197, 0xF57E, 0x4ACB, {0x97, 0x70, 0x63, 0x79, 0x4A, 0x52, 0xDE, 0xAE}};

namespace
{
using G = XGeoSet;

// Namespace scope keeps these objects alive as long as the static field table that takes the
// pointers from Get().
const XSFieldAttributes kBiNormalAttributes("Schema", "2");
const XSFieldAttributes kTangentAttributes("Schema", "2");

XFieldEntry VertexSet(const char* name, HuxPtr<IXSerializable> G::*member, uint8_t index,
                      const XSubTypeRecord& kind, const XSFieldAttributes* attributes = nullptr)
{
    return XSFCtrDescriptor::Field(
        name, member, index, {.subType = &kind, .attributes = attributes ? attributes->Get() : nullptr});
}

HRESULT RegisterGeoSetFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("Flags", &G::m_flags, 2),
        XSFUint32Descriptor::Field("PrimitiveCount", &G::m_primitiveCount, 3),
        VertexSet("CoordSet", &G::m_coordSet, 4, g_SubType_XCoordSet),
        VertexSet("NormalSet", &G::m_normalSet, 5, g_SubType_XNormalSet),
        VertexSet("BiNormalSet", &G::m_binormalSet, 6, g_SubType_XBinormalSet, &kBiNormalAttributes),
        VertexSet("TangentSet", &G::m_tangentSet, 7, g_SubType_XTangentSet, &kTangentAttributes),
        VertexSet("ColorSet", &G::m_colorSet, 8, g_SubType_XColorSet),
        VertexSet("TexCoordSet", &G::m_texCoordSet, 9, g_SubType_XTexCoordSet),
        VertexSet("WeightSet", &G::m_weightSet, 10, g_SubType_XWeightSet),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XGeoSet, XGeometry, 2, RegisterGeoSetFields)

XGeoSet::~XGeoSet()
{
    // Explicit resets release the sets from first to last; left to the member destructors, they
    // would go in reverse order of declaration.
    m_coordSet.Reset();
    m_normalSet.Reset();
    m_binormalSet.Reset();
    m_tangentSet.Reset();
    m_colorSet.Reset();
    m_texCoordSet.Reset();
    m_weightSet.Reset();
}

uint32_t XGeoSet::GetRenderBin()
{
    // The result is between 0 and 3. Flags of 5 shift to 2 and give bin 2; flags of 9 shift to 4,
    // which the mask turns into bin 0.
    return (m_flags >> kRenderBinShift) & kRenderBinMask;
}
