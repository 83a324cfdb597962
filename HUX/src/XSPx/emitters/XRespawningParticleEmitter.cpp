/*
 * Registers the sixteen fields this emitter adds to the common ones: four for the texture
 * animation, three colours with the times of two colour changes, and a target size factor with the
 * times of two size changes.
 */
#include "XSPx/emitters/XRespawningParticleEmitter.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XSPx/XSPxClassRecord.h"

const CLSID CLSID_XRespawningParticleEmitter = {
    0x63D96B63, 0x94EC, 0x4A37, {0x87, 0x2A, 0xD9, 0xA6, 0x17, 0xAD, 0x8D, 0xA2}};

namespace
{
// All four components are zero, so the default is not an opaque black.
constexpr XColor4f kBlack = {0.0f, 0.0f, 0.0f, 0.0f};

HRESULT RegisterRespawningParticleEmitterFields(HuxClass* record)
{
    using C = XRespawningParticleEmitter;
    using F = XSFFloat32Descriptor;
    using Colour = XSFColor4fDescriptor;
    // The common emitter fields come first; NumFrames follows directly and SecondSizeChangeEnd
    // ends fifteen further on.
    constexpr uint8_t k = XParticleEmitter::kFieldCount;
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("NumFrames", &C::m_numFrames, k + 0),
        XSFInt32Descriptor::Field("FirstFrame", &C::m_firstFrame, k + 1),
        XSFBoolDescriptor::Field("RandomStartFrame", &C::m_randomStartFrame, k + 2),
        F::Field("AnimationFrameRate", &C::m_animationFrameRate, k + 3),
        Colour::Field("InitialColour", &C::m_initialColour, k + 4).Default(kBlack),
        Colour::Field("TargetColour", &C::m_targetColour, k + 5).Default(kBlack),
        Colour::Field("FinalColour", &C::m_finalColour, k + 6).Default(kBlack),
        F::Field("FirstColourChangeStart", &C::m_firstColourChangeStart, k + 7),
        F::Field("FirstColourChangeEnd", &C::m_firstColourChangeEnd, k + 8),
        F::Field("SecondColourChangeStart", &C::m_secondColourChangeStart, k + 9),
        F::Field("SecondColourChangeEnd", &C::m_secondColourChangeEnd, k + 10),
        F::Field("TargetSizeFactor", &C::m_targetSizeFactor, k + 11),
        F::Field("FirstSizeChangeStart", &C::m_firstSizeChangeStart, k + 12),
        F::Field("FirstSizeChangeEnd", &C::m_firstSizeChangeEnd, k + 13),
        F::Field("SecondSizeChangeStart", &C::m_secondSizeChangeStart, k + 14),
        F::Field("SecondSizeChangeEnd", &C::m_secondSizeChangeEnd, k + 15),
    };
    // Stops the build when an entry is added or removed without changing kFieldCount, though it
    // does not check the indices themselves.
    static_assert(sizeof(kFields) / sizeof(kFields[0]) == C::kFieldCount - XParticleEmitter::kFieldCount);
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

// Version 0 fits a table in which no entry has a schema attribute; the base class keeps its own
// version.
XSPX_DEFINE_CONTAINER_CLASS(XRespawningParticleEmitter, XParticleEmitter, 0,
                            RegisterRespawningParticleEmitterFields)
