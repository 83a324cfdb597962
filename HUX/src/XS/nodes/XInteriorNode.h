// XInteriorNode: a scene node with children. "Children" is a counted array of node references
// (elements may be null); the node holds one reference on each child. Groups, switches and the
// bundler's project trees all hang their children here.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/nodes/XNode.h"

extern const CLSID CLSID_XInteriorNode;

class XInteriorNode : public XNode
{
public:
    static constexpr uint8_t kFieldCount = XNode::kFieldCount + 1;

    static XContainerClass* GetStaticClass();

    uint32_t GetChildCount() const { return m_children.GetCount(); }
    // The child at index (below the count), no reference added.
    IXSerializable* GetChild(uint32_t index) const
    {
        return m_children.GetElementsAs<IXSerializable*>()[index];
    }
    // Appends with a reference taken.
    HRESULT AddChild(IXSerializable* child);
    // Removes the first entry equal to child, keeping the order of the rest, and drops its
    // reference; 0x80004005 when child is not among the children.
    HRESULT RemoveChild(IXSerializable* child);

    HuxArrayRef<HuxContainerArray> m_children;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XInteriorNode() = default;
    ~XInteriorNode() override = default;
};
