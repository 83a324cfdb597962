// XTexturePlacement2D: a texture matrix derived from an offset, a repeat and a rotation about the
// texture's centre. The setters raise the changed flag; the draw action calls UpdateMatrix when it
// meets the placement, which rebuilds "Matrix" and clears the flag.
#pragma once

#include "XMath/XVector.h"
#include "XS/textures/XTextureMatrix.h"

extern const CLSID CLSID_XTexturePlacement2D;

class XTexturePlacement2D : public XTextureMatrix
{
public:
    static constexpr XVector2f kNoOffset = {0.0f, 0.0f};
    static constexpr XVector2f kNoRepeat = {1.0f, 1.0f};

    static XContainerClass* GetStaticClass();

    // Each setter stores the value and raises the changed flag.
    const XVector2f& GetOffset() const { return m_offset; }
    void SetOffset(const XVector2f& value);
    const XVector2f& GetRepeatUV() const { return m_repeatUV; }
    void SetRepeatUV(const XVector2f& value);
    float GetRotateUV() const { return m_rotateUV; }
    void SetRotateUV(float value);

    // Recomputes "Matrix" while the changed flag is raised, then clears it: 0 when it computed,
    // 1 (S_FALSE) when the flag was clear and nothing changed.
    HRESULT UpdateMatrix();

    XVector2f m_offset = kNoOffset;
    XVector2f m_repeatUV = kNoRepeat;
    float m_rotateUV = 0.0f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTexturePlacement2D() = default;
    ~XTexturePlacement2D() override = default;
};
