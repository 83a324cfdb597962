/*
 * Registers the strip lengths as field 11, directly after XGeoSet's own fields.
 */
#include "XS/geometry/XLineStripSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XLineStripSet = {
    0x84D636BA, 0x7F2C, 0x4D6A, {0x96, 0xE0, 0xCE, 0x32, 0xAB, 0x3E, 0xC8, 0xE6}};

namespace
{
HRESULT RegisterLineStripSetFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFUint16Descriptor::Field("StripLength", &XLineStripSet::m_stripLength, 11),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XLineStripSet, XGeoSet, 0, RegisterLineStripSetFields)
