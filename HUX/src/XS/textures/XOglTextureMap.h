// XOglTextureMap: a texture map that says how its texel combines with the colour coming into the
// stage; "BlendColor" is the constant colour of kOglBlendBlend.
#pragma once

#include <cstdint>

#include "XCtr/XFieldRecord.h"
#include "XMath/XColor.h"
#include "XS/textures/XTextureMap.h"

extern const CLSID CLSID_XOglTextureMap;

enum OglBlend : uint32_t
{
    kOglBlendReplace = 0,
    kOglBlendModulate = 1,
    kOglBlendDecal = 2,
    kOglBlendBlend = 3,
    kOglBlendAdd = 4
};
extern const XSubTypeRecord g_SubType_OglBlend;

class XOglTextureMap : public XTextureMap
{
public:
    static constexpr uint8_t kFieldCount = XTextureMap::kFieldCount + 2;
    static constexpr XColor4f kDefaultBlendColor = {0.0f, 0.0f, 0.0f, 1.0f};

    static XContainerClass* GetStaticClass();

    uint32_t m_blend = kOglBlendModulate;
    XColor4f m_blendColor = kDefaultBlendColor;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XOglTextureMap() = default;
    ~XOglTextureMap() override = default;
};
