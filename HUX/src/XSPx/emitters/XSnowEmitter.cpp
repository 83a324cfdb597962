/*
 * Registers the four fields snow adds to the common emitter fields: two that place it relative to
 * the camera and two for its disturbance.
 */
#include "XSPx/emitters/XSnowEmitter.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XSPx/XSPxClassRecord.h"

const CLSID CLSID_XSnowEmitter = {
    0xE2C3E790, 0x552A, 0x4439, {0xB7, 0x8E, 0x65, 0x37, 0xDC, 0xCF, 0x2C, 0x67}};

namespace
{
HRESULT RegisterSnowEmitterFields(HuxClass* record)
{
    using C = XSnowEmitter;
    constexpr uint8_t k = XParticleEmitter::kFieldCount;
    // The entries take k + 0 to k + 3, matching the 4 that the header adds to kFieldCount; both
    // change together.
    static const XFieldEntry kFields[] = {
        XSFFloat32Descriptor::Field("MinDistanceFromCamera", &C::m_minDistanceFromCamera, k + 0),
        XSFFloat32Descriptor::Field("HeightAboveCamera", &C::m_heightAboveCamera, k + 1),
        XSFFloat32Descriptor::Field("MaxDisturbAmount", &C::m_maxDisturbAmount, k + 2),
        XSFFloat32Descriptor::Field("DisturbIntervalEnergy", &C::m_disturbIntervalEnergy, k + 3),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XSPX_DEFINE_CONTAINER_CLASS(XSnowEmitter, XParticleEmitter, 0, RegisterSnowEmitterFields)
