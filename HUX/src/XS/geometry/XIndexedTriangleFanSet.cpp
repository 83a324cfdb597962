/*
 * Registers the fan lengths as field 12, after the inherited index set at 11.
 */
#include "XS/geometry/XIndexedTriangleFanSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XIndexedTriangleFanSet = {
    0xD7697586, 0x71C9, 0x4A44, {0x91, 0x67, 0x16, 0x66, 0x31, 0xAC, 0x7B, 0x92}};

namespace
{
HRESULT RegisterIndexedTriangleFanSetFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFUint16Descriptor::Field("FanLength", &XIndexedTriangleFanSet::m_fanLength, 12),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XIndexedTriangleFanSet, XIndexedGeoSet, 0, RegisterIndexedTriangleFanSetFields)
