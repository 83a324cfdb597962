// XBinModifier: a group that carries offsets for the render bins of the opaque and transparent
// shapes below it. The actions treat it as a plain group; the offsets are stored and archived.
#pragma once

#include <cstdint>

#include "XS/nodes/XGroup.h"

extern const CLSID CLSID_XBinModifier;

class XBinModifier : public XGroup
{
public:
    static XContainerClass* GetStaticClass();

    int8_t m_opaqueModifier = 0;
    int8_t m_transparentModifier = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBinModifier() = default;
    ~XBinModifier() override = default;
};
