// XPsVertProg: a vertex program. A program reference that resolves to one is drawn with the
// device function named after the reference followed by "_vs" in the compiled shader
// library. It declares no fields; shader prototypes and the program library hold it.
#pragma once

#include "XS/programs/XPsProg.h"

extern const CLSID CLSID_XPsVertProg;

class XPsVertProg : public XPsProg
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsVertProg() = default;
    ~XPsVertProg() override = default;
};
