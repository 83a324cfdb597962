// XTextureStage: how one texture is sampled: addressing in both directions, magnification,
// minification and mip filtering, the largest anisotropy, which texture-coordinate set of the
// geometry it reads and an optional coordinate generator or texture matrix ("TextureGen"). Shaders
// hold stages; the renderer builds its sampler from these fields at first use ("ApiHandle").
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XCtr/XContainer.h"
#include "XCtr/XFieldRecord.h"

extern const CLSID CLSID_XTextureStage;

// Addressing outside 0..1.
enum AddressMode : uint32_t
{
    kAddressModeInvalid = 0,
    kAddressModeRepeat = 1,
    kAddressModeMirror = 2,
    kAddressModeClamp = 3,
    kAddressModeBorder = 4
};
extern const XSubTypeRecord g_SubType_AddressMode;

// None and Never both mean no filtering between mip levels.
enum FilterMode : uint32_t
{
    kFilterModeNone = 0,
    kFilterModeNearest = 1,
    kFilterModeLinear = 2,
    kFilterModeAnisotropic = 3,
    kFilterModeNever = 4,
    kFilterMode_Count = 5
};
extern const XSubTypeRecord g_SubType_FilterMode;

class XTextureStage : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 13;

    static XContainerClass* GetStaticClass();

    uint32_t m_apiHandle = 0;
    float m_maxAnisotropy = 1.0f;
    uint8_t m_texCoordIndex = 0;
    uint32_t m_addressModeS = kAddressModeRepeat;
    uint32_t m_addressModeT = kAddressModeRepeat;
    uint32_t m_magFilter = kFilterModeLinear;
    uint32_t m_minFilter = kFilterModeLinear;
    uint32_t m_mipFilter = kFilterModeNone;
    HuxPtr<IXSerializable> m_textureGen;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTextureStage() = default;
    ~XTextureStage() override = default;
};
