// XPSShaderSource: one source text of a shader program in one shading language. Programs keep
// at most one source per language in their "ShaderProgs" array; the graphical resource
// manager wraps installed texts in new sources and XPsProg::SetSource files them.
#pragma once

#include "XCtr/XContainer.h"
#include "XCtr/XFieldRecord.h"

extern const CLSID CLSID_XPSShaderSource;

// The languages a program source can be written in.
enum PsProgLanguage : uint32_t
{
    kPsProgLanguage_Cg = 0,
    kPsProgLanguage_GLSL = 1,
    kPsProgLanguage_PS4 = 2,
    kPsProgLanguage_XBOne = 3,
    kPsProgLanguage_Num = 4
};
extern const char* const g_PsProgLanguage_Items[];
extern const XSubTypeRecord g_SubType_PsProgLanguage;

class XPSShaderSource : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 2;

    static XContainerClass* GetStaticClass();
    // A new source with one reference for the caller; null when memory runs out.
    static XPSShaderSource* Create(uint32_t language, const char* text);

    XString m_program;
    uint32_t m_language = kPsProgLanguage_Cg;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPSShaderSource() = default;
    ~XPSShaderSource() override = default;
};
