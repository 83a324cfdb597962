// XSlGeomProg: a shading-language geometry program. It adds no fields to the program: its
// class tells the stage the source is compiled for.
#pragma once

#include "XS/shaders/XSlProg.h"

extern const CLSID CLSID_XSlGeomProg;

class XSlGeomProg : public XSlProg
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSlGeomProg() = default;
    ~XSlGeomProg() override = default;
};
