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
    static const XFieldRecord kMin = XMFCoord3fDescriptor::Field("Min", &C::m_min, 0);
    static const XFieldRecord kMax = XMFCoord3fDescriptor::Field("Max", &C::m_max, 1);
    static const XFieldRecord kShapeIndex = XMFUint32Descriptor::Field("ShapeIndex", &C::m_shapeIndex, 2);
    static const XFieldRecord kShapeCount = XMFUint16Descriptor::Field("ShapeCount", &C::m_shapeCount, 3);
    static const XFieldRecord kNextOutside = XMFUint16Descriptor::Field("NextOutside", &C::m_nextOutside, 4);
    static const XFieldRecord kSplits = XMFFloat32Descriptor::Field("Splits", &C::m_splits, 5);
    static const XFieldRecord kAxes = XMFUint16Descriptor::Field("Axes", &C::m_axes, 6);
    static const XFieldRecord kPVS = XMFUint8Descriptor::Field("PVS", &C::m_pvs, 7);
    XMFCoord3fDescriptor::Add(record, &kMin);
    XMFCoord3fDescriptor::Add(record, &kMax);
    XMFUint32Descriptor::Add(record, &kShapeIndex);
    XMFUint16Descriptor::Add(record, &kShapeCount);
    XMFUint16Descriptor::Add(record, &kNextOutside);
    XMFFloat32Descriptor::Add(record, &kSplits);
    XMFUint16Descriptor::Add(record, &kAxes);
    XMFUint8Descriptor::Add(record, &kPVS);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XTreeCullNode, XCore, 0, RegisterTreeCullNodeFields)
