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
    static const XFieldRecord kNodePosition =
        XMFCoord3fDescriptor::Field("NodePosition", &C::m_nodePosition, 0);
    static const XFieldRecord kNodeDirection =
        XMFVector3fDescriptor::Field("NodeDirection", &C::m_nodeDirection, 1);
    static const XFieldRecord kNodeCost = XMFFloat32Descriptor::Field("NodeCost", &C::m_nodeCost, 2);
    static const XFieldRecord kEdgeIndexBase =
        XMFUint16Descriptor::Field("EdgeIndexBase", &C::m_edgeIndexBase, 3);
    static const XFieldRecord kEdgeCount = XMFUint8Descriptor::Field("EdgeCount", &C::m_edgeCount, 4);
    static const XFieldRecord kEdgeTargets = XMFUint16Descriptor::Field("EdgeTargets", &C::m_edgeTargets, 5);
    static const XFieldRecord kEdgeCost = XMFFloat32Descriptor::Field("EdgeCost", &C::m_edgeCost, 6);
    XMFCoord3fDescriptor::Add(record, &kNodePosition);
    XMFVector3fDescriptor::Add(record, &kNodeDirection);
    XMFFloat32Descriptor::Add(record, &kNodeCost);
    XMFUint16Descriptor::Add(record, &kEdgeIndexBase);
    XMFUint8Descriptor::Add(record, &kEdgeCount);
    XMFUint16Descriptor::Add(record, &kEdgeTargets);
    XMFFloat32Descriptor::Add(record, &kEdgeCost);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPathFinderData, XContainer, 0, RegisterPathFinderDataFields)
