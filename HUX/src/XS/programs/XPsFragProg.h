// XPsFragProg: a fragment program. A program reference that resolves to one is drawn with the
// device function named after the reference followed by "_fs" in the compiled shader
// library. It declares no fields; shader prototypes and the program library hold it.
#pragma once

#include "XS/programs/XPsProg.h"

extern const CLSID CLSID_XPsFragProg;

class XPsFragProg : public XPsProg
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsFragProg() = default;
    ~XPsFragProg() override = default;
};
