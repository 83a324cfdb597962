#include "XS/sprites/XDepthSpriteSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSTextureSubTypes.h"

const CLSID CLSID_XDepthSpriteSet = {
    0x47C81F60, 0xA115, 0x446C, {0x89, 0x73, 0x13, 0xF1, 0x74, 0x6D, 0xB8, 0xF3}};

namespace
{
HRESULT RegisterDepthSpriteSetFields(HuxClass* record)
{
    using C = XDepthSpriteSet;
    static const XFieldRecord kFrameNumber = XMFUint8Descriptor::Field("FrameNumber", &C::m_frameNumber, 2);
    static const XFieldRecord kDepthImage =
        XSFCtrDescriptor::Field("DepthImage", &C::m_depthImage, 3, {.subType = &g_SubType_XImage});
    static const XFieldRecord kPosition = XMFCoord3fDescriptor::Field("Position", &C::m_position, 4);
    static const XFieldRecord kRotation = XMFFloat32Descriptor::Field("Rotation", &C::m_rotation, 5);
    static const XFieldRecord kSize = XMFVector3fDescriptor::Field("Size", &C::m_size, 6);
    static const XFieldRecord kColor = XMFColor4ubDescriptor::Field("Color", &C::m_color, 7);
    static const XFieldRecord kEnable = XMFUint8Descriptor::Field("Enable", &C::m_enable, 8);
    static const XFieldRecord kCurrentVBStride =
        XSFUint32Descriptor::Field("CurrentVBStride", &C::m_currentVBStride, 9, {.flags = kXSField_Runtime});
    static const XFieldRecord kIndexAPIHandle =
        XSFUint32Descriptor::Field("IndexAPIHandle", &C::m_indexAPIHandle, 10, {.flags = kXSField_Runtime});
    static const XFieldRecord kCurrentMaxSpriteCount = XSFUint32Descriptor::Field(
        "CurrentMaxSpriteCount", &C::m_currentMaxSpriteCount, 11, {.flags = kXSField_Runtime});
    static const XFieldRecord kRenderHints =
        XSFUint8Descriptor::Field("RenderHints", &C::m_renderHints, 12, {.flags = kXSField_Runtime});
    XMFUint8Descriptor::Add(record, &kFrameNumber);
    XSFCtrDescriptor::Add(record, &kDepthImage);
    XMFCoord3fDescriptor::Add(record, &kPosition);
    XMFFloat32Descriptor::Add(record, &kRotation);
    XMFVector3fDescriptor::Add(record, &kSize);
    XMFColor4ubDescriptor::Add(record, &kColor);
    XMFUint8Descriptor::Add(record, &kEnable);
    XSFUint32Descriptor::Add(record, &kCurrentVBStride);
    XSFUint32Descriptor::Add(record, &kIndexAPIHandle);
    XSFUint32Descriptor::Add(record, &kCurrentMaxSpriteCount);
    XSFUint8Descriptor::Add(record, &kRenderHints);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XDepthSpriteSet, XGeometry, 0, RegisterDepthSpriteSetFields)
