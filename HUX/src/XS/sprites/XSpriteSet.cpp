#include "XS/sprites/XSpriteSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XSpriteSet = {0x40EC7673, 0xFB47, 0x4B31, {0xA3, 0xFC, 0xF9, 0x6E, 0xC0, 0xC4, 0xBB, 0xBA}};

namespace
{
HRESULT RegisterSpriteSetFields(HuxClass* record)
{
    using C = XSpriteSet;
    static const XFieldRecord kFrameNumber = XMFUint8Descriptor::Field("FrameNumber", &C::m_frameNumber, 2);
    static const XFieldRecord kPosition = XMFCoord3fDescriptor::Field("Position", &C::m_position, 3);
    static const XFieldRecord kRotation = XMFFloat32Descriptor::Field("Rotation", &C::m_rotation, 4);
    static const XFieldRecord kSize = XMFVector2fDescriptor::Field("Size", &C::m_size, 5);
    static const XFieldRecord kColor = XMFColor4ubDescriptor::Field("Color", &C::m_color, 6);
    static const XFieldRecord kEnable = XMFUint8Descriptor::Field("Enable", &C::m_enable, 7);
    static const XFieldRecord kCurrentVBStride =
        XSFUint32Descriptor::Field("CurrentVBStride", &C::m_currentVBStride, 8, {.flags = kXSField_Runtime});
    static const XFieldRecord kIndexAPIHandle =
        XSFUint32Descriptor::Field("IndexAPIHandle", &C::m_indexAPIHandle, 9, {.flags = kXSField_Runtime});
    static const XFieldRecord kCurrentMaxSpriteCount = XSFUint32Descriptor::Field(
        "CurrentMaxSpriteCount", &C::m_currentMaxSpriteCount, 10, {.flags = kXSField_Runtime});
    static const XFieldRecord kRenderHints =
        XSFUint8Descriptor::Field("RenderHints", &C::m_renderHints, 11, {.flags = kXSField_Runtime});
    XMFUint8Descriptor::Add(record, &kFrameNumber);
    XMFCoord3fDescriptor::Add(record, &kPosition);
    XMFFloat32Descriptor::Add(record, &kRotation);
    XMFVector2fDescriptor::Add(record, &kSize);
    XMFColor4ubDescriptor::Add(record, &kColor);
    XMFUint8Descriptor::Add(record, &kEnable);
    XSFUint32Descriptor::Add(record, &kCurrentVBStride);
    XSFUint32Descriptor::Add(record, &kIndexAPIHandle);
    XSFUint32Descriptor::Add(record, &kCurrentMaxSpriteCount);
    XSFUint8Descriptor::Add(record, &kRenderHints);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSpriteSet, XGeometry, 0, RegisterSpriteSetFields)
