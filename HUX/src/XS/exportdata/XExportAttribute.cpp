/*
 * Registers what the export attributes have in common: a name, the object they belong to and the
 * type of the value. The value itself is a field of the derived kinds.
 */
#include "XS/exportdata/XExportAttribute.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XExportAttribute = {
    0xEC8D36C7, 0x5EC4, 0x4D1E, {0x9B, 0x62, 0x75, 0x23, 0x47, 0xC4, 0x8F, 0xD3}};

// The strings follow the enum's values, so index 2 is kExportAttributeInt; a new type needs its
// name at the matching index, ahead of the closing nullptr.
const char* const g_ExportAttributeType_Items[] = {"kExportAttributeNone", "kExportAttributeString",
                                                   "kExportAttributeInt",  "kExportAttributeFloat",
                                                   "kExportAttribureBool", nullptr};
const XSubTypeRecord g_SubType_ExportAttributeType = {"ExportAttributeType", 0, g_ExportAttributeType_Items};

namespace
{
HRESULT RegisterExportAttributeFields(HuxClass* record)
{
    using C = XExportAttribute;
    // These take numbers 0 to 2, and the derived kinds continue at 3, so a field added here must
    // not reuse that number.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("AttributeName", &C::m_attributeName, 0),
        XSFStringDescriptor::Field("HuxObjectName", &C::m_huxObjectName, 1),
        XSFEnumDescriptor::Field("AttributeType", &C::m_attributeType, 2,
                                 {.subType = &g_SubType_ExportAttributeType,
                                  .defaultValue = XFieldDefault(uint32_t(kExportAttributeNone))}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XExportAttribute, XContainer, 0, RegisterExportAttributeFields)
