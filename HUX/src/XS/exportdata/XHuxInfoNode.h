// XHuxInfoNode: gathers the export attributes of an archive; it holds each by reference.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"

extern const CLSID CLSID_XHuxInfoNode;

class XHuxInfoNode : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxContainerArray> m_attributes;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XHuxInfoNode() = default;
    ~XHuxInfoNode() override = default;
};
