/*
 * Registers the light set's class under its CLSID with one field of its own, the array of shader
 * parameter slots; drawing and filling happen elsewhere.
 */
#include "XS/gamegeometry/XDRLightSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XDRLightSet = {
    0xEC1C6CBD, 0xDA7B, 0x47B0, {0xA7, 0x66, 0x1D, 0xE3, 0xF1, 0xF6, 0xF0, 0x40}};

namespace
{
HRESULT RegisterDRLightSetFields(HuxClass* record)
{
    using C = XDRLightSet;
    // The runtime flag marks the slots as belonging to the running program; they carry number 2 in
    // this class's table.
    static const XFieldEntry kFields[] = {
        XMFUint32Descriptor::Field("ShaderParamHandles", &C::m_shaderParamHandles, 2,
                                   {.flags = kXSField_Runtime}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XDRLightSet, XGeometry, 0, RegisterDRLightSetFields)
