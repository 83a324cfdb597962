/*
 * Registers a geometry class whose one own field is an array of shader parameter handles.
 */
#include "XS/gamegeometry/XDRLightOverdrawSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XDRLightOverdrawSet = {
    0x68CC278D, 0x63F1, 0x4499, {0x90, 0xEB, 0x74, 0x9A, 0x82, 0x20, 0xE5, 0xEE}};

namespace
{
HRESULT RegisterDRLightOverdrawSetFields(HuxClass* record)
{
    using C = XDRLightOverdrawSet;
    // The field has the same name, number and runtime flag as in XDRBloodSet, which also derives
    // from XGeometry.
    static const XFieldEntry kFields[] = {
        XMFUint32Descriptor::Field("ShaderParamHandles", &C::m_shaderParamHandles, 2,
                                   {.flags = kXSField_Runtime}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XDRLightOverdrawSet, XGeometry, 0, RegisterDRLightOverdrawSetFields)
