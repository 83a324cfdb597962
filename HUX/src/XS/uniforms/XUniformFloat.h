// XUniformFloat: a uniform holding one float (4 bytes in the uniform buffer). The game finds
// it by name on a shader instance and sets it; the setter marks it changed.
#pragma once

#include "XS/uniforms/XUniform.h"

extern const CLSID CLSID_XUniformFloat;

class XUniformFloat : public XUniform
{
public:
    static constexpr uint8_t kFieldCount = XUniform::kFieldCount + 1;

    static XContainerClass* GetStaticClass();

    float GetValue() const { return m_value; }
    // Stores a copy of the value and marks the uniform changed.
    void SetValue(float value);

    float m_value = 0.0f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XUniformFloat() = default;
    ~XUniformFloat() override = default;
};
