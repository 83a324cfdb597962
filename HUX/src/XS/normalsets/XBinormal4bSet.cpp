/*
 * Registers the 4b binormal encoding below XBinormalSet, with its elements in one bulk array
 * field.
 */
#include "XS/normalsets/XBinormal4bSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XBinormal4bSet = {
    0x3FF60492, 0xCD02, 0x427C, {0xAE, 0x58, 0xCC, 0x5E, 0x1B, 0x7A, 0xE7, 0xFA}};

namespace
{
HRESULT RegisterXBinormal4bSetFields(HuxClass* record)
{
    // The element layout is stated only by the choice of descriptor, XMFNormal4bDescriptor; field
    // name, index and flag are the same in the other encodings.
    static const XFieldEntry kFields[] = {
        XMFNormal4bDescriptor::Field("Normal", &XBinormal4bSet::m_normal, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XBinormal4bSet, XBinormalSet, 0, RegisterXBinormal4bSetFields)

XBinormal4bSet::XBinormal4bSet()
{
    // Applies to the array while the new set has no elements.
    XSUseBulkEmpty(m_normal);
}
