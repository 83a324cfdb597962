/*
 * Defines the fan set's class id and its container class under XGeoSet, with the fan lengths as
 * the one field it registers.
 */
#include "XS/geometry/XTriangleFanSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XTriangleFanSet = {
    0xF2407411, 0xDF9B, 0x4CA1, {0xB1, 0x35, 0xF0, 0x68, 0x7D, 0xA8, 0x5E, 0x81}};

namespace
{
HRESULT RegisterTriangleFanSetFields(HuxClass* record)
{
    // One entry, matching the one that kFieldCount adds to XGeoSet's count.
    static const XFieldEntry kFields[] = {
        XMFUint16Descriptor::Field("FanLength", &XTriangleFanSet::m_fanLength, 11),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XTriangleFanSet, XGeoSet, 0, RegisterTriangleFanSetFields)
