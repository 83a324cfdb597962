/*
 * Registers the text kind of export attribute, which adds its value to the fields of the base.
 */
#include "XS/exportdata/XExportAttributeString.h"

#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XExportAttributeString = {
    0x3D4352B8, 0xBCF3, 0x4844, {0x8A, 0x9A, 0x02, 0xB0, 0x25, 0x5E, 0xEB, 0x90}};

namespace
{
HRESULT RegisterExportAttributeStringFields(HuxClass* record)
{
    using C = XExportAttributeString;
    // The value uses the same string descriptor as the two names in the base, and its number, 3,
    // follows on from theirs.
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("StringAttribute", &C::m_stringAttribute, 3),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XExportAttributeString, XExportAttribute, 0, RegisterExportAttributeStringFields)
