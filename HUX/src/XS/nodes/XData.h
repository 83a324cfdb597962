// XData: the base of the named values a named attribute carries (a float, a vector, a matrix
// or three matrix handles). Its container name is its "Name" field, for it and its kinds.
#pragma once

#include "XCtr/XContainer.h"

extern const CLSID CLSID_XData;

class XData : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 1;

    static XContainerClass* GetStaticClass();

    // The "Name" field.
    const XString& GetName() override { return m_name; }

    XString m_name;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XData() = default;
    ~XData() override = default;
};
