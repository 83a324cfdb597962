#include "XS/effects/XSceneCamera.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XSceneCamera = {
    0x1EB62FEE, 0x6ADD, 0x4105, {0x81, 0xFC, 0x65, 0xF0, 0xE7, 0x05, 0x42, 0xBB}};

namespace
{
HRESULT RegisterSceneCameraFields(HuxClass* record)
{
    using C = XSceneCamera;
    static const XFieldEntry kFields[] = {
        XSFFloat32Descriptor::Field("FocalLength", &C::m_focalLength, 4),
        XSFFloat32Descriptor::Field("NearClip", &C::m_nearClip, 5),
        XSFFloat32Descriptor::Field("FarClip", &C::m_farClip, 6),
        XSFVector2fDescriptor::Field("Aperture", &C::m_aperture, 7),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSceneCamera, XNode, 0, RegisterSceneCameraFields)
