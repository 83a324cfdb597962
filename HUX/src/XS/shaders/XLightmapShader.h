// XLightmapShader: a fixed-function shader that lights a diffuse texture with a light map:
// two texture stages and the render-state attributes it sets. It holds a reference on each.
#pragma once

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XS/shaders/XShader.h"

extern const CLSID CLSID_XLightmapShader;

class XLightmapShader : public XShader
{
public:
    static constexpr uint8_t kFieldCount = XShader::kFieldCount + 3;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxContainerArray> m_attributes; // XAttribute
    HuxPtr<IXSerializable> m_diffuse;            // an XTextureStage
    HuxPtr<IXSerializable> m_lightmap;           // an XTextureStage

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XLightmapShader() = default;
    ~XLightmapShader() override = default;
};
