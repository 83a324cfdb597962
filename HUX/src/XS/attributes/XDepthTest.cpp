/*
 * Registers the compare function, switch and depth range of XDepthTest as fields and defines its
 * equality. Registration serves equality too: once the shortcut for disabled defaults has not
 * applied, the base class compares field by field.
 */
#include "XS/attributes/XDepthTest.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSAttributeClassRecord.h"

const CLSID CLSID_XDepthTest = {0x60FE094A, 0x07FC, 0x4715, {0x9A, 0x3C, 0x3C, 0x62, 0x5A, 0x2B, 0xBB, 0x3A}};

namespace
{
// The range of a depth value; reading and writing pass over it.
const XFieldSetting kDepthRange[] = {{"0", "min"}, {"1", "max"}, {nullptr, nullptr}};
// Shared by NearZ and FarZ. The setters do not clamp either: SetNearZ(2.0f) stores 2.
const XFieldAttribute kDepthRangeAttributes[] = {{"Domain", kDepthRange}, {nullptr, nullptr}};

HRESULT RegisterDepthTestFields(HuxClass* record)
{
    using A = XDepthTest;
    // NearZ alone states no default; its member starts at 0. The other three repeat their
    // initialisers in the header.
    static const XFieldEntry kFields[] = {
        XSFEnumDescriptor::Field("CompareFunction", &A::m_compareFunction, 0, &A::GetCompareFunction,
                                 &A::SetCompareFunction,
                                 {.subType = &g_SubType_CompareFunction,
                                  .defaultValue = XFieldDefault(uint32_t(kCompareFunctionLessEqual))}),
        XSFBoolDescriptor::Field("Enable", &A::m_enable, 1, &A::GetEnable, &A::SetEnable,
                                 {.defaultValue = XFieldDefault(true)}),
        XSFFloat32Descriptor::Field("NearZ", &A::m_nearZ, 2, &A::GetNearZ, &A::SetNearZ,
                                    {.attributes = kDepthRangeAttributes}),
        XSFFloat32Descriptor::Field(
            "FarZ", &A::m_farZ, 3, &A::GetFarZ, &A::SetFarZ,
            {.attributes = kDepthRangeAttributes, .defaultValue = XFieldDefault(1.0f)}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_ATTRIBUTE_CLASS(XDepthTest, XAttribute, 0, RegisterDepthTestFields)

bool XDepthTest::Equals(XContainer* other)
{
    // Two marked, disabled attributes with NearZ 0 and 0.5 are equal; with one mark missing, the
    // fields are compared.
    return EqualsWithEnable<XDepthTest>(other);
}
