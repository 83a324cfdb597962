// XSlProg: one shading-language program: its source text, and the renderer's handle of the
// compiled program with whether compiling succeeded (both exist only at run time). Setting
// the source raises the changed flag so the renderer compiles it again. Shading-language
// shaders hold references on the programs linked into them.
#pragma once

#include "XCtr/XContainer.h"

extern const CLSID CLSID_XSlProg;

class XSlProg : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 6;

    static XContainerClass* GetStaticClass();

    const XString& GetShaderProg() const { return m_shaderProg; }
    // Stores the source and raises the changed flag.
    void SetShaderProg(const XString& source);

    uint32_t m_apiHandle = 0;
    bool m_compiled = false;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSlProg() = default;
    ~XSlProg() override = default;

private:
    // Only the setter and the field record (archive reads store into the member without it,
    // leaving the flag as the factory set it) reach the source.
    friend struct XSlProgFields;
    XString m_shaderProg;
};
