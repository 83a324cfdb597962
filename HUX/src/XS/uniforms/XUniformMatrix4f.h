// XUniformMatrix4f: a uniform holding a 4x4 matrix (64 bytes in the uniform buffer), the
// identity from creation. The game finds it by name and sets it whole; the setter marks it
// changed. The shadow-matrix uniform derives from it.
#pragma once

#include "XMath/XMatrixTypes.h"
#include "XS/core/XSIdentityMatrix.h"
#include "XS/uniforms/XUniform.h"

extern const CLSID CLSID_XUniformMatrix4f;

class XUniformMatrix4f : public XUniform
{
public:
    static constexpr uint8_t kFieldCount = XUniform::kFieldCount + 1;

    static XContainerClass* GetStaticClass();

    const XMatrix4f& GetValue() const { return m_value; }
    // Stores a copy of the value and marks the uniform changed.
    void SetValue(const XMatrix4f& value);

    XMatrix4f m_value = kXSIdentityMatrix4f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XUniformMatrix4f() = default;
    ~XUniformMatrix4f() override = default;
};
