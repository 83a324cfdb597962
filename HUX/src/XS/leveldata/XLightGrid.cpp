/*
 * Registers the box, the three grid sizes and one flat array of colours. The sizes and the array
 * are separate fields, so whoever fills the grid must keep them in step.
 */
#include "XS/leveldata/XLightGrid.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XLightGrid = {0x36AF52AF, 0xA8F3, 0x4BAC, {0x8A, 0x98, 0x3D, 0x60, 0x9B, 0xA9, 0x25, 0xDA}};

namespace
{
HRESULT RegisterLightGridFields(HuxClass* record)
{
    using C = XLightGrid;
    // Sizes of 4, 3 and 2 call for 4 x 3 x 2 = 24 entries in Data. A new object has all three
    // sizes at 0, which calls for none.
    static const XFieldEntry kFields[] = {
        XSFCoord3fDescriptor::Field("Min", &C::m_min, 0),
        XSFCoord3fDescriptor::Field("Max", &C::m_max, 1),
        XSFUint32Descriptor::Field("XSize", &C::m_xSize, 2),
        XSFUint32Descriptor::Field("YSize", &C::m_ySize, 3),
        XSFUint32Descriptor::Field("ZSize", &C::m_zSize, 4),
        XMFColor4ubDescriptor::Field("Data", &C::m_data, 5),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XLightGrid, XContainer, 0, RegisterLightGridFields)
