// XMultiTexShader: a fixed-function shader of two texture layers and the render-state
// attributes it sets. It holds a reference on each.
#pragma once

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XS/shaders/XShader.h"

extern const CLSID CLSID_XMultiTexShader;

class XMultiTexShader : public XShader
{
public:
    static constexpr uint8_t kFieldCount = XShader::kFieldCount + 3;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxContainerArray> m_attributes; // XAttribute
    HuxPtr<IXSerializable> m_layer1;             // an XTextureStage
    HuxPtr<IXSerializable> m_layer2;             // an XTextureStage

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XMultiTexShader() = default;
    ~XMultiTexShader() override = default;
};
