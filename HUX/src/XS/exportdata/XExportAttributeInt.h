// XExportAttributeInt: an export attribute whose value is an integer. Its factory leaves AttributeType at
// kExportAttributeNone like the base; whoever fills the attribute sets it.
#pragma once

#include <cstdint>

#include "XS/exportdata/XExportAttribute.h"

extern const CLSID CLSID_XExportAttributeInt;

class XExportAttributeInt : public XExportAttribute
{
public:
    static XContainerClass* GetStaticClass();

    int32_t m_intAttribute = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XExportAttributeInt() = default;
    ~XExportAttributeInt() override = default;
};
