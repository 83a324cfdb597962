// XPsExportProg: an export-stage program. The Metal renderer has no handling for it: it is
// held and archived as data only, by shader prototypes and the program library.
#pragma once

#include "XS/programs/XPsProg.h"

extern const CLSID CLSID_XPsExportProg;

class XPsExportProg : public XPsProg
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsExportProg() = default;
    ~XPsExportProg() override = default;
};
