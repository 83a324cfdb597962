/*
 * Registers the constant and slope-scaled offsets of XPolygonOffset as two float fields. Neither
 * states a default or a range; both members start at 0, and the setters store negative values as
 * they are.
 */
#include "XS/attributes/XPolygonOffset.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSAttributeClassRecord.h"

const CLSID CLSID_XPolygonOffset = {
    0x1A3DF60C, 0xE9C2, 0x440F, {0x97, 0xAD, 0xD7, 0x35, 0xC0, 0x6A, 0xDA, 0xE8}};

namespace
{
HRESULT RegisterPolygonOffsetFields(HuxClass* record)
{
    using A = XPolygonOffset;
    static const XFieldEntry kFields[] = {
        XSFFloat32Descriptor::Field("ZOffset", &A::m_zOffset, 0, &A::GetZOffset, &A::SetZOffset),
        XSFFloat32Descriptor::Field("ZSlopeScale", &A::m_zSlopeScale, 1, &A::GetZSlopeScale,
                                    &A::SetZSlopeScale),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_ATTRIBUTE_CLASS(XPolygonOffset, XAttribute, 0, RegisterPolygonOffsetFields)
