// XPfxEmitterBase: the archived base of a particle emitter: a node that can be switched off,
// carries child nodes of its own (held by reference) and a tag naming the render pass it is
// registered with by the cull and sort actions.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XS/nodes/XNode.h"

extern const CLSID CLSID_XPfxEmitterBase;

class XPfxEmitterBase : public XNode
{
public:
    static XContainerClass* GetStaticClass();

    bool m_enabled = true;
    HuxArrayRef<HuxContainerArray> m_children;
    uint32_t m_passTag = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPfxEmitterBase() = default;
    ~XPfxEmitterBase() override = default;
};
