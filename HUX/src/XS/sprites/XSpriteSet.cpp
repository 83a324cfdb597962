/*
 * Registers the fields shared by the sprite sets that derive from this class: six per-sprite
 * arrays, then four runtime values.
 */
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
    // Frame numbers are one byte, so a sprite can select frames 0 to 255. Numbers 8 to 11 carry
    // the runtime flag, unlike the arrays before them. XPlaneAlignedSpriteSet starts its own
    // fields at 12, so the numbering here cannot grow without changing that class too.
    static const XFieldEntry kFields[] = {
        XMFUint8Descriptor::Field("FrameNumber", &C::m_frameNumber, 2),
        XMFCoord3fDescriptor::Field("Position", &C::m_position, 3),
        XMFFloat32Descriptor::Field("Rotation", &C::m_rotation, 4),
        XMFVector2fDescriptor::Field("Size", &C::m_size, 5),
        XMFColor4ubDescriptor::Field("Color", &C::m_color, 6),
        XMFUint8Descriptor::Field("Enable", &C::m_enable, 7),
        XSFUint32Descriptor::Field("CurrentVBStride", &C::m_currentVBStride, 8, {.flags = kXSField_Runtime}),
        XSFUint32Descriptor::Field("IndexAPIHandle", &C::m_indexAPIHandle, 9, {.flags = kXSField_Runtime}),
        XSFUint32Descriptor::Field("CurrentMaxSpriteCount", &C::m_currentMaxSpriteCount, 10,
                                   {.flags = kXSField_Runtime}),
        XSFUint8Descriptor::Field("RenderHints", &C::m_renderHints, 11, {.flags = kXSField_Runtime}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSpriteSet, XGeometry, 0, RegisterSpriteSetFields)
