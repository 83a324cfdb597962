// A data bank's resource whose value is an unsigned integer (Uint32), under the name and flags of
// XResourceDetails. Made by its class's factory; the data bank's array for its kind holds it.
#pragma once

#include "Xrm/databanks/XResourceDetails.h"

extern const CLSID CLSID_XUintResourceDetails;

class XUintResourceDetails final : public XResourceDetails
{
public:
    static XContainerClass* GetStaticClass();

    uint32_t m_value = 0;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    XUintResourceDetails() = default;
};
