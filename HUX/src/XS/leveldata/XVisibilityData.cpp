/*
 * Registers two arrays of containers that depend on each other's order. The entries in Data refer
 * to Shapes by index and to one another by index.
 */
#include "XS/leveldata/XVisibilityData.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSSceneDataSubTypes.h"

const CLSID CLSID_XVisibilityData = {
    0x0DDCF601, 0xD963, 0x4871, {0xAE, 0xF9, 0x63, 0x34, 0x0C, 0x2B, 0xF6, 0x81}};

namespace
{
HRESULT RegisterVisibilityDataFields(HuxClass* record)
{
    using C = XVisibilityData;
    // Sorting or removing elements in either array shifts those indices, so the entries must be
    // updated with it.
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("Data", &C::m_data, 0, {.subType = &g_SubType_XVisibilityDataItem}),
        XMFCtrDescriptor::Field("Shapes", &C::m_shapes, 1, {.subType = &g_SubType_XShape}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XVisibilityData, XContainer, 0, RegisterVisibilityDataFields)
