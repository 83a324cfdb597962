/*
 * Registers the strip lengths as field 12, after the inherited index set at 11.
 */
#include "XS/geometry/XIndexedTriangleStripSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XIndexedTriangleStripSet = {
    0xF9EA3152, 0xF471, 0x4189, {0x9A, 0xA5, 0x3E, 0x37, 0x4C, 0x03, 0x55, 0xCD}};

namespace
{
HRESULT RegisterIndexedTriangleStripSetFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFUint16Descriptor::Field("StripLength", &XIndexedTriangleStripSet::m_stripLength, 12),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XIndexedTriangleStripSet, XIndexedGeoSet, 0, RegisterIndexedTriangleStripSetFields)
