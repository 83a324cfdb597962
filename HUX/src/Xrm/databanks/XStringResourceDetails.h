// A data bank's resource whose value is a string; assigning shares the XString, under the name and flags of
// XResourceDetails. Made by its class's factory; the data bank's array for its kind holds it.
#pragma once

#include "Xrm/databanks/XResourceDetails.h"

extern const CLSID CLSID_XStringResourceDetails;

class XStringResourceDetails final : public XResourceDetails
{
public:
    static XContainerClass* GetStaticClass();

    XString m_value;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    XStringResourceDetails() = default;
};
