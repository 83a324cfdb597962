// XSlCgProg: a program pair of the Cg shading language: the profile numbers and program
// handles that language's API gives its vertex and fragment programs. The fields are stored
// and returned unchanged; nothing in this engine compiles Cg.
#pragma once

#include "XS/shaders/XSlProg.h"

extern const CLSID CLSID_XSlCgProg;

class XSlCgProg : public XSlProg
{
public:
    static constexpr uint8_t kFieldCount = XSlProg::kFieldCount + 4;

    static XContainerClass* GetStaticClass();

    uint32_t m_cgVertexProfile = 0;
    uint32_t m_cgFragmentProfile = 0;
    uint32_t m_cgVertexProgram = 0;
    uint32_t m_cgFragmentProgram = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSlCgProg() = default;
    ~XSlCgProg() override = default;
};
