// XAttributeMap: the bindings of an animation library as they travel in object streams, one
// binding per index across four parallel arrays (node path, field, component, flags). Held by
// an XAnimClipLibraryData.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XCtr/XFieldRecord.h"

extern const CLSID CLSID_XAttributeMap;
extern const XSubTypeRecord g_SubType_XAttributeMap;

class XAttributeMap : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxStringArray> m_nodePath;
    HuxArrayRef<HuxArray> m_field;    // Uint8
    HuxArrayRef<HuxArray> m_subEntry; // Uint8
    HuxArrayRef<HuxArray> m_flags;    // Uint16

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XAttributeMap() = default;
    ~XAttributeMap() override = default;
};
