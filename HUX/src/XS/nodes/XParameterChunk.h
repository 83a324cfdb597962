// XParameterChunk: the base of the parameter blocks a shape carries in "Parameters" for the
// renderer. It declares no fields; its kinds add theirs.
#pragma once

#include "XCtr/XContainer.h"

extern const CLSID CLSID_XParameterChunk;

class XParameterChunk : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XParameterChunk() = default;
    ~XParameterChunk() override = default;
};
