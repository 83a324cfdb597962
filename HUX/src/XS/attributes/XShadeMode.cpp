/*
 * Registers the shading-mode attribute with its single enumerated field, which is read and written
 * through the class's accessors.
 */
#include "XS/attributes/XShadeMode.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XS/core/XSAttributeClassRecord.h"

const CLSID CLSID_XShadeMode = {0x1A23E6FF, 0x8022, 0x4660, {0x94, 0x03, 0x66, 0x7A, 0x8C, 0x1C, 0xA3, 0x68}};

namespace
{
HRESULT RegisterShadeModeFields(HuxClass* record)
{
    using A = XShadeMode;
    // The default repeats the member's initial value in the header, smooth (2); change both
    // together.
    static const XFieldEntry kFields[] = {
        XSFEnumDescriptor::Field(
            "ShadeMode", &A::m_shadeMode, 0, &A::GetShadeMode, &A::SetShadeMode,
            {.subType = &g_SubType_ShadeMode, .defaultValue = XFieldDefault(uint32_t(kShadeModeSmooth))}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_ATTRIBUTE_CLASS(XShadeMode, XAttribute, 0, RegisterShadeModeFields)
