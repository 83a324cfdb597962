/*
 * Adds the index set reference to the fields inherited from XGeoSet. It takes index 11, since the
 * bases use 0 to 10, and classes derived from this one start at 12.
 */
#include "XS/geometry/XIndexedGeoSet.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSSubTypes.h"

const CLSID CLSID_XIndexedGeoSet = {
    0x7DD1BB1B, 0x5A50, 0x4266, {0xBF, 0xD6, 0x9C, 0x66, 0xCB, 0x7E, 0xEA, 0x47}};

namespace
{
HRESULT RegisterIndexedGeoSetFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSFCtrDescriptor::Field("IndexSet", &XIndexedGeoSet::m_indexSet, 11,
                                {.subType = &g_SubType_XIndexArray}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XIndexedGeoSet, XGeoSet, 0, RegisterIndexedGeoSetFields)
