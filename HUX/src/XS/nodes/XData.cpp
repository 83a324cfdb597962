#include "XS/nodes/XData.h"

#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XData = {0x877559F8, 0xD365, 0x4AFA, {0xB9, 0x24, 0x98, 0xC4, 0xC0, 0x3F, 0xB6, 0xC3}};

namespace
{
HRESULT RegisterDataFields(HuxClass* record)
{
    static const XFieldRecord kName = XSFStringDescriptor::Field("Name", &XData::m_name, 0);
    XSFStringDescriptor::Add(record, &kName);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XData, XContainer, 0, RegisterDataFields)
