// XInteriorNode: a scene node with children, the shape of every bundler project tree (its
// settings, string tables and resource nodes hang under one another through "Children").
// The array holds a reference on each child. Grown by the scene-graph area later.
#pragma once

#include "Bundler/XNode.h"
#include "XCtr/HuxArrayRef.h"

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

    HuxArrayRef<HuxContainerArray> m_children;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XInteriorNode() = default;
    ~XInteriorNode() override = default;
};
