// XShader: the base of everything a shape draws its geometry with (fixed-function shaders,
// fonts, shading-language and programmable instances, environment shaders). Bits 1-2 of
// "Flags" hold the transparency kind the transparency action derives from the shader's
// attributes and textures; its container name is "Name". Shared by reference between shapes.
#pragma once

#include <cstdint>

#include "XCtr/XContainer.h"

extern const CLSID CLSID_XShader;

// The alpha kind images and shaders share.
enum XAlphaKind : uint32_t
{
    kXAlphaKind_Opaque = 0,
    kXAlphaKind_Blended = 1,
    kXAlphaKind_CutOut = 2
};

class XShader : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 3;
    static constexpr uint32_t kTransparencyShift = 1;
    static constexpr uint32_t kTransparencyMask = 3;

    static XContainerClass* GetStaticClass();

    // The "Name" field.
    const XString& GetName() override { return m_name; }
    // A slot every shader kind has; it does nothing in any of them.
    virtual void Hook();

    uint32_t GetTransparencyKind() const { return (m_flags >> kTransparencyShift) & kTransparencyMask; }
    // Replaces bits 1-2 of "Flags"; the other bits are carried unchanged.
    void SetTransparencyKind(uint32_t kind)
    {
        m_flags = (m_flags & ~(kTransparencyMask << kTransparencyShift)) |
                  ((kind & kTransparencyMask) << kTransparencyShift);
    }

    uint32_t m_flags = 0;
    XString m_name;
    bool m_isDeferredShader = false;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XShader() = default;
    ~XShader() override = default;
};
