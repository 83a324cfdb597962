// XCloudShader: a cloud layer over a base texture, each scrolled by its own offset, with a scale
// factor and its render-state attributes. Declared data; no draw action uses it.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XS/shaders/XShader.h"

extern const CLSID CLSID_XCloudShader;

class XCloudShader : public XShader
{
public:
    static XContainerClass* GetStaticClass();

    HuxPtr<IXSerializable> m_cloudTexture;
    HuxPtr<IXSerializable> m_baseTexture;
    HuxArrayRef<HuxContainerArray> m_attributes;
    float m_baseOffsetU = 0;
    float m_baseOffsetV = 0;
    float m_cloudOffsetU = 0;
    float m_cloudOffsetV = 0;
    float m_scaleFactor = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XCloudShader() = default;
    ~XCloudShader() override = default;
};
