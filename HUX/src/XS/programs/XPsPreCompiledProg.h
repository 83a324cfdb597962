// XPsPreCompiledProg: a program carried as compiled shader code (a byte array) rather than as
// source texts. Its stage kinds derive from it; the Metal renderer has no handling for any of
// them, so they are held and archived as data only.
#pragma once

#include "XS/programs/XPsProg.h"

extern const CLSID CLSID_XPsPreCompiledProg;

class XPsPreCompiledProg : public XPsProg
{
public:
    static constexpr uint8_t kFieldCount = XPsProg::kFieldCount + 1;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_data; // Uint8

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsPreCompiledProg() = default;
    ~XPsPreCompiledProg() override = default;
};
