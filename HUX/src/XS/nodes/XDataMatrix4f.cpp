/*
 * Registers the matrix of XDataMatrix4f at index 1, after the inherited Name. The identity is
 * named as default here and as the member's initialiser, and the two must agree.
 */
#include "XS/nodes/XDataMatrix4f.h"

#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XDataMatrix4f = {
    0xAE3FE1BF, 0x33B5, 0x4968, {0x9D, 0x83, 0xDA, 0x02, 0xBB, 0x65, 0x81, 0x45}};

namespace
{
HRESULT RegisterDataMatrix4fFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSFMatrix4fDescriptor::Field("Value", &XDataMatrix4f::m_value, 1).Default(kXSIdentityMatrix4f),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XDataMatrix4f, XData, 0, RegisterDataMatrix4fFields)
