// XMultiShader: a list of simple shaders applied together, in list order. It holds a
// reference on each; the scene actions traverse and copy the list.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/shaders/XShader.h"

extern const CLSID CLSID_XMultiShader;

class XMultiShader : public XShader
{
public:
    static constexpr uint8_t kFieldCount = XShader::kFieldCount + 1;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxContainerArray> m_shaders; // XSimpleShader

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XMultiShader() = default;
    ~XMultiShader() override = default;
};
