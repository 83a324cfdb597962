// XBinSelector: a group that names the render bins for the opaque and transparent shapes below
// it. The actions treat it as a plain group; the bins are stored and archived.
#pragma once

#include <cstdint>

#include "XS/nodes/XGroup.h"

extern const CLSID CLSID_XBinSelector;

class XBinSelector : public XGroup
{
public:
    static XContainerClass* GetStaticClass();

    uint8_t m_opaqueBin = 1;
    uint8_t m_transparentBin = 2;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBinSelector() = default;
    ~XBinSelector() override = default;
};
