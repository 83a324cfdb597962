// XTraversalMask: a group core that lets an action into its group only when Mask shares a bit
// with the action's traversal mask.
#pragma once

#include <cstdint>

#include "XS/nodes/XCore.h"

extern const CLSID CLSID_XTraversalMask;

class XTraversalMask : public XCore
{
public:
    static XContainerClass* GetStaticClass();

    uint32_t m_mask = 0xFFFFFFFFu;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTraversalMask() = default;
    ~XTraversalMask() override = default;
};
