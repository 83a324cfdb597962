// XChildSelector: a group core that makes the cull and sort actions visit one child of its
// group, number SelectedChild counted from 0 (none when there is no such child).
#pragma once

#include <cstdint>

#include "XS/nodes/XCore.h"

extern const CLSID CLSID_XChildSelector;

class XChildSelector : public XCore
{
public:
    static XContainerClass* GetStaticClass();

    uint32_t m_selectedChild = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XChildSelector() = default;
    ~XChildSelector() override = default;
};
