/*
 * Defines the strip set's class id and its container class under XGeoSet, with the strip lengths
 * as the one field it registers.
 */
#include "XS/geometry/XTriangleStripSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XTriangleStripSet = {
    0xD4F0041D, 0xDF34, 0x41C3, {0xA7, 0xCD, 0x11, 0x63, 0x89, 0x93, 0x24, 0x7B}};

namespace
{
HRESULT RegisterTriangleStripSetFields(HuxClass* record)
{
    // The single entry is the one that kFieldCount adds to XGeoSet's count; the two change
    // together.
    static const XFieldEntry kFields[] = {
        XMFUint16Descriptor::Field("StripLength", &XTriangleStripSet::m_stripLength, 11),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XTriangleStripSet, XGeoSet, 0, RegisterTriangleStripSetFields)
