// XUniformVector4f: a uniform holding a 4-component vector (16 bytes in the uniform buffer).
// The game finds it by name on a shader instance and sets it; the setter marks it changed.
#pragma once

#include "XMath/XVector.h"
#include "XS/uniforms/XUniform.h"

extern const CLSID CLSID_XUniformVector4f;

class XUniformVector4f : public XUniform
{
public:
    static constexpr uint8_t kFieldCount = XUniform::kFieldCount + 1;

    static XContainerClass* GetStaticClass();

    const XVector4f& GetValue() const { return m_value; }
    // Stores a copy of the value and marks the uniform changed.
    void SetValue(const XVector4f& value);

    XVector4f m_value = {0.0f, 0.0f, 0.0f, 0.0f};

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XUniformVector4f() = default;
    ~XUniformVector4f() override = default;
};
