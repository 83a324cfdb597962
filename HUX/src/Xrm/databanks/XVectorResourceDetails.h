// A data bank's resource whose value is three floats (Vector3f), under the name and flags of
// XResourceDetails. Made by its class's factory; the data bank's array for its kind holds it.
#pragma once

#include "XMath/XMathTypes.h"
#include "Xrm/databanks/XResourceDetails.h"

extern const CLSID CLSID_XVectorResourceDetails;

class XVectorResourceDetails final : public XResourceDetails
{
public:
    static XContainerClass* GetStaticClass();

    XVector3f m_value = {};

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    XVectorResourceDetails() = default;
};
