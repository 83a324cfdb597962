/*
 * Registers the flag kind of export attribute, which adds one value field to the three of its
 * base.
 */
#include "XS/exportdata/XExportAttributeBool.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XExportAttributeBool = {
    0x0BAE18FF, 0x3243, 0x4D48, {0x84, 0x0D, 0x84, 0x5F, 0x6D, 0xAD, 0x03, 0x85}};

namespace
{
HRESULT RegisterExportAttributeBoolFields(HuxClass* record)
{
    using C = XExportAttributeBool;
    // The other value kinds use 3 as well; they are sibling classes, so the numbers do not meet.
    static const XFieldEntry kFields[] = {
        XSFBoolDescriptor::Field("BoolAttribute", &C::m_boolAttribute, 3),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XExportAttributeBool, XExportAttribute, 0, RegisterExportAttributeBoolFields)
