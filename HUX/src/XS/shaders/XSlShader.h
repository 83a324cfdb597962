// XSlShader: the shading-language programs linked into one shader, in link order. It holds a
// reference on each program; shading-language shader instances reference the shader they use.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"

extern const CLSID CLSID_XSlShader;

class XSlShader : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 3;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxContainerArray> m_slPrograms; // XSlProg

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSlShader() = default;
    ~XSlShader() override = default;
};
