/*
 * Builds the class record of an emitter that derives from XParticleEmitter directly, as a sibling
 * of XBasicEmitter. Its table reuses many of that class's field names, but binds them to its own
 * members, stores NumFrames in 32 bits instead of 16 and adds FirstFrame.
 */
#include "XSPx/emitters/XMultipleAnimSetEmitter.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XSPx/XSPxClassRecord.h"

const CLSID CLSID_XMultipleAnimSetEmitter = {
    0xE5CDB4E5, 0x9C06, 0x4CF3, {0x89, 0x96, 0xE8, 0x56, 0xEE, 0x4D, 0x21, 0x79}};

namespace
{
constexpr XColor4f kBlack = {0.0f, 0.0f, 0.0f, 0.0f};

HRESULT RegisterMultipleAnimSetEmitterFields(HuxClass* record)
{
    using C = XMultipleAnimSetEmitter;
    using F = XSFFloat32Descriptor;
    using Colour = XSFColor4fDescriptor;
    // Equal names do not mean equal indexes: FinalSpeedFactor is k + 3 here but k + 4 in
    // XBasicEmitter, where RotationLockMode takes k + 3. Renumber any entry carried from one table
    // to the other.
    constexpr uint8_t k = XParticleEmitter::kFieldCount;
    static const XFieldEntry kFields[] = {
        F::Field("MinRotationRate", &C::m_minRotationRate, k + 0),
        F::Field("MaxRotationRate", &C::m_maxRotationRate, k + 1),
        XSFEnumDescriptor::Field("RotationDirection", &C::m_rotationDirection, k + 2,
                                 {.subType = &g_SubType_RotationDirection}),
        F::Field("FinalSpeedFactor", &C::m_finalSpeedFactor, k + 3),
        XSFUint32Descriptor::Field("NumFrames", &C::m_numFrames, k + 4),
        XSFInt32Descriptor::Field("FirstFrame", &C::m_firstFrame, k + 5),
        XSFBoolDescriptor::Field("RandomStartFrame", &C::m_randomStartFrame, k + 6),
        F::Field("AnimationFrameRate", &C::m_animationFrameRate, k + 7),
        F::Field("TargetSizeFactor", &C::m_targetSizeFactor, k + 8),
        F::Field("FirstSizeChangeStart", &C::m_firstSizeChangeStart, k + 9),
        F::Field("FirstSizeChangeEnd", &C::m_firstSizeChangeEnd, k + 10),
        F::Field("SecondSizeChangeStart", &C::m_secondSizeChangeStart, k + 11),
        F::Field("SecondSizeChangeEnd", &C::m_secondSizeChangeEnd, k + 12),
        Colour::Field("InitialColour", &C::m_initialColour, k + 13).Default(kBlack),
        Colour::Field("TargetColour", &C::m_targetColour, k + 14).Default(kBlack),
        Colour::Field("FinalColour", &C::m_finalColour, k + 15).Default(kBlack),
        F::Field("FirstColourChangeStart", &C::m_firstColourChangeStart, k + 16),
        F::Field("FirstColourChangeEnd", &C::m_firstColourChangeEnd, k + 17),
        F::Field("SecondColourChangeStart", &C::m_secondColourChangeStart, k + 18),
        F::Field("SecondColourChangeEnd", &C::m_secondColourChangeEnd, k + 19),
    };
    // The table has 20 entries, k + 0 to k + 19, so kFieldCount must be the parent's count plus
    // 20.
    static_assert(sizeof(kFields) / sizeof(kFields[0]) == C::kFieldCount - XParticleEmitter::kFieldCount);
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

// Stays outside the unnamed namespace because the macro also defines the member GetStaticClass,
// which has to be defined in a scope enclosing the class.
XSPX_DEFINE_CONTAINER_CLASS(XMultipleAnimSetEmitter, XParticleEmitter, 0,
                            RegisterMultipleAnimSetEmitterFields)
