// XNamedAttribute: a named value (one of the XData kinds) that shaders look up by name, with
// the handle the renderer assigns at run time (0xFFFFFFFF while none is) and a flag telling
// that the value changed. It holds a reference on its data; its container name is "Name".
#pragma once

#include "XBase/HuxPtr.h"
#include "XCtr/XContainer.h"

extern const CLSID CLSID_XNamedAttribute;

class XNamedAttribute : public XContainer
{
public:
    static constexpr uint32_t kNoApiHandle = 0xFFFFFFFFu;

    static XContainerClass* GetStaticClass();

    // The "Name" field.
    const XString& GetName() override { return m_name; }

    uint32_t m_apiHandle = kNoApiHandle;
    XString m_name;
    HuxPtr<IXSerializable> m_data;
    bool m_dataModified = false;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XNamedAttribute() = default;
    ~XNamedAttribute() override = default;
};
