// XExportAttributeString: an export attribute whose value is a text. Its factory leaves AttributeType at
// kExportAttributeNone like the base; whoever fills the attribute sets it.
#pragma once

#include <cstdint>

#include "XS/exportdata/XExportAttribute.h"

extern const CLSID CLSID_XExportAttributeString;

class XExportAttributeString : public XExportAttribute
{
public:
    static XContainerClass* GetStaticClass();

    XString m_stringAttribute;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XExportAttributeString() = default;
    ~XExportAttributeString() override = default;
};
