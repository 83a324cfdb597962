/*
 * Registers the two camera-distance fields that rain adds to the common particle emitter fields.
 */
#include "XSPx/emitters/XRainEmitter.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XSPx/XSPxClassRecord.h"

const CLSID CLSID_XRainEmitter = {
    0x45696FC4, 0x2488, 0x496C, {0x9D, 0x84, 0xBC, 0xAD, 0x83, 0x0C, 0xB7, 0x3B}};

namespace
{
HRESULT RegisterRainEmitterFields(HuxClass* record)
{
    using C = XRainEmitter;
    // Continues the base class's numbering, so a field added there moves both indices; kFieldCount
    // in the header has to grow with this table.
    constexpr uint8_t k = XParticleEmitter::kFieldCount;
    static const XFieldEntry kFields[] = {
        XSFFloat32Descriptor::Field("MinDistanceFromCamera", &C::m_minDistanceFromCamera, k + 0),
        XSFFloat32Descriptor::Field("HeightAboveCamera", &C::m_heightAboveCamera, k + 1),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XSPX_DEFINE_CONTAINER_CLASS(XRainEmitter, XParticleEmitter, 0, RegisterRainEmitterFields)
