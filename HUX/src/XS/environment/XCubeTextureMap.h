// XCubeTextureMap: a cube texture made of six images, one per face (held by reference), sampled
// with the inherited stage fields and combined by Blend. Its faces are images, not texture maps.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XS/textures/XOglTextureMap.h"
#include "XS/textures/XTextureStage.h"

extern const CLSID CLSID_XCubeTextureMap;

class XCubeTextureMap : public XTextureStage
{
public:
    static XContainerClass* GetStaticClass();

    uint32_t m_blend = kOglBlendModulate;
    HuxPtr<IXSerializable> m_right;
    HuxPtr<IXSerializable> m_left;
    HuxPtr<IXSerializable> m_top;
    HuxPtr<IXSerializable> m_bottom;
    HuxPtr<IXSerializable> m_front;
    HuxPtr<IXSerializable> m_back;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XCubeTextureMap() = default;
    ~XCubeTextureMap() override = default;
};
