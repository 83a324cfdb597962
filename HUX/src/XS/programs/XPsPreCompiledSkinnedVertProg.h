// XPsPreCompiledSkinnedVertProg: a skinned vertex program carried as compiled code (it has no
// bone count). Held and archived as data only.
#pragma once

#include "XS/programs/XPsPreCompiledProg.h"

extern const CLSID CLSID_XPsPreCompiledSkinnedVertProg;

class XPsPreCompiledSkinnedVertProg : public XPsPreCompiledProg
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsPreCompiledSkinnedVertProg() = default;
    ~XPsPreCompiledSkinnedVertProg() override = default;
};
