#include "XS/exportdata/XPfxEffectBase.h"

#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XPfxEffectBase = {
    0x62577B96, 0xC5B8, 0x4670, {0x81, 0xF5, 0xC4, 0xA2, 0x89, 0x56, 0xC4, 0x62}};

namespace
{
HRESULT RegisterPfxEffectBaseFields(HuxClass* record)
{
    using C = XPfxEffectBase;
    static const XFieldRecord kEffectWsPosition = XSFCoord3fDescriptor::Field(
        "EffectWsPosition", &C::m_effectWsPosition, 5, {.flags = kXSField_Runtime});
    static const XFieldRecord kEffectWsRotation =
        XSFQuatDescriptor::Field("EffectWsRotation", &C::m_effectWsRotation, 6, {.flags = kXSField_Runtime});
    static const XFieldRecord kEffectPosition =
        XSFCoord3fDescriptor::Field("EffectPosition", &C::m_effectPosition, 7);
    static const XFieldRecord kEffectRotation =
        XSFCoord3fDescriptor::Field("EffectRotation", &C::m_effectRotation, 8);
    XSFCoord3fDescriptor::Add(record, &kEffectWsPosition);
    if (XSFQuatDescriptor* descriptor = XSFQuatDescriptor::Add(record, &kEffectWsRotation))
        descriptor->SetDefault(XPfxEffectBase::kIdentityRotation);
    XSFCoord3fDescriptor::Add(record, &kEffectPosition);
    XSFCoord3fDescriptor::Add(record, &kEffectRotation);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPfxEffectBase, XInteriorNode, 0, RegisterPfxEffectBaseFields)

XPfxEffectBase* XPfxEffectBase::AsEffect()
{
    return this;
}

IXSerializable* XPfxEffectBase::GetOwner()
{
    return nullptr;
}
