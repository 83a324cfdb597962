// XExportAttributeBool: an export attribute whose value is a flag. Its factory leaves AttributeType at
// kExportAttributeNone like the base; whoever fills the attribute sets it.
#pragma once

#include <cstdint>

#include "XS/exportdata/XExportAttribute.h"

extern const CLSID CLSID_XExportAttributeBool;

class XExportAttributeBool : public XExportAttribute
{
public:
    static XContainerClass* GetStaticClass();

    bool m_boolAttribute = false;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XExportAttributeBool() = default;
    ~XExportAttributeBool() override = default;
};
