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
    static const XFieldRecord kMin = XSFCoord3fDescriptor::Field("Min", &C::m_min, 0);
    static const XFieldRecord kMax = XSFCoord3fDescriptor::Field("Max", &C::m_max, 1);
    static const XFieldRecord kXSize = XSFUint32Descriptor::Field("XSize", &C::m_xSize, 2);
    static const XFieldRecord kYSize = XSFUint32Descriptor::Field("YSize", &C::m_ySize, 3);
    static const XFieldRecord kZSize = XSFUint32Descriptor::Field("ZSize", &C::m_zSize, 4);
    static const XFieldRecord kData = XMFColor4ubDescriptor::Field("Data", &C::m_data, 5);
    XSFCoord3fDescriptor::Add(record, &kMin);
    XSFCoord3fDescriptor::Add(record, &kMax);
    XSFUint32Descriptor::Add(record, &kXSize);
    XSFUint32Descriptor::Add(record, &kYSize);
    XSFUint32Descriptor::Add(record, &kZSize);
    XMFColor4ubDescriptor::Add(record, &kData);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XLightGrid, XContainer, 0, RegisterLightGridFields)
