/*
 * Registers the lighting switches, normalise mode and ambient colour of XLightingEnable, and
 * defines an equality that can stop before comparing them.
 */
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
    // The colour takes its default through the chained Default call, from the same constant that
    // initialises the member, so the two cannot drift apart.
    static const XFieldEntry kFields[] = {
        XSFBoolDescriptor::Field("Enable", &A::m_enable, 0, &A::GetEnable, &A::SetEnable),
        XSFBoolDescriptor::Field("TwoSided", &A::m_twoSided, 1, &A::GetTwoSided, &A::SetTwoSided),
        XSFBoolDescriptor::Field("LocalViewer", &A::m_localViewer, 2, &A::GetLocalViewer, &A::SetLocalViewer),
        XSFEnumDescriptor::Field("Normalize", &A::m_normalize, 3, &A::GetNormalize, &A::SetNormalize,
                                 {.subType = &g_SubType_NormalizeMode}),
        XSFColor4fDescriptor::Field("AmbientColor", &A::m_ambientColor, 4, &A::GetAmbientColor,
                                    &A::SetAmbientColor)
            .Default(A::kDefaultAmbient),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_ATTRIBUTE_CLASS(XLightingEnable, XAttribute, 0, RegisterLightingEnableFields)

bool XLightingEnable::Equals(XContainer* other)
{
    // Two marked, disabled attributes are equal even if their AmbientColor differs; once either is
    // enabled, every stored field counts.
    return EqualsWithEnable<XLightingEnable>(other);
}
