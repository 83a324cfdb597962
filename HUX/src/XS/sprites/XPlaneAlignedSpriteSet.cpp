/*
 * Adds the two plane axes to the sprite set as runtime fields.
 */
#include "XS/sprites/XPlaneAlignedSpriteSet.h"

#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XPlaneAlignedSpriteSet = {
    0xFB56F686, 0xACF9, 0x436F, {0x93, 0x6C, 0xD1, 0x1B, 0x3A, 0x4C, 0xAE, 0xA1}};

namespace
{
HRESULT RegisterPlaneAlignedSpriteSetFields(HuxClass* record)
{
    using C = XPlaneAlignedSpriteSet;
    // The numbers follow directly on RenderHints, which is 11 in XSpriteSet, so a field added to
    // that class would collide with these unless they move up.
    static const XFieldEntry kFields[] = {
        XSFVector3fDescriptor::Field("PlaneXAxis", &C::m_planeXAxis, 12, {.flags = kXSField_Runtime}),
        XSFVector3fDescriptor::Field("PlaneYAxis", &C::m_planeYAxis, 13, {.flags = kXSField_Runtime}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPlaneAlignedSpriteSet, XSpriteSet, 0, RegisterPlaneAlignedSpriteSetFields)
