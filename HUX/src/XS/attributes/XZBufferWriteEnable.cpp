/*
 * Registers the depth-write switch as an attribute with one boolean field, read and written
 * through the class's accessors.
 */
#include "XS/attributes/XZBufferWriteEnable.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSAttributeClassRecord.h"

const CLSID CLSID_XZBufferWriteEnable = {
    0xB27CAC2C, 0xEAFF, 0x405A, {0x9F, 0x27, 0xC2, 0xB7, 0x52, 0x7D, 0xE1, 0x13}};

namespace
{
HRESULT RegisterZBufferWriteEnableFields(HuxClass* record)
{
    using A = XZBufferWriteEnable;
    // The default is stated as true to match the member's initialiser; a mismatch would make new
    // objects disagree with the registered default.
    static const XFieldEntry kFields[] = {
        XSFBoolDescriptor::Field("Enable", &A::m_enable, 0, &A::GetEnable, &A::SetEnable,
                                 {.defaultValue = XFieldDefault(true)}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_ATTRIBUTE_CLASS(XZBufferWriteEnable, XAttribute, 0, RegisterZBufferWriteEnableFields)
