// XPsPreCompiledExportProg: an export-stage program carried as compiled code. Held and
// archived as data only.
#pragma once

#include "XS/programs/XPsPreCompiledProg.h"

extern const CLSID CLSID_XPsPreCompiledExportProg;

class XPsPreCompiledExportProg : public XPsPreCompiledProg
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsPreCompiledExportProg() = default;
    ~XPsPreCompiledExportProg() override = default;
};
