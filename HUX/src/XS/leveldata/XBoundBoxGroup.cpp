/*
 * Registers XBoundBoxGroup as an XGroup with one added field, the box dimensions.
 */
#include "XS/leveldata/XBoundBoxGroup.h"

#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XBoundBoxGroup = {
    0x930B9E29, 0x91DD, 0x42B9, {0x8C, 0x35, 0xDD, 0x3E, 0x64, 0x6A, 0x9B, 0xC4}};

namespace
{
HRESULT RegisterBoundBoxGroupFields(HuxClass* record)
{
    using C = XBoundBoxGroup;
    // The table is static, so it outlives this call; the dimensions stay zero until a value is
    // set.
    static const XFieldEntry kFields[] = {
        XSFVector3fDescriptor::Field("Dimensions", &C::m_dimensions, 7),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XBoundBoxGroup, XGroup, 0, RegisterBoundBoxGroupFields)
