// XPsShaderLibraryRedirect: a second name ("Name") for a programmable instance of the library,
// held by reference, so the instance is not stored twice. Its container name is empty.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XS/shaderlibrary/XShaderLibraryNode.h"

extern const CLSID CLSID_XPsShaderLibraryRedirect;

class XPsShaderLibraryRedirect : public XShaderLibraryNode
{
public:
    static XContainerClass* GetStaticClass();

    XString m_name;
    HuxPtr<IXSerializable> m_redirectToPsShader;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsShaderLibraryRedirect() = default;
    ~XPsShaderLibraryRedirect() override = default;
};
