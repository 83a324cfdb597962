// XPsSkinnedVertProg: a vertex program for skinned geometry, built for a number of bone
// matrices. Library entries named with ".Skinned." and a two-digit bone count hold one; the
// library derives entries for other counts from them on demand.
#pragma once

#include "XS/programs/XPsProg.h"

extern const CLSID CLSID_XPsSkinnedVertProg;

class XPsSkinnedVertProg : public XPsProg
{
public:
    static constexpr uint8_t kFieldCount = XPsProg::kFieldCount + 1;

    static XContainerClass* GetStaticClass();

    uint16_t m_boneCount = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsSkinnedVertProg() = default;
    ~XPsSkinnedVertProg() override = default;
};
