/*
 * Gives the attribute map its class id and subtype record, and registers its four stream fields
 * through the module's shared class macro.
 */
#include "XSAnim/XAttributeMap.h"

#include "XCtr/XMFDescriptors.h"
#include "XSAnim/XSAnimClassRecord.h"

const CLSID CLSID_XAttributeMap = {
    0xD3556A2B, 0xB2A4, 0x4097, {0x98, 0xDE, 0x72, 0x48, 0xBC, 0xA4, 0x8B, 0x8F}};
const XSubTypeRecord g_SubType_XAttributeMap = {"XAttributeMap", 0, nullptr};

namespace
{
HRESULT RegisterAttributeMapFields(HuxClass* record)
{
    using M = XAttributeMap;
    // The three number arrays are untyped members, so the descriptor chosen here is what states
    // their element width.
    static const XFieldEntry kFields[] = {
        XMFStringDescriptor::Field("NodePath", &M::m_nodePath, 0),
        XMFUint8Descriptor::Field("Field", &M::m_field, 1),
        XMFUint8Descriptor::Field("SubEntry", &M::m_subEntry, 2),
        XMFUint16Descriptor::Field("Flags", &M::m_flags, 3),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XSANIM_DEFINE_CONTAINER_CLASS(XAttributeMap, RegisterAttributeMapFields)
