// XGroup: an interior node whose behaviour comes from the core attached in "Core" (a matrix
// places the children, a switch picks them). "Visible" is the group's own show flag. The
// group holds a reference on its core; the scene actions read both fields.
#pragma once

#include "XBase/HuxPtr.h"
#include "XS/nodes/XInteriorNode.h"

extern const CLSID CLSID_XGroup;

class XGroup : public XInteriorNode
{
public:
    static constexpr uint8_t kFieldCount = XInteriorNode::kFieldCount + 2;

    static XContainerClass* GetStaticClass();

    HuxPtr<IXSerializable> m_core;
    uint8_t m_visible = 1;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XGroup() = default;
    // The core goes before the interior-node part releases the children.
    ~XGroup() override = default;
};
