// XPsPreCompiledVertProg: a vertex program carried as compiled code. Held and archived as
// data only; the renderer draws with the functions of the compiled library instead.
#pragma once

#include "XS/programs/XPsPreCompiledProg.h"

extern const CLSID CLSID_XPsPreCompiledVertProg;

class XPsPreCompiledVertProg : public XPsPreCompiledProg
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsPreCompiledVertProg() = default;
    ~XPsPreCompiledVertProg() override = default;
};
