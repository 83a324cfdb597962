/*
 * Registers the sprite arrays, the depth image reference and the renderer's runtime state for a
 * depth sprite set. The result of the registration goes back to the caller unchanged.
 */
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
    // DepthImage takes number 3, so each field from Position to RenderHints sits one higher than
    // in XSpriteSet: Position is 4 here and 3 there. Size entries are three-component vectors, not
    // two. m_spritesChanged is not in the table, so it is plain object state and not a field.
    static const XFieldEntry kFields[] = {
        XMFUint8Descriptor::Field("FrameNumber", &C::m_frameNumber, 2),
        XSFCtrDescriptor::Field("DepthImage", &C::m_depthImage, 3, {.subType = &g_SubType_XImage}),
        XMFCoord3fDescriptor::Field("Position", &C::m_position, 4),
        XMFFloat32Descriptor::Field("Rotation", &C::m_rotation, 5),
        XMFVector3fDescriptor::Field("Size", &C::m_size, 6),
        XMFColor4ubDescriptor::Field("Color", &C::m_color, 7),
        XMFUint8Descriptor::Field("Enable", &C::m_enable, 8),
        XSFUint32Descriptor::Field("CurrentVBStride", &C::m_currentVBStride, 9, {.flags = kXSField_Runtime}),
        XSFUint32Descriptor::Field("IndexAPIHandle", &C::m_indexAPIHandle, 10, {.flags = kXSField_Runtime}),
        XSFUint32Descriptor::Field("CurrentMaxSpriteCount", &C::m_currentMaxSpriteCount, 11,
                                   {.flags = kXSField_Runtime}),
        XSFUint8Descriptor::Field("RenderHints", &C::m_renderHints, 12, {.flags = kXSField_Runtime}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XDepthSpriteSet, XGeometry, 0, RegisterDepthSpriteSetFields)
