/*
 * Describes a batch's three fields to the class system and gives typed access to its references.
 * Geometry and uniforms are held as plain IXSerializable references, so the getters cast on each
 * call and callers must accept null.
 */
#include "XS/progeometry/XPsGeoBatch.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSProgSubTypes.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/uniforms/XUniformInstance.h"

const CLSID CLSID_XPsGeoBatch = {
    0xB7281CCD, 0x13B0, 0x459D, {0x93, 0x02, 0x10, 0x75, 0x29, 0x79, 0x19, 0x38}};

namespace
{
HRESULT RegisterGeoBatchFields(HuxClass* record)
{
    using B = XPsGeoBatch;
    static const XFieldEntry kFields[] = {
        XSFCtrDescriptor::Field("Geometry", &B::m_geometry, 0, {.subType = &g_SubType_XPsGeoSet}),
        XMFCtrDescriptor::Field("Uniforms", &B::m_uniforms, 1, {.subType = &g_SubType_XUniformInstance}),
        XSFUint32Descriptor::Field("ApiHandle", &B::m_apiHandle, 2, {.flags = kXSField_Runtime}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsGeoBatch, XContainer, 0, RegisterGeoBatchFields)

XPsGeoBatch::~XPsGeoBatch()
{
    // Without this the geometry would go after the uniforms, as members are destroyed in reverse
    // order of declaration; here it is released first.
    m_geometry.Reset();
}

XPsGeoSet* XPsGeoBatch::GetGeometry() const
{
    return XSCast<XPsGeoSet>(m_geometry.Get());
}

XUniformInstance* XPsGeoBatch::GetUniform(uint32_t index) const
{
    // With two uniforms, index 2 stops here, before the element array is read.
    if (index >= m_uniforms.GetCount())
        return nullptr;
    return XSCast<XUniformInstance>(m_uniforms.GetElementsAs<IXSerializable*>()[index]);
}
