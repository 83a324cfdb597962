/*
 * Describes the fields of a named attribute to the container system: the retired signed handle,
 * its unsigned runtime successor, the name, the data reference and the modified flag. The
 * attribute objects above the table carry the version strings that the entries refer to.
 */
#include "XS/nodes/XNamedAttribute.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSSubTypes.h"

const CLSID CLSID_XNamedAttribute = {
    0x8164D72A, 0xCA68, 0x428C, {0xB5, 0x97, 0x38, 0xE0, 0xF0, 0xFB, 0x21, 0xC8}};

namespace
{
using A = XNamedAttribute;

// The old field's "Obsolete" and the new field's "Schema" both say 2, so the signed handle ends at
// the version where the unsigned one begins.
const XSFieldAttributes kApiHandleAttributes("Obsolete", "2");
const XSFieldAttributes kHandleAttributes("Schema", "2");
const XSFieldAttributes kModifiedAttributes("Schema", "3");

HRESULT RegisterNamedAttributeFields(HuxClass* record)
{
    // The dropped field still occupies index 0, which is why the live members start at 1 and run
    // to 4.
    static const XFieldEntry kFields[] = {
        // Archives before version 2 stored the handle as a signed value; it is read and dropped.
        XSObsoleteField<XSFInt32Descriptor>("ApiHandle", 0, kApiHandleAttributes),
        // Runtime only, so the record's default (0) never meets an archive.
        XSFUint32Descriptor::Field("uApiHandle", &A::m_apiHandle, 1,
                                   {.flags = kXSField_Runtime, .attributes = kHandleAttributes.Get()}),
        XSFStringDescriptor::Field("Name", &A::m_name, 2),
        XSFCtrDescriptor::Field("Data", &A::m_data, 3, {.subType = &g_SubType_XData}),
        XSFBoolDescriptor::Field("DataModified", &A::m_dataModified, 4,
                                 {.attributes = kModifiedAttributes.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

// The 3 equals the highest "Schema" number in the table, that of "DataModified".
XS_DEFINE_CONTAINER_CLASS(XNamedAttribute, XContainer, 3, RegisterNamedAttributeFields)
