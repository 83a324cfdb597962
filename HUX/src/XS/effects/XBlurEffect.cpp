#include "XS/effects/XBlurEffect.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XBlurEffect = {
    0x9347EB99, 0x17A2, 0x45DD, {0x86, 0xE4, 0xF6, 0x65, 0xE0, 0xF1, 0x27, 0x20}};

namespace
{
HRESULT RegisterBlurEffectFields(HuxClass* record)
{
    using C = XBlurEffect;
    static const XFieldRecord kBlendColour =
        XSFColor4ubDescriptor::Field("BlendColour", &C::m_blendColour, 9);
    static const XFieldRecord kBlurSeparation = XSFUint32Descriptor::Field(
        "BlurSeparation", &C::m_blurSeparation, 10, {.defaultValue = XFieldDefault(uint32_t(1))});
    static const XFieldRecord kFeedbackColour =
        XSFColor4ubDescriptor::Field("FeedbackColour", &C::m_feedbackColour, 11);
    if (XSFColor4ubDescriptor* descriptor = XSFColor4ubDescriptor::Add(record, &kBlendColour))
        descriptor->SetDefault(XBlurEffect::kDefaultBlendColour);
    XSFUint32Descriptor::Add(record, &kBlurSeparation);
    if (XSFColor4ubDescriptor* descriptor = XSFColor4ubDescriptor::Add(record, &kFeedbackColour))
        descriptor->SetDefault(XBlurEffect::kDefaultFeedbackColour);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XBlurEffect, XShape, 0, RegisterBlurEffectFields)
