// XSlTextureMap: a texture map a shading-language program samples under "SlName"; the renderer
// keeps its binding of that name in "SlApiHandle". "DataModified" says the pixels changed after
// loading. Shadow, proxy and cube maps derive from it.
#pragma once

#include "XS/textures/XOglTextureMap.h"

extern const CLSID CLSID_XSlTextureMap;

class XSlTextureMap : public XOglTextureMap
{
public:
    static constexpr uint8_t kFieldCount = XOglTextureMap::kFieldCount + 3;

    static XContainerClass* GetStaticClass();

    XString m_slName;
    uint32_t m_slApiHandle = 0;
    bool m_dataModified = false;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSlTextureMap() = default;
    ~XSlTextureMap() override = default;
};
