// XSwitch: a group core that lets the actions visit every child of its group. ChildMask is
// stored and archived with it; no action of the engine consults it.
#pragma once

#include <cstdint>

#include "XS/nodes/XCore.h"

extern const CLSID CLSID_XSwitch;

class XSwitch : public XCore
{
public:
    static XContainerClass* GetStaticClass();

    uint64_t m_childMask = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSwitch() = default;
    ~XSwitch() override = default;
};
