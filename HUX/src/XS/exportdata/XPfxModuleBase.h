// XPfxModuleBase: the archived base of a particle-effect module, one that can be switched off.
// No class of the engine derives from it; particle code of other layers does.
#pragma once

#include <cstdint>

#include "XCtr/XContainer.h"

extern const CLSID CLSID_XPfxModuleBase;

class XPfxModuleBase : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    bool m_enabled = true;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPfxModuleBase() = default;
    ~XPfxModuleBase() override = default;
};
