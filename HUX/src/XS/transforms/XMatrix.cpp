/*
 * Registers the matrix and flags that the transform cores inherit.
 */
#include "XS/transforms/XMatrix.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XMatrix = {0x51672D19, 0xB40A, 0x4E08, {0xB8, 0x36, 0x72, 0xA4, 0xCC, 0x51, 0xA6, 0x49}};

namespace
{
HRESULT RegisterMatrixFields(HuxClass* record)
{
    // "Matrix" is bound to the member without accessors, which matches SetMatrix: both are plain
    // stores that do not mark the core changed.
    static const XFieldEntry kFields[] = {
        XSFMatrix43fDescriptor::Field("Matrix", &XMatrix::m_matrix, 0).Default(XMatrix::kIdentity),
        XSFUint32Descriptor::Field("Flags", &XMatrix::m_flags, 1),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XMatrix, XCore, 0, RegisterMatrixFields)
