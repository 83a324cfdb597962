/*
 * Registers the strip lengths as field 12, after the inherited index set at 11.
 */
#include "XS/geometry/XIndexedLineStripSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XIndexedLineStripSet = {
    0xF0EE677B, 0x511C, 0x4502, {0x83, 0xEC, 0x81, 0x3B, 0xBD, 0x13, 0x9C, 0xEC}};

namespace
{
HRESULT RegisterIndexedLineStripSetFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFUint16Descriptor::Field("StripLength", &XIndexedLineStripSet::m_stripLength, 12),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XIndexedLineStripSet, XIndexedGeoSet, 0, RegisterIndexedLineStripSetFields)
