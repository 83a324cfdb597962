/*
 * Describes the stencil-test attribute to the class system and gives it its own comparison.
 * Start-up registration runs the field callback, which hands over a table tying each name to a
 * member, its getter and its setter. Once that succeeds, the attribute wrapper assigns the class's
 * state slot.
 */
#include "XS/attributes/XStencilTest.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSAttributeClassRecord.h"

const CLSID CLSID_XStencilTest = {
    0xC2C235D9, 0xD561, 0x4FA9, {0x9C, 0x7E, 0x09, 0x6F, 0x56, 0xEA, 0x46, 0xF6}};

namespace
{
HRESULT RegisterStencilTestFields(HuxClass* record)
{
    using A = XStencilTest;
    // Defaults must agree with the member initialisers: always (7) for the comparison and 255 for
    // the mask are stated, while the three operations start at keep, 0, and state none.
    static const XFieldEntry kFields[] = {
        XSFBoolDescriptor::Field("Enable", &A::m_enable, 0, &A::GetEnable, &A::SetEnable),
        XSFEnumDescriptor::Field("CompareFunction", &A::m_compareFunction, 1, &A::GetCompareFunction,
                                 &A::SetCompareFunction,
                                 {.subType = &g_SubType_CompareFunction,
                                  .defaultValue = XFieldDefault(uint32_t(kCompareFunctionAlways))}),
        XSFEnumDescriptor::Field("FailOp", &A::m_failOp, 2, &A::GetFailOp, &A::SetFailOp,
                                 {.subType = &g_SubType_StencilOp}),
        XSFEnumDescriptor::Field("DepthPassOp", &A::m_depthPassOp, 3, &A::GetDepthPassOp, &A::SetDepthPassOp,
                                 {.subType = &g_SubType_StencilOp}),
        XSFEnumDescriptor::Field("DepthFailOp", &A::m_depthFailOp, 4, &A::GetDepthFailOp, &A::SetDepthFailOp,
                                 {.subType = &g_SubType_StencilOp}),
        XSFUint8Descriptor::Field("RefValue", &A::m_refValue, 5, &A::GetRefValue, &A::SetRefValue),
        XSFUint8Descriptor::Field("TestMask", &A::m_testMask, 6, &A::GetTestMask, &A::SetTestMask,
                                  {.defaultValue = XFieldDefault(uint8_t(255))}),
    };
    // A failure here is returned before any state slot is assigned.
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_ATTRIBUTE_CLASS(XStencilTest, XAttribute, 0, RegisterStencilTestFields)

bool XStencilTest::Equals(XContainer* other)
{
    // The template argument names this class as the type to compare.
    return EqualsWithEnable<XStencilTest>(other);
}
