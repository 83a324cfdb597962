/*
 * Registers a single array of three-dimensional coordinates. No vertex count is registered beside
 * it, so the length of the array gives the number of vertices.
 */
#include "XS/leveldata/XRegionData.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XRegionData = {
    0x8C9A275B, 0x3949, 0x4054, {0xBD, 0xC7, 0xB0, 0x99, 0x7E, 0x16, 0x07, 0x3D}};

namespace
{
HRESULT RegisterRegionDataFields(HuxClass* record)
{
    using C = XRegionData;
    static const XFieldEntry kFields[] = {
        XMFCoord3fDescriptor::Field("Vertices", &C::m_vertices, 0),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XRegionData, XContainer, 0, RegisterRegionDataFields)
