// XUniformVector2f: a uniform holding a 2-component vector (8 bytes in the uniform buffer).
// The game finds it by name on a shader instance and sets it; the setter marks it changed.
// Texture-size uniforms derive from it.
#pragma once

#include "XMath/XVector.h"
#include "XS/uniforms/XUniform.h"

extern const CLSID CLSID_XUniformVector2f;

class XUniformVector2f : public XUniform
{
public:
    static constexpr uint8_t kFieldCount = XUniform::kFieldCount + 1;

    static XContainerClass* GetStaticClass();

    const XVector2f& GetValue() const { return m_value; }
    // Stores a copy of the value and marks the uniform changed.
    void SetValue(const XVector2f& value);

    XVector2f m_value = {0.0f, 0.0f};

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XUniformVector2f() = default;
    ~XUniformVector2f() override = default;
};
