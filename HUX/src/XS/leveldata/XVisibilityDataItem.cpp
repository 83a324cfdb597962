/*
 * Registers one visibility entry as plain values, with no references to other containers. Its
 * links are numbers that have a meaning only together with the XVisibilityData that holds the
 * entry.
 */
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
    // An entry with ShapeIndex 10 and ShapeCount 3 covers shapes 10, 11 and 12. All four numbers
    // are 16-bit, so neither a shape nor an entry above 65535 can be named.
    static const XFieldEntry kFields[] = {
        XSFCoord3fDescriptor::Field("Min", &C::m_min, 0),
        XSFCoord3fDescriptor::Field("Max", &C::m_max, 1),
        XSFUint16Descriptor::Field("ShapeCount", &C::m_shapeCount, 2),
        XSFUint16Descriptor::Field("ShapeIndex", &C::m_shapeIndex, 3),
        XSFUint16Descriptor::Field("Left", &C::m_left, 4),
        XSFUint16Descriptor::Field("Right", &C::m_right, 5),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XVisibilityDataItem, XContainer, 0, RegisterVisibilityDataItemFields)
