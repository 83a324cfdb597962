/*
 * Defines the alpha-test attribute: its class id, its class record derived from XAttribute, and
 * three named fields, each bound to a member with its getter and setter. Comparison goes to the
 * EqualsWithEnable template.
 */
#include "XS/attributes/XAlphaTest.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSAttributeClassRecord.h"

const CLSID CLSID_XAlphaTest = {0x75287369, 0x18AD, 0x4F7B, {0xA4, 0x62, 0x57, 0x8E, 0x64, 0x09, 0xDC, 0xDD}};

namespace
{
HRESULT RegisterAlphaTestFields(HuxClass* record)
{
    using A = XAlphaTest;
    // Being static, the table outlives this call. CompareFunction alone spells out a default,
    // kCompareFunctionAlways, along with the subtype that describes its enum.
    static const XFieldEntry kFields[] = {
        XSFBoolDescriptor::Field("Enable", &A::m_enable, 0, &A::GetEnable, &A::SetEnable),
        XSFEnumDescriptor::Field("CompareFunction", &A::m_compareFunction, 1, &A::GetCompareFunction,
                                 &A::SetCompareFunction,
                                 {.subType = &g_SubType_CompareFunction,
                                  .defaultValue = XFieldDefault(uint32_t(kCompareFunctionAlways))}),
        XSFFloat32Descriptor::Field("RefValue", &A::m_refValue, 2, &A::GetRefValue, &A::SetRefValue),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_ATTRIBUTE_CLASS(XAlphaTest, XAttribute, 0, RegisterAlphaTestFields)

bool XAlphaTest::Equals(XContainer* other)
{
    return EqualsWithEnable<XAlphaTest>(other);
}
