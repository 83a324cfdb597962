// XShaderProgLibraryReference: one entry of the program library, mapping a name to the
// program itself. Unlike a program reference it archives its "Prog": the library holds the
// programs. Entries live in an XShaderProgLibraryFolder, which searches them in array order.
#pragma once

#include "XBase/HuxPtr.h"
#include "XS/programs/XPsProg.h"

extern const CLSID CLSID_XShaderProgLibraryReference;

class XShaderProgLibraryReference : public XPsProg
{
public:
    static constexpr uint8_t kFieldCount = XPsProg::kFieldCount + 2;

    static XContainerClass* GetStaticClass();

    // The entry's program, or null.
    XPsProg* GetProg() const;
    // Stores the program (reference added, the old one released).
    void SetProg(XPsProg* program);

    XString m_name;
    HuxPtr<IXSerializable> m_prog;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XShaderProgLibraryReference() = default;
    // Prog and Name go before the program part.
    ~XShaderProgLibraryReference() override;
};
