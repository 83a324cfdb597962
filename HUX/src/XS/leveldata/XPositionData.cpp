/*
 * Registers the five arrays of a position list, which must stay equal in length because an entry
 * is identified by its index alone.
 */
#include "XS/leveldata/XPositionData.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XPositionData = {
    0xDE034903, 0xC8C5, 0x451A, {0x93, 0xA6, 0x13, 0x53, 0xB4, 0x7B, 0x69, 0xF9}};

namespace
{
HRESULT RegisterPositionDataFields(HuxClass* record)
{
    using C = XPositionData;
    // Pos is registered as coordinates and Dir as vectors although both members have the same C++
    // type, so the descriptors carry that difference.
    static const XFieldEntry kFields[] = {
        XMFStringDescriptor::Field("Name", &C::m_name, 0),
        XMFUint32Descriptor::Field("Type", &C::m_type, 1),
        XMFCoord3fDescriptor::Field("Pos", &C::m_pos, 2),
        XMFVector3fDescriptor::Field("Dir", &C::m_dir, 3),
        XMFUint32Descriptor::Field("MineType", &C::m_mineType, 4),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPositionData, XContainer, 0, RegisterPositionDataFields)
