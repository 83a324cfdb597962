/*
 * Publishes the fill mode of XFillMode as one enum field whose names come from the shared
 * fill-mode list.
 */
#include "XS/attributes/XFillMode.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XS/core/XSAttributeClassRecord.h"

const CLSID CLSID_XFillMode = {0x8534B6B6, 0xBF3C, 0x4302, {0xAE, 0xB3, 0x8D, 0x7A, 0x49, 0xF0, 0xA0, 0xC6}};

namespace
{
HRESULT RegisterFillModeFields(HuxClass* record)
{
    using A = XFillMode;
    // Solid is stated because the list does not begin with it: item 0 is kFillModeInvalid and
    // kFillModeSolid is item 3.
    static const XFieldEntry kFields[] = {
        XSFEnumDescriptor::Field(
            "FillMode", &A::m_fillMode, 0, &A::GetFillMode, &A::SetFillMode,
            {.subType = &g_SubType_FillMode, .defaultValue = XFieldDefault(uint32_t(kFillModeSolid))}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_ATTRIBUTE_CLASS(XFillMode, XAttribute, 0, RegisterFillModeFields)
