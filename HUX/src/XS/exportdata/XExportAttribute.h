// XExportAttribute: a typed name/value pair an exporter attaches by name to an object of the
// archive (HuxObjectName). The value lives in one of the four kinds below it; AttributeType
// says which, and is set by whoever fills the attribute.
#pragma once

#include <cstdint>

#include "XCtr/XContainer.h"
#include "XCtr/XFieldRecord.h"

extern const CLSID CLSID_XExportAttribute;

enum ExportAttributeType : uint32_t
{
    kExportAttributeNone = 0,
    kExportAttributeString = 1,
    kExportAttributeInt = 2,
    kExportAttributeFloat = 3,
    kExportAttribureBool = 4
};
extern const char* const g_ExportAttributeType_Items[];
extern const XSubTypeRecord g_SubType_ExportAttributeType;

class XExportAttribute : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    XString m_attributeName;
    XString m_huxObjectName;
    uint32_t m_attributeType = kExportAttributeNone;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XExportAttribute() = default;
    ~XExportAttribute() override = default;
};
