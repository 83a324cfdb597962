// XUnfilteredDisplayList: a stream of display-list words stored and archived for its readers;
// no action of the engine has an entry of its own for it.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"

extern const CLSID CLSID_XUnfilteredDisplayList;

class XUnfilteredDisplayList : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_displayListStream;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XUnfilteredDisplayList() = default;
    ~XUnfilteredDisplayList() override = default;
};
