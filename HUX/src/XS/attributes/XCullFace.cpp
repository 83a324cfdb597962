/*
 * Publishes the cull mode of XCullFace as its single enum field, registered through the function
 * that the class definition names.
 */
#include "XS/attributes/XCullFace.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XS/core/XSAttributeClassRecord.h"

const CLSID CLSID_XCullFace = {0x37466FD7, 0x03E7, 0x45DD, {0xA4, 0x26, 0x57, 0x41, 0xC7, 0x59, 0x72, 0x4A}};

namespace
{
HRESULT RegisterCullFaceFields(HuxClass* record)
{
    using A = XCullFace;
    // The default repeats the member's initialiser; change both together, or the declared default
    // and a new object's mode differ.
    static const XFieldEntry kFields[] = {
        XSFEnumDescriptor::Field(
            "CullMode", &A::m_cullMode, 0, &A::GetCullMode, &A::SetCullMode,
            {.subType = &g_SubType_CullMode, .defaultValue = XFieldDefault(uint32_t(kCullModeBack))}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_ATTRIBUTE_CLASS(XCullFace, XAttribute, 0, RegisterCullFaceFields)
