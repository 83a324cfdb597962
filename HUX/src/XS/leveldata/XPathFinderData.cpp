/*
 * Registers a graph as five arrays indexed by node and two indexed by edge. EdgeIndexBase and
 * EdgeCount lead from a node to its slice of the edge arrays.
 */
#include "XS/leveldata/XPathFinderData.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XPathFinderData = {
    0xC1208DDC, 0x8144, 0x4955, {0xA4, 0x40, 0x21, 0x13, 0x25, 0x7B, 0x10, 0xC5}};

namespace
{
HRESULT RegisterPathFinderDataFields(HuxClass* record)
{
    using C = XPathFinderData;
    // A node with base 10 and count 3 owns entries 10, 11 and 12 of EdgeTargets and EdgeCost. The
    // 8-bit count limits a node to 255 edges, and a 16-bit target can name no node above 65535.
    static const XFieldEntry kFields[] = {
        XMFCoord3fDescriptor::Field("NodePosition", &C::m_nodePosition, 0),
        XMFVector3fDescriptor::Field("NodeDirection", &C::m_nodeDirection, 1),
        XMFFloat32Descriptor::Field("NodeCost", &C::m_nodeCost, 2),
        XMFUint16Descriptor::Field("EdgeIndexBase", &C::m_edgeIndexBase, 3),
        XMFUint8Descriptor::Field("EdgeCount", &C::m_edgeCount, 4),
        XMFUint16Descriptor::Field("EdgeTargets", &C::m_edgeTargets, 5),
        XMFFloat32Descriptor::Field("EdgeCost", &C::m_edgeCost, 6),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPathFinderData, XContainer, 0, RegisterPathFinderDataFields)
