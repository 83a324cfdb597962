/*
 * Registers the packed three-short coordinate class, which adds an origin and a scale to what
 * XCoord3sSet registers.
 */
#include "XS/vertexsets/XCoord3psSet.h"

#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XCoord3psSet = {
    0xAA403EC1, 0xF3A6, 0x4A4E, {0xAD, 0x32, 0xE8, 0x60, 0x0E, 0xC7, 0xAF, 0x5D}};

namespace
{
HRESULT RegisterCoord3psSetFields(HuxClass* record)
{
    // Indices carry on from the bases: the handles have 0 and 1 and the inherited Coord has 2, so
    // these start at 3.
    static const XFieldEntry kFields[] = {
        // Both descriptors default to the zero vector, their type's own default.
        XSFCoord3fDescriptor::Field("Origin", &XCoord3psSet::m_origin, 3),
        XSFVector3fDescriptor::Field("Scale", &XCoord3psSet::m_scale, 4),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XCoord3psSet, XCoord3sSet, 0, RegisterCoord3psSetFields)
