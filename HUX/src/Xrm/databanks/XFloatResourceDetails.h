// A data bank's resource whose value is a 32-bit float, under the name and flags of
// XResourceDetails. Made by its class's factory; the data bank's array for its kind holds it.
#pragma once

#include "Xrm/databanks/XResourceDetails.h"

extern const CLSID CLSID_XFloatResourceDetails;

class XFloatResourceDetails final : public XResourceDetails
{
public:
    static XContainerClass* GetStaticClass();

    float m_value = 0.0f;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    XFloatResourceDetails() = default;
};
