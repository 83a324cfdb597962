/*
 * Builds the class record of XBasicEmitter. A table ties each stored field name to a member, an
 * index and, where needed, a default, a sub-type or schema attributes. The class macro passes the
 * function registering that table to the class record, under XParticleEmitter's record, and a
 * registrar puts the result on the start-up chain. GetDeferredLight stands apart from this: it
 * gives typed access to the light reference one of those fields fills.
 */
#include "XSPx/emitters/XBasicEmitter.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSFieldAttributes.h"
#include "XSPx/XSPxClassRecord.h"
#include "XSPx/emitters/XEmitterLightData.h"

const CLSID CLSID_XBasicEmitter = {
    0x121FBC8E, 0xB1BE, 0x428E, {0x92, 0xF0, 0xB9, 0x2B, 0xB1, 0xE2, 0xA9, 0xCC}};

namespace
{
using C = XBasicEmitter;

// The static field table is built from what Get() returns; file scope gives these objects static
// lifetime too.
const XSFieldAttributes kSince2("Schema", "2");
const XSFieldAttributes kSince3("Schema", "3");
const XSFieldAttributes kSince4("Schema", "4");
// The spin of launch directions moved to the base class.
const XSFieldAttributes kObsoleteFrom6("Obsolete", "6");

constexpr XColor4f kBlack = {0.0f, 0.0f, 0.0f, 0.0f};

HRESULT RegisterBasicEmitterFields(HuxClass* record)
{
    using F = XSFFloat32Descriptor;
    using Colour = XSFColor4fDescriptor;
    // Numbering continues where the parent's fields end, so a field added to XParticleEmitter
    // moves every index here, and those of classes derived from this one.
    constexpr uint8_t k = XParticleEmitter::kFieldCount;
    // There are 26 entries for 25 members: EmitterRotation has no member, but its entry still
    // occupies index k + 25. Defaults given here repeat the member initialisers in the header
    // (PageFrameWidth 1, VelocityStretchMultiplier 1.0, zero colours), so change both together.
    static const XFieldEntry kFields[] = {
        F::Field("MinRotationRate", &C::m_minRotationRate, k + 0),
        F::Field("MaxRotationRate", &C::m_maxRotationRate, k + 1),
        XSFEnumDescriptor::Field("RotationDirection", &C::m_rotationDirection, k + 2,
                                 {.subType = &g_SubType_RotationDirection}),
        XSFEnumDescriptor::Field("RotationLockMode", &C::m_rotationLockMode, k + 3,
                                 {.subType = &g_SubType_RotationLockMode, .attributes = kSince2.Get()}),
        F::Field("FinalSpeedFactor", &C::m_finalSpeedFactor, k + 4),
        XSFUint16Descriptor::Field("NumFrames", &C::m_numFrames, k + 5),
        XSFUint16Descriptor::Field("PageFrameWidth", &C::m_pageFrameWidth, k + 6,
                                   {.defaultValue = XFieldDefault(uint16_t(1))}),
        XSFBoolDescriptor::Field("RandomStartFrame", &C::m_randomStartFrame, k + 7),
        F::Field("AnimationFrameRate", &C::m_animationFrameRate, k + 8),
        F::Field("TargetSizeFactor", &C::m_targetSizeFactor, k + 9),
        F::Field("FirstSizeChangeStart", &C::m_firstSizeChangeStart, k + 10),
        F::Field("FirstSizeChangeEnd", &C::m_firstSizeChangeEnd, k + 11),
        F::Field("SecondSizeChangeStart", &C::m_secondSizeChangeStart, k + 12),
        F::Field("SecondSizeChangeEnd", &C::m_secondSizeChangeEnd, k + 13),
        Colour::Field("InitialColour", &C::m_initialColour, k + 14).Default(kBlack),
        Colour::Field("TargetColour", &C::m_targetColour, k + 15).Default(kBlack),
        Colour::Field("FinalColour", &C::m_finalColour, k + 16).Default(kBlack),
        F::Field("FirstColourChangeStart", &C::m_firstColourChangeStart, k + 17),
        F::Field("FirstColourChangeEnd", &C::m_firstColourChangeEnd, k + 18),
        F::Field("SecondColourChangeStart", &C::m_secondColourChangeStart, k + 19),
        F::Field("SecondColourChangeEnd", &C::m_secondColourChangeEnd, k + 20),
        XSFBoolDescriptor::Field("VelocityStretchEnabled", &C::m_velocityStretchEnabled, k + 21,
                                 {.attributes = kSince2.Get()}),
        F::Field("VelocityStretchMultiplier", &C::m_velocityStretchMultiplier, k + 22,
                 {.attributes = kSince2.Get(), .defaultValue = XFieldDefault(1.0f)}),
        XSFBoolDescriptor::Field("HasADeferredLight", &C::m_hasADeferredLight, k + 23,
                                 {.attributes = kSince3.Get()}),
        XSFCtrDescriptor::Field("DeferredLight", &C::m_deferredLight, k + 24,
                                {.subType = &g_SubType_XEmitterLightData, .attributes = kSince4.Get()}),
        XSObsoleteField<F>("EmitterRotation", k + 25, kObsoleteFrom6),
    };
    // Stops the build when an entry is added or removed without adjusting kFieldCount, from which
    // XMissileTrailEmitter numbers its own fields. It compares totals only, not the individual
    // indexes.
    static_assert(sizeof(kFields) / sizeof(kFields[0]) == C::kFieldCount - XParticleEmitter::kFieldCount);
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

// Version 6: the obsolete launch spin is no longer stored.
XSPX_DEFINE_CONTAINER_CLASS(XBasicEmitter, XParticleEmitter, 6, RegisterBasicEmitterFields)

XEmitterLightData* XBasicEmitter::GetDeferredLight() const
{
    // The member is held as IXSerializable, so this cast is where the class is checked.
    // m_hasADeferredLight is not consulted: the result can be non-null while that switch is off.
    return XSCast<XEmitterLightData>(m_deferredLight.Get());
}
