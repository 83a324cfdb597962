// A data bank's resource whose value is four colour bytes (Color4ub), under the name and flags of
// XResourceDetails. Made by its class's factory; the data bank's array for its kind holds it.
#pragma once

#include "XMath/XMathTypes.h"
#include "Xrm/databanks/XResourceDetails.h"

extern const CLSID CLSID_XColorResourceDetails;

class XColorResourceDetails final : public XResourceDetails
{
public:
    static XContainerClass* GetStaticClass();

    XColor4ub m_value = {};

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    XColorResourceDetails() = default;
};
