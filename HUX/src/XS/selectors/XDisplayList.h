// XDisplayList: a list of node addresses built at run time and visited in order. The addresses
// are raw pointers that archives never keep: a list read back has its count but null elements,
// which the walk passes over (XSDisplayListWalk).
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"

extern const CLSID CLSID_XDisplayList;

class XDisplayList : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_children;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XDisplayList() = default;
    ~XDisplayList() override = default;
};
