// XPsShaderPrototype: the programs (usually program references) that together form one
// pipeline of the programmable renderer. Shader instances share prototypes by reference; the
// renderer resolves the references once, keeps the device vertex and fragment functions here
// and clears the changed flag.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XCtr/XFieldRecord.h"

extern const CLSID CLSID_XPsShaderPrototype;

// The combination of program kinds a prototype holds.
enum PsShaderPrototypeTypeEnum : uint32_t
{
    kPsShaderPrototypeType_UnKnown = 0,
    kPsShaderPrototypeType_Vert_Frag = 1,
    kPsShaderPrototypeType_SkinnedVert_Frag = 2,
    kPsShaderPrototypeType_Export_Geo_Frag = 3
};
extern const char* const g_PsShaderPrototypeTypeEnum_Items[];
extern const XSubTypeRecord g_SubType_PsShaderPrototypeTypeEnum;

class XPsProg;

class XPsShaderPrototype : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 5;
    static constexpr uint8_t kNoConstantBufferCount = 255;

    static XContainerClass* GetStaticClass();

    uint32_t GetProgramCount() const { return m_programs.GetCount(); }
    // The program at index, or null (also for an element of another class).
    XPsProg* GetProgram(uint32_t index) const;

    HuxArrayRef<HuxContainerArray> m_programs;
    uint32_t m_type = kPsShaderPrototypeType_UnKnown;
    uint8_t m_constantBufferCount = kNoConstantBufferCount; // runtime
    bool m_allowConstantBuffers = true;
    uint32_t m_apiHandle = 0; // runtime

    // The renderer's: the device functions found for the programs, and data of its own.
    void* m_vertexFunction = nullptr;
    void* m_fragmentFunction = nullptr;
    void* m_rendererData = nullptr;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsShaderPrototype() = default;
    ~XPsShaderPrototype() override = default;
};
