/*
 * Registers the float colour set with its bulk array Color and tells whether its colours need
 * transparency.
 */
#include "XS/vertexsets/XColor4fSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XColor4fSet = {
    0x76FE9FF8, 0x21EB, 0x4EF6, {0x97, 0xAF, 0x83, 0x21, 0x14, 0x89, 0x06, 0xA9}};

namespace
{
HRESULT RegisterXColor4fSetFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFColor4fDescriptor::Field("Color", &XColor4fSet::m_color, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XColor4fSet, XColorSet, 0, RegisterXColor4fSetFields)

XColor4fSet::XColor4fSet()
{
    XSUseBulkEmpty(m_color);
}

bool XColor4fSet::IsTranslucent() const
{
    const XColor4f* colors = m_color.GetElementsAs<XColor4f>();
    // The first alpha that is not 1.0 decides, so values above 1.0 count as translucent too, as
    // does NaN, which is unequal to everything. An empty set answers false.
    for (uint32_t i = 0; i < m_color.GetCount(); ++i)
        if (colors[i].a != 1.0f)
            return true;
    return false;
}
