/*
 * Registers the packed four-short coordinate class, which adds an origin and a scale to what
 * XCoord4sSet registers.
 */
#include "XS/vertexsets/XCoord4psSet.h"

#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XCoord4psSet = {
    0x8BAF0309, 0x5B3E, 0x42A2, {0x9B, 0x4E, 0x95, 0x5E, 0x9F, 0xBB, 0x56, 0x19}};

namespace
{
HRESULT RegisterCoord4psSetFields(HuxClass* record)
{
    // Index 2 is taken by the inherited Coord, and 0 and 1 by the handles of XVertexDataSet, so
    // these begin at 3.
    static const XFieldEntry kFields[] = {
        // Both descriptors default to the zero vector, their type's own default.
        XSFCoord4fDescriptor::Field("Origin", &XCoord4psSet::m_origin, 3),
        XSFVector4fDescriptor::Field("Scale", &XCoord4psSet::m_scale, 4),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XCoord4psSet, XCoord4sSet, 0, RegisterCoord4psSetFields)
