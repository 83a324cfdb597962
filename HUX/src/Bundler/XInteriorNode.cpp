/*
 * Adds one field, the child array, to what XNode registers, and appends to that array through the
 * container's generic array code, which finds it by the member's offset in the object.
 */
#include "XBase/HuxClassRegistrar.h"
#include "Bundler/XInteriorNode.h"

#include "XCtr/XMFDescriptors.h"

const CLSID CLSID_XInteriorNode = {
    0x8BE307A9, 0xB705, 0x4753, {0x9D, 0x80, 0x55, 0xF0, 0x1B, 0x21, 0x22, 0xF8}};

namespace
{
HRESULT RegisterInteriorNodeFields(HuxClass* record)
{
    // Takes number 4, the first after XNode's 0 to 3; subclasses start at 5 through kFieldCount.
    static const XFieldRecord kChildren =
        XMFCtrDescriptor::Field("Children", &XInteriorNode::m_children, XNode::kFieldCount);
    XMFCtrDescriptor::Add(record, &kChildren);
    return XContainerClass::CompleteRegistration(record);
}

constexpr HuxClassDescriptor kInteriorNodeDescriptor = {
    "XInteriorNode", 0, sizeof(XInteriorNode), &CLSID_XInteriorNode, nullptr, 0, 0, 0, nullptr};
XContainerClass g_interiorNodeRecord(&kInteriorNodeDescriptor, XNode::GetStaticClass(),
                                     &XContainerFactory<XInteriorNode>, &RegisterInteriorNodeFields);
const HuxClassRegistrar g_interiorNodeRegistrar(&g_interiorNodeRecord);
} // namespace

XContainerClass* XInteriorNode::GetStaticClass()
{
    return &g_interiorNodeRecord;
}

HRESULT XInteriorNode::AddChild(IXSerializable* child)
{
    return XContainer::AppendToArrayField(this, XFieldOffsetOf(&XInteriorNode::m_children), child);
}
