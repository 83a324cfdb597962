/*
 * Adds the centre and the distance ranges of XDetailSwitch to what it inherits from XDetail.
 */
#include "XS/selectors/XDetailSwitch.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XDetailSwitch = {
    0xF5E7812F, 0x0355, 0x4BED, {0xAB, 0xBE, 0x84, 0x64, 0x4A, 0x89, 0x33, 0x05}};

namespace
{
HRESULT RegisterDetailSwitchFields(HuxClass* record)
{
    using C = XDetailSwitch;
    // The numbers 2 and 3 go on from the 0 and 1 that XDetail gives its own fields.
    static const XFieldEntry kFields[] = {
        XSFCoord3fDescriptor::Field("Center", &C::m_center, 2),
        XMFFloat32Descriptor::Field("Range", &C::m_range, 3),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XDetailSwitch, XDetail, 0, RegisterDetailSwitchFields)
