// XSlFragProg: a shading-language fragment program. It adds no fields to the program: its
// class tells the stage the source is compiled for.
#pragma once

#include "XS/shaders/XSlProg.h"

extern const CLSID CLSID_XSlFragProg;

class XSlFragProg : public XSlProg
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSlFragProg() = default;
    ~XSlFragProg() override = default;
};
