/*
 * Registers the class record that the index list classes derive from, with the renderer's handle
 * as its single field, marked as runtime.
 */
#include "XS/indexsets/XIndexArray.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XIndexArray = {
    0x4F350A17, 0xED9F, 0x4048, {0xA5, 0xA2, 0x7D, 0x1B, 0x9D, 0xBC, 0x59, 0x4A}};

namespace
{
HRESULT RegisterIndexArrayFields(HuxClass* record)
{
    // Index 0 is used here, so derived classes number their own fields from 1.
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("IndexAPIHandle", &XIndexArray::m_indexApiHandle, 0,
                                   {.flags = kXSField_Runtime}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XIndexArray, XContainer, 0, RegisterIndexArrayFields)
