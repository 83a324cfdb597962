// XPsPreCompiledGeoProg: a geometry-stage program carried as compiled code. Held and archived
// as data only.
#pragma once

#include "XS/programs/XPsPreCompiledProg.h"

extern const CLSID CLSID_XPsPreCompiledGeoProg;

class XPsPreCompiledGeoProg : public XPsPreCompiledProg
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsPreCompiledGeoProg() = default;
    ~XPsPreCompiledGeoProg() override = default;
};
