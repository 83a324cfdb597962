// XSlVertProg: a shading-language vertex program. It adds no fields to the program: its class
// tells the stage the source is compiled for.
#pragma once

#include "XS/shaders/XSlProg.h"

extern const CLSID CLSID_XSlVertProg;

class XSlVertProg : public XSlProg
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSlVertProg() = default;
    ~XSlVertProg() override = default;
};
