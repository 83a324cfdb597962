/*
 * Registers the particle data as parallel arrays, one per property, rather than as one array of
 * particle records.
 */
#include "XS/geometry/XParticleSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XParticleSet = {
    0xE5BFAFCC, 0xD9F2, 0x4DFD, {0x95, 0x07, 0xA6, 0x8A, 0x34, 0xC2, 0x54, 0x82}};

namespace
{
using P = XParticleSet;

HRESULT RegisterParticleSetFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFCoord4fDescriptor::Field("PositionSize", &P::m_positionSize, 2),
        XMFFloat32Descriptor::Field("Alpha", &P::m_alpha, 3),
        XMFColor4fDescriptor::Field("Color", &P::m_color, 4),
        XMFFloat32Descriptor::Field("Frame", &P::m_frame, 5),
        XMFFloat32Descriptor::Field("Rotation", &P::m_rotation, 6),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XParticleSet, XGeometry, 0, RegisterParticleSetFields)
