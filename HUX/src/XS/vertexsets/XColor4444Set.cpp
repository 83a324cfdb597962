/*
 * Registers the packed 16-bit colour set with its one array field, Color, and sets that array up
 * on construction.
 */
#include "XS/vertexsets/XColor4444Set.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XColor4444Set = {
    0xCC1DD5A5, 0x2B77, 0x44AC, {0x88, 0x39, 0xE5, 0xA6, 0x38, 0xD3, 0x73, 0xE1}};

namespace
{
HRESULT RegisterXColor4444SetFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFColor4444Descriptor::Field("Color", &XColor4444Set::m_color, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XColor4444Set, XColorSet, 0, RegisterXColor4444SetFields)

XColor4444Set::XColor4444Set()
{
    // Color is registered with the bulk flag, so the member starts out through the matching bulk
    // helper.
    XSUseBulkEmpty(m_color);
}
