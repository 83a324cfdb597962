/*
 * Registers the integer kind of export attribute, which adds its value to the fields of the base.
 */
#include "XS/exportdata/XExportAttributeInt.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XExportAttributeInt = {
    0x3A944E12, 0x533B, 0x48BB, {0x83, 0xC4, 0x31, 0xF9, 0xC7, 0x21, 0xF5, 0x1B}};

namespace
{
HRESULT RegisterExportAttributeIntFields(HuxClass* record)
{
    using C = XExportAttributeInt;
    // Number 3 comes right after the base's AttributeType at 2. The 32-bit descriptor matches the
    // member's int32_t.
    static const XFieldEntry kFields[] = {
        XSFInt32Descriptor::Field("IntAttribute", &C::m_intAttribute, 3),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XExportAttributeInt, XExportAttribute, 0, RegisterExportAttributeIntFields)
