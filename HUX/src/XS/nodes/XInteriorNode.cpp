/*
 * Registers the class with its one field and edits that field's array through XContainer's
 * array-field helpers. AddChild and RemoveChild name the array by its member offset, so they act
 * on the same storage that "Children" describes.
 */
#include "XS/nodes/XInteriorNode.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSSubTypes.h"

const CLSID CLSID_XInteriorNode = {
    0x8BE307A9, 0xB705, 0x4753, {0x9D, 0x80, 0x55, 0xF0, 0x1B, 0x21, 0x22, 0xF8}};

namespace
{
HRESULT RegisterInteriorNodeFields(HuxClass* record)
{
    // Index 4 is XNode::kFieldCount: the inherited fields take 0 to 3.
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("Children", &XInteriorNode::m_children, 4, {.subType = &g_SubType_XNode}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XInteriorNode, XNode, 0, RegisterInteriorNodeFields)

HRESULT XInteriorNode::AddChild(IXSerializable* child)
{
    return XContainer::AppendToArrayField(this, XFieldOffsetOf(&XInteriorNode::m_children), child);
}

HRESULT XInteriorNode::RemoveChild(IXSerializable* child)
{
    const uint32_t count = m_children.GetCount();
    IXSerializable* const* children = m_children.GetElementsAs<IXSerializable*>();
    // A null child matches nothing, even where the array holds null elements, and ends in E_FAIL.
    // Returning at the first match means the count and pointer read above are not used after the
    // array changes: removing p from {p, q, p} takes index 0 and leaves {q, p}.
    for (uint32_t i = 0; i < count; ++i)
        if (child != nullptr && children[i] == child)
            return XContainer::RemoveArrayFieldItems(this, XFieldOffsetOf(&XInteriorNode::m_children), i, 1);
    return E_FAIL;
}
