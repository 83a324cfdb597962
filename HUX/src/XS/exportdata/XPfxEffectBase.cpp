/*
 * Registers the stored and world-space placement of a particle effect, and gives the inert
 * behaviour that derived effects override.
 */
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
    // The world-space pair is flagged runtime because it is derived from the stored pair. An
    // all-zero quaternion is not a rotation, so EffectWsRotation defaults to the identity (0, 0,
    // 0, 1); EffectRotation holds Euler angles, where zero already means no turn.
    static const XFieldEntry kFields[] = {
        XSFCoord3fDescriptor::Field("EffectWsPosition", &C::m_effectWsPosition, 5,
                                    {.flags = kXSField_Runtime}),
        XSFQuatDescriptor::Field("EffectWsRotation", &C::m_effectWsRotation, 6, {.flags = kXSField_Runtime})
            .Default(XPfxEffectBase::kIdentityRotation),
        XSFCoord3fDescriptor::Field("EffectPosition", &C::m_effectPosition, 7),
        XSFCoord3fDescriptor::Field("EffectRotation", &C::m_effectRotation, 8),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPfxEffectBase, XInteriorNode, 0, RegisterPfxEffectBaseFields)

XPfxEffectBase* XPfxEffectBase::AsEffect()
{
    return this;
}

IXSerializable* XPfxEffectBase::GetOwner()
{
    // A caller that works with effects in general must be ready for a null owner.
    return nullptr;
}

void XPfxEffectBase::UpdateEffect(float) {}

uint32_t XPfxEffectBase::IsEffectActive()
{
    // A derived effect that draws has to override this, or its shapes are not filed.
    return 0;
}
