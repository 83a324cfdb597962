// XSlSkinnedVertProg: a shading-language vertex program that skins its vertices; it takes
// "BoneCount" bone matrices. Shading-language shaders link it like any program.
#pragma once

#include "XS/shaders/XSlProg.h"

extern const CLSID CLSID_XSlSkinnedVertProg;

class XSlSkinnedVertProg : public XSlProg
{
public:
    static constexpr uint8_t kFieldCount = XSlProg::kFieldCount + 1;

    static XContainerClass* GetStaticClass();

    uint16_t m_boneCount = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSlSkinnedVertProg() = default;
    ~XSlSkinnedVertProg() override = default;
};
