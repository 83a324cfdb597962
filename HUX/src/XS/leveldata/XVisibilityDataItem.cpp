#include "XS/leveldata/XVisibilityDataItem.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XVisibilityDataItem = {
    0x9DA5A578, 0xD1B3, 0x48F3, {0x83, 0xE9, 0x46, 0x76, 0xAA, 0x6E, 0xFB, 0x64}};

namespace
{
HRESULT RegisterVisibilityDataItemFields(HuxClass* record)
{
    using C = XVisibilityDataItem;
    static const XFieldRecord kMin = XSFCoord3fDescriptor::Field("Min", &C::m_min, 0);
    static const XFieldRecord kMax = XSFCoord3fDescriptor::Field("Max", &C::m_max, 1);
    static const XFieldRecord kShapeCount = XSFUint16Descriptor::Field("ShapeCount", &C::m_shapeCount, 2);
    static const XFieldRecord kShapeIndex = XSFUint16Descriptor::Field("ShapeIndex", &C::m_shapeIndex, 3);
    static const XFieldRecord kLeft = XSFUint16Descriptor::Field("Left", &C::m_left, 4);
    static const XFieldRecord kRight = XSFUint16Descriptor::Field("Right", &C::m_right, 5);
    XSFCoord3fDescriptor::Add(record, &kMin);
    XSFCoord3fDescriptor::Add(record, &kMax);
    XSFUint16Descriptor::Add(record, &kShapeCount);
    XSFUint16Descriptor::Add(record, &kShapeIndex);
    XSFUint16Descriptor::Add(record, &kLeft);
    XSFUint16Descriptor::Add(record, &kRight);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XVisibilityDataItem, XContainer, 0, RegisterVisibilityDataItemFields)
