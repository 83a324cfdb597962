/*
 * Registers the byte colour set with its bulk array Color and tells whether its colours need
 * transparency.
 */
#include "XS/vertexsets/XColor4ubSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XColor4ubSet = {
    0x1E96CAA0, 0x6108, 0x4256, {0x94, 0x25, 0xBB, 0x3D, 0x00, 0x75, 0x97, 0x0B}};

namespace
{
HRESULT RegisterXColor4ubSetFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFColor4ubDescriptor::Field("Color", &XColor4ubSet::m_color, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XColor4ubSet, XColorSet, 0, RegisterXColor4ubSetFields)

XColor4ubSet::XColor4ubSet()
{
    XSUseBulkEmpty(m_color);
}

bool XColor4ubSet::IsTranslucent() const
{
    const XColor4ub* colors = m_color.GetElementsAs<XColor4ub>();
    // The first alpha below 254 decides: 253 is translucent, 254 is not, although 254 / 255 (about
    // 0.996) would be translucent in XColor4fSet. An empty set answers false.
    for (uint32_t i = 0; i < m_color.GetCount(); ++i)
        if (colors[i].a < 254)
            return true;
    return false;
}
