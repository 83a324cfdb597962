#include "XS/geometry/XLineStripSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XLineStripSet = {
    0x84D636BA, 0x7F2C, 0x4D6A, {0x96, 0xE0, 0xCE, 0x32, 0xAB, 0x3E, 0xC8, 0xE6}};

namespace
{
HRESULT RegisterLineStripSetFields(HuxClass* record)
{
    static const XFieldRecord kStripLength =
        XMFUint16Descriptor::Field("StripLength", &XLineStripSet::m_stripLength, 11);
    XMFUint16Descriptor::Add(record, &kStripLength);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XLineStripSet, XGeoSet, 0, RegisterLineStripSetFields)
