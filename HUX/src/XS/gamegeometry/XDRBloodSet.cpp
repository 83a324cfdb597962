/*
 * Registers the colours, light direction and shader handles of the blood decals, and frees the
 * decal data. The last release goes through the same freeing method that other code can call
 * directly.
 */
#include "XS/gamegeometry/XDRBloodSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XDRBloodSet = {
    0xCA1BA380, 0x28FA, 0x4D78, {0x87, 0x9D, 0xEC, 0xAF, 0x26, 0x2D, 0x3C, 0xFA}};

namespace
{
HRESULT RegisterDRBloodSetFields(HuxClass* record)
{
    using C = XDRBloodSet;
    // m_bloodData has no entry, so code that walks the fields does not see it. ShaderParamHandles
    // has one but is flagged runtime.
    static const XFieldEntry kFields[] = {
        XMFUint32Descriptor::Field("ShaderParamHandles", &C::m_shaderParamHandles, 2,
                                   {.flags = kXSField_Runtime}),
        XSFColor4fDescriptor::Field("IntenseColour", &C::m_intenseColour, 3),
        XSFColor4fDescriptor::Field("WeakColour", &C::m_weakColour, 4),
        XSFColor4fDescriptor::Field("SpecularColour", &C::m_specularColour, 5),
        XSFVector4fDescriptor::Field("DirectionalLightDir", &C::m_directionalLightDir, 6),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XDRBloodSet, XGeometry, 0, RegisterDRBloodSetFields)

void XDRBloodSet::OnLastRelease()
{
    FreeRuntimeBuffers();
}

void XDRBloodSet::FreeRuntimeBuffers()
{
    // The buffer is freed before the notice goes out, so whoever is told finds it already gone.
    // The notice is sent on each call, even when the buffer held nothing.
    m_bloodData.Free();
    XSNotifyRuntimeBuffersFreed(this);
}
