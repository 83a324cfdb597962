/*
 * Registers five parallel arrays, two of strings and three of vectors. No object count is
 * registered beside them, so an entry added to or removed from one array has to be matched in the
 * other four.
 */
#include "XS/leveldata/XDetailObjectsData.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XDetailObjectsData = {
    0x110A17B3, 0xB61F, 0x4D34, {0xB5, 0x53, 0xC4, 0x6C, 0x14, 0x63, 0x0B, 0xA7}};

namespace
{
HRESULT RegisterDetailObjectsDataFields(HuxClass* record)
{
    using C = XDetailObjectsData;
    // The three vector members are plain HuxArray references, so their element type is stated by
    // the descriptor and not by the member.
    static const XFieldEntry kFields[] = {
        XMFStringDescriptor::Field("DetailObjectFilePath", &C::m_detailObjectFilePath, 0),
        XMFStringDescriptor::Field("DetailObjectScriptName", &C::m_detailObjectScriptName, 1),
        XMFVector3fDescriptor::Field("DetailObjectPosition", &C::m_detailObjectPosition, 2),
        XMFVector3fDescriptor::Field("DetailObjectOrientation", &C::m_detailObjectOrientation, 3),
        XMFVector3fDescriptor::Field("DetailObjectScale", &C::m_detailObjectScale, 4),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XDetailObjectsData, XContainer, 0, RegisterDetailObjectsDataFields)
