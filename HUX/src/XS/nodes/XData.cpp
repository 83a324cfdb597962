/*
 * Registers the name that the data values share. It takes index 0, so the derived value classes
 * number their own fields from 1.
 */
#include "XS/nodes/XData.h"

#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XData = {0x877559F8, 0xD365, 0x4AFA, {0xB9, 0x24, 0x98, 0xC4, 0xC0, 0x3F, 0xB6, 0xC3}};

namespace
{
HRESULT RegisterDataFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("Name", &XData::m_name, 0),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XData, XContainer, 0, RegisterDataFields)
