/*
 * Registers a list of geometry sets with a parallel byte array of visibilities, and looks both up
 * by index. The two arrays are bounds-checked separately, so their lengths may differ.
 */
#include "XS/progeometry/XPsMultiGeoSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSProgSubTypes.h"
#include "XS/progeometry/XPsGeoSet.h"

const CLSID CLSID_XPsMultiGeoSet = {
    0x0D57FC71, 0x9B7D, 0x45BF, {0x8F, 0xEC, 0x14, 0x35, 0x26, 0x8C, 0x42, 0x48}};

namespace
{
HRESULT RegisterMultiGeoSetFields(HuxClass* record)
{
    using M = XPsMultiGeoSet;
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("Geosets", &M::m_geosets, 2, {.subType = &g_SubType_XPsGeoSet}),
        XMFBoolDescriptor::Field("Visibilities", &M::m_visibilities, 3, {.flags = kXSField_Runtime}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsMultiGeoSet, XGeometry, 0, RegisterMultiGeoSetFields)

XPsGeoSet* XPsMultiGeoSet::GetGeoSet(uint32_t index) const
{
    // An index equal to the count is already out of range.
    if (index >= m_geosets.GetCount())
        return nullptr;
    return XSCast<XPsGeoSet>(m_geosets.GetElementsAs<IXSerializable*>()[index]);
}

// Tells nothing about the set itself: with three visibilities and two sets, index 2 can be visible
// while GetGeoSet(2) is null.
bool XPsMultiGeoSet::IsGeoSetVisible(uint32_t index) const
{
    // Read as bytes: any non-zero byte shows its set, whatever wrote it.
    return index < m_visibilities.GetCount() && m_visibilities.GetElementsAs<uint8_t>()[index] != 0;
}
