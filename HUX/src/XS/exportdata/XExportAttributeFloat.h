// XExportAttributeFloat: an export attribute whose value is a number. Its factory leaves AttributeType at
// kExportAttributeNone like the base; whoever fills the attribute sets it.
#pragma once

#include <cstdint>

#include "XS/exportdata/XExportAttribute.h"

extern const CLSID CLSID_XExportAttributeFloat;

class XExportAttributeFloat : public XExportAttribute
{
public:
    static XContainerClass* GetStaticClass();

    float m_floatAttribute = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XExportAttributeFloat() = default;
    ~XExportAttributeFloat() override = default;
};
