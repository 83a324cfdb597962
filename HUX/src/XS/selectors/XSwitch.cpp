/*
 * Binds the 64-bit mask of XSwitch to a field name.
 */
#include "XS/selectors/XSwitch.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XSwitch = {0x6D0B4510, 0x61B3, 0x44F0, {0xA2, 0x83, 0xC1, 0x17, 0xE3, 0xB4, 0x5A, 0xBF}};

namespace
{
HRESULT RegisterSwitchFields(HuxClass* record)
{
    using C = XSwitch;
    // No default is passed; a new switch starts with mask 0, which does not hide its children.
    static const XFieldEntry kFields[] = {
        XSFBitfield64Descriptor::Field("ChildMask", &C::m_childMask, 0),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSwitch, XCore, 0, RegisterSwitchFields)
