// XMultiTextureStage: several texture stages used together; the renderer applies them in array
// order.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"

extern const CLSID CLSID_XMultiTextureStage;

class XMultiTextureStage : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxContainerArray> m_textureStages;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XMultiTextureStage() = default;
    ~XMultiTextureStage() override = default;
};
