// A data bank's resource whose value is a reference to any container, holding one reference; string tables
// are these too, under the name and flags of XResourceDetails. Made by its class's factory; the data bank's
// array for its kind holds it.
#pragma once

#include "XBase/HuxPtr.h"
#include "Xrm/databanks/XResourceDetails.h"

extern const CLSID CLSID_XContainerResourceDetails;

class XContainerResourceDetails final : public XResourceDetails
{
public:
    static XContainerClass* GetStaticClass();

    HuxPtr<IXSerializable> m_value;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    XContainerResourceDetails() = default;
};
