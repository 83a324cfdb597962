/*
 * Adds two float fields to those of XBasicEmitter and registers the class under that parent.
 */
#include "XSPx/emitters/XMissileTrailEmitter.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XSPx/XSPxClassRecord.h"

const CLSID CLSID_XMissileTrailEmitter = {
    0x6B877805, 0x22B2, 0x4516, {0xA6, 0xBB, 0xF6, 0x89, 0x92, 0x42, 0x88, 0x57}};

namespace
{
HRESULT RegisterMissileTrailEmitterFields(HuxClass* record)
{
    using C = XMissileTrailEmitter;
    // XBasicEmitter's total is XParticleEmitter's plus 26, so MaxParticleGap lands 26 places after
    // the first index past the base fields, and RandomParticleOffset 27.
    constexpr uint8_t k = XBasicEmitter::kFieldCount;
    static const XFieldEntry kFields[] = {
        XSFFloat32Descriptor::Field("MaxParticleGap", &C::m_maxParticleGap, k + 0),
        XSFFloat32Descriptor::Field("RandomParticleOffset", &C::m_randomParticleOffset, k + 1),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XSPX_DEFINE_CONTAINER_CLASS(XMissileTrailEmitter, XBasicEmitter, 0, RegisterMissileTrailEmitterFields)
