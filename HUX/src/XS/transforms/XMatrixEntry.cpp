/*
 * Registers a matrix container together with the slot of a field it no longer stores.
 */
#include "XS/transforms/XMatrixEntry.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XMatrixEntry = {
    0xCDE7DFF9, 0x2195, 0x4355, {0xAD, 0x0D, 0x01, 0xCD, 0x04, 0x69, 0x38, 0xB9}};

namespace
{
const XSFieldAttributes kMaskAttributes("Obsolete", "1");

HRESULT RegisterMatrixEntryFields(HuxClass* record)
{
    // The obsolete mask keeps number 0 and has no member, so "Matrix" stays at 1 and kFieldCount
    // is 2 for a single data member.
    static const XFieldEntry kFields[] = {
        XSObsoleteField<XSFUint16Descriptor>("FrustumIntersectionMask", 0, kMaskAttributes),
        XSFMatrix4fDescriptor::Field("Matrix", &XMatrixEntry::m_matrix, 1).Default(kXSIdentityMatrix4f),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XMatrixEntry, XContainer, 1, RegisterMatrixEntryFields)
