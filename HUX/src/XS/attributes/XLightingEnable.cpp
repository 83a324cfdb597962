#include "XS/attributes/XLightingEnable.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSAttributeClassRecord.h"

const CLSID CLSID_XLightingEnable = {
    0x82FBBB09, 0xFE60, 0x4810, {0xBA, 0x94, 0x5B, 0x5D, 0xDA, 0xC5, 0xD9, 0x58}};

namespace
{
HRESULT RegisterLightingEnableFields(HuxClass* record)
{
    using A = XLightingEnable;
    static const XFieldRecord kEnable =
        XSFBoolDescriptor::Field("Enable", &A::m_enable, 0, &A::GetEnable, &A::SetEnable);
    static const XFieldRecord kTwoSided =
        XSFBoolDescriptor::Field("TwoSided", &A::m_twoSided, 1, &A::GetTwoSided, &A::SetTwoSided);
    static const XFieldRecord kLocalViewer =
        XSFBoolDescriptor::Field("LocalViewer", &A::m_localViewer, 2, &A::GetLocalViewer, &A::SetLocalViewer);
    static const XFieldRecord kNormalize =
        XSFEnumDescriptor::Field("Normalize", &A::m_normalize, 3, &A::GetNormalize, &A::SetNormalize,
                                 {.subType = &g_SubType_NormalizeMode});
    static const XFieldRecord kAmbientColor = XSFColor4fDescriptor::Field(
        "AmbientColor", &A::m_ambientColor, 4, &A::GetAmbientColor, &A::SetAmbientColor);

    XSFBoolDescriptor::Add(record, &kEnable);
    XSFBoolDescriptor::Add(record, &kTwoSided);
    XSFBoolDescriptor::Add(record, &kLocalViewer);
    XSFEnumDescriptor::Add(record, &kNormalize);
    if (XSFColor4fDescriptor* field = XSFColor4fDescriptor::Add(record, &kAmbientColor))
        field->SetDefault(A::kDefaultAmbient);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_ATTRIBUTE_CLASS(XLightingEnable, XAttribute, 0, RegisterLightingEnableFields)

bool XLightingEnable::IsEqual(XAttribute* other)
{
    return IsEqualWithEnable<XLightingEnable>(other);
}
