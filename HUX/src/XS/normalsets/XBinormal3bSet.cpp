/*
 * Registers the 3b binormal encoding below XBinormalSet, with its elements in one bulk array
 * field.
 */
#include "XS/normalsets/XBinormal3bSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XBinormal3bSet = {
    0xE7A150BC, 0x188D, 0x4387, {0x8F, 0xCC, 0x70, 0x27, 0x89, 0x5E, 0x9A, 0x14}};

namespace
{
HRESULT RegisterXBinormal3bSetFields(HuxClass* record)
{
    // The field is called "Normal" although it holds binormals; the class, not the field name,
    // tells the component kind.
    static const XFieldEntry kFields[] = {
        XMFNormal3bDescriptor::Field("Normal", &XBinormal3bSet::m_normal, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XBinormal3bSet, XBinormalSet, 0, RegisterXBinormal3bSetFields)

XBinormal3bSet::XBinormal3bSet()
{
    // Runs for each new set while its array is still empty.
    XSUseBulkEmpty(m_normal);
}
