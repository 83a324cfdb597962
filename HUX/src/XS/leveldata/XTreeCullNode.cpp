/*
 * Registers a culling tree as flat arrays rather than linked node objects, so nodes refer to each
 * other and to shapes by number. Reordering the nodes therefore means rewriting NextOutside as
 * well.
 */
#include "XS/leveldata/XTreeCullNode.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XTreeCullNode = {
    0xA5F81B33, 0xCBBC, 0x49EE, {0x84, 0x76, 0xFC, 0xB5, 0xEF, 0x95, 0xA2, 0x6C}};

namespace
{
HRESULT RegisterTreeCullNodeFields(HuxClass* record)
{
    using C = XTreeCullNode;
    // The widths set the limits: a shape range may start at any 32-bit index but spans at most
    // 65535 shapes, and a skip link can reach no node above 65535.
    static const XFieldEntry kFields[] = {
        XMFCoord3fDescriptor::Field("Min", &C::m_min, 0),
        XMFCoord3fDescriptor::Field("Max", &C::m_max, 1),
        XMFUint32Descriptor::Field("ShapeIndex", &C::m_shapeIndex, 2),
        XMFUint16Descriptor::Field("ShapeCount", &C::m_shapeCount, 3),
        XMFUint16Descriptor::Field("NextOutside", &C::m_nextOutside, 4),
        XMFFloat32Descriptor::Field("Splits", &C::m_splits, 5),
        XMFUint16Descriptor::Field("Axes", &C::m_axes, 6),
        XMFUint8Descriptor::Field("PVS", &C::m_pvs, 7),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XTreeCullNode, XCore, 0, RegisterTreeCullNodeFields)
