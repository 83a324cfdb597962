/*
 * Registers the four-float value of XDataVector4f at index 1, after the inherited Name; its entry
 * relies on the descriptor's default, which matches the member's initialiser.
 */
#include "XS/nodes/XDataVector4f.h"

#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XDataVector4f = {
    0x3DDECDAE, 0x00E8, 0x4E8E, {0xBE, 0x1F, 0xB9, 0xBB, 0xB7, 0x84, 0x29, 0xA2}};

namespace
{
HRESULT RegisterDataVector4fFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        // The zero vector is the descriptor's own default.
        XSFVector4fDescriptor::Field("Value", &XDataVector4f::m_value, 1),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XDataVector4f, XData, 0, RegisterDataVector4fFields)
