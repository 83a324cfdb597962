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
    static const XFieldEntry kFields[] = {
        XSFColor4ubDescriptor::Field("BlendColour", &C::m_blendColour, 9)
            .Default(XBlurEffect::kDefaultBlendColour),
        XSFUint32Descriptor::Field("BlurSeparation", &C::m_blurSeparation, 10,
                                   {.defaultValue = XFieldDefault(uint32_t(1))}),
        XSFColor4ubDescriptor::Field("FeedbackColour", &C::m_feedbackColour, 11)
            .Default(XBlurEffect::kDefaultFeedbackColour),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XBlurEffect, XShape, 0, RegisterBlurEffectFields)
