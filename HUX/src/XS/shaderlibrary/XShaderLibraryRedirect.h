// XShaderLibraryRedirect: a second name ("Name") for a shading-language instance of the
// library, held by reference, so the instance is not stored twice. Its container name is empty.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XS/shaderlibrary/XShaderLibraryNode.h"

extern const CLSID CLSID_XShaderLibraryRedirect;

class XShaderLibraryRedirect : public XShaderLibraryNode
{
public:
    static XContainerClass* GetStaticClass();

    XString m_name;
    HuxPtr<IXSerializable> m_redirectToSlShader;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XShaderLibraryRedirect() = default;
    ~XShaderLibraryRedirect() override = default;
};
