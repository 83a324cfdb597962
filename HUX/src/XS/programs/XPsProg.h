// XPsProg: a program of the programmable pipeline: its source texts (one per language), the
// selection bits of a library entry and what the renderer keeps once it has found the
// program's device function. One subclass per pipeline stage; program references and library
// entries derive from it too. Held by shader prototypes and by the program library.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XCtr/XFieldRecord.h"

extern const CLSID CLSID_XPsProg;

// The stage a program reference names.
enum PsProgTypeEnum : uint32_t
{
    kPsProgType_Frag = 0,
    kPsProgType_Vert = 1,
    kPsProgType_SkinnedVert = 2,
    kPsProgType_Geo = 3,
    kPsProgType_Export = 4
};
extern const char* const g_PsProgTypeEnum_Items[];
extern const XSubTypeRecord g_SubType_PsProgTypeEnum;

class XPSShaderSource;

class XPsProg : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 6;
    // "InfoFlags" bits that kind-1 and kind-2 library lookups ask for.
    static constexpr uint32_t kInfoFlag_Kind2 = 0x2;
    static constexpr uint32_t kInfoFlag_Kind1 = 0x4;

    static XContainerClass* GetStaticClass();

    // Files source under language: replaces the source of that language in place, or appends.
    // Leaves the changed flag alone; the caller sets it. E_POINTER for a null source.
    HRESULT SetSource(uint32_t language, XPSShaderSource* source);
    // The source of the language, or null.
    XPSShaderSource* FindSource(uint32_t language) const;

    const XString& GetSrcFileName() const { return m_srcFileName; }
    // Stores the name and marks the program changed.
    void SetSrcFileName(const XString& value);

    HuxArrayRef<HuxContainerArray> m_shaderProgs;
    uint32_t m_apiHandle = 0; // the renderer's
    bool m_compiled = false;  // the renderer found the device function
    XString m_srcFileName;
    uint32_t m_infoFlags = 0;
    // The device function the renderer found for the program (the renderer's; never released).
    void* m_deviceFunction = nullptr;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsProg() = default;
    ~XPsProg() override = default;
};
