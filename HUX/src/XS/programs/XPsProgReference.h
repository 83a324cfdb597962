// XPsProgReference: a program named rather than held. The renderer resolves the name through
// the graphical resource manager's program library on first use and keeps the result in the
// runtime "Prog"; the name also gives the device function of the compiled shader library
// (name + "_vs" for vertex programs, name + "_fs" for fragment programs).
#pragma once

#include "XBase/HuxPtr.h"
#include "XS/programs/XPsProg.h"

extern const CLSID CLSID_XPsProgReference;

class XPsProgReference : public XPsProg
{
public:
    static constexpr uint8_t kFieldCount = XPsProg::kFieldCount + 3;

    static XContainerClass* GetStaticClass();

    // The resolved program, or null while unresolved.
    XPsProg* GetProg() const;
    // Stores the resolved program (reference added, the old one released).
    void SetProg(XPsProg* program);
    // The device function to look up for the resolved program: Name + "_vs" for a vertex or
    // skinned vertex program, Name + "_fs" for a fragment program. False (out untouched) while
    // unresolved or for a program of another kind.
    bool GetDeviceFunctionName(XString* out) const;

    XString m_name;
    HuxPtr<IXSerializable> m_prog; // runtime: never archived
    uint32_t m_type = kPsProgType_Vert;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsProgReference() = default;
    // Prog and Name go before the program part.
    ~XPsProgReference() override;
};
