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
    static const XFieldRecord kMask =
        XSObsoleteField("FrustumIntersectionMask", 0, XSFUint16Descriptor::Type(), kMaskAttributes);
    static const XFieldRecord kMatrix = XSFMatrix4fDescriptor::Field("Matrix", &XMatrixEntry::m_matrix, 1);
    XSFUint16Descriptor::Add(record, &kMask);
    if (XSFMatrix4fDescriptor* matrix = XSFMatrix4fDescriptor::Add(record, &kMatrix))
        matrix->SetDefault(kXSIdentityMatrix4f);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XMatrixEntry, XContainer, 1, RegisterMatrixEntryFields)
