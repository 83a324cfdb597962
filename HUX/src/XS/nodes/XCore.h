// XCore: the base of what a group keeps in its "Core" field (matrix, switch, selector, detail,
// traversal-mask, light-scope and cull-tree cores): the core decides how the group's children
// are placed and which of them a traversal visits. It declares no fields.
#pragma once

#include "XCtr/XContainer.h"

extern const CLSID CLSID_XCore;

class XCore : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XCore() = default;
    ~XCore() override = default;
};
