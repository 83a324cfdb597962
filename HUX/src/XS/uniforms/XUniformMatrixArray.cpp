/*
 * Registers a uniform class without a value: its one field entry, Data, is an obsolete byte array
 * with no member behind it.
 */
#include "XS/uniforms/XUniformMatrixArray.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSObsoleteArray.h"

const CLSID CLSID_XUniformMatrixArray = {
    0x5B0494A0, 0x369C, 0x49F8, {0xA3, 0x8C, 0xE4, 0x3E, 0x2A, 0x72, 0x3D, 0x74}};

namespace
{
const XSFieldAttributes kDataAttributes("Obsolete", "2");

HRESULT RegisterMatrixArrayFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSObsoleteArrayField<XMFUint8Descriptor>("Data", 3, kDataAttributes),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

// The version 2 belongs with the "2" in kDataAttributes: only archives before it carry Data.
XS_DEFINE_CONTAINER_CLASS(XUniformMatrixArray, XUniform, 2, RegisterMatrixArrayFields)
