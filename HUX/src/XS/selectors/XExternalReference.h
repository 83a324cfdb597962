// XExternalReference: a link by name to an object kept elsewhere (a resource): ResourceName
// names it and ResolvedTarget holds it once something has looked it up. Archives keep only the
// name; the actions visit the target when there is one.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XCtr/XContainer.h"

extern const CLSID CLSID_XExternalReference;

class XExternalReference : public XContainer
{
public:
    static XContainerClass* GetStaticClass();
    // Archives keep only the name: the target is written as a null reference and is still held
    // afterwards, with the same reference counts.
    HRESULT Write(IXObjectOutputStream* stream) override;

    XString m_resourceName;
    HuxPtr<IXSerializable> m_resolvedTarget;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XExternalReference() = default;
    ~XExternalReference() override = default;
};
