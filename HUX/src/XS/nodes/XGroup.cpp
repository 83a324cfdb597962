/*
 * Registers the group's core reference and its show flag on top of the interior node's fields.
 * Visible came with version 2, the class version given below.
 */
#include "XS/nodes/XGroup.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSSubTypes.h"

const CLSID CLSID_XGroup = {0xDED0CDAE, 0x4DB7, 0x42E2, {0x84, 0xA7, 0x8B, 0xC0, 0x56, 0x73, 0x0B, 0xA7}};

namespace
{
const XSFieldAttributes kVisibleAttributes("Schema", "2");

HRESULT RegisterGroupFields(HuxClass* record)
{
    // Visible is a uint8_t rather than a bool, so its default is cast to that type.
    static const XFieldEntry kFields[] = {
        XSFCtrDescriptor::Field("Core", &XGroup::m_core, 5, {.subType = &g_SubType_XCore}),
        XSFUint8Descriptor::Field(
            "Visible", &XGroup::m_visible, 6,
            {.attributes = kVisibleAttributes.Get(), .defaultValue = XFieldDefault(uint8_t(1))}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XGroup, XInteriorNode, 2, RegisterGroupFields)
