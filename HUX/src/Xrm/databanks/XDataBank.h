// The serialised description of one section of named data resources: one array per kind of
// resource details. The data resource manager reads banks from binary object archives and
// creates its resources from them. A string-table resource and a container resource are both
// XContainerResourceDetails objects; only the array they stand in tells them apart.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XCtr/XContainerClass.h"

extern const CLSID CLSID_XDataBank;

class XDataBank final : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    uint8_t m_section = 0;
    HuxArrayRef<HuxContainerArray> m_intResources;
    HuxArrayRef<HuxContainerArray> m_uintResources;
    HuxArrayRef<HuxContainerArray> m_stringResources;
    HuxArrayRef<HuxContainerArray> m_floatResources;
    HuxArrayRef<HuxContainerArray> m_vectorResources;
    HuxArrayRef<HuxContainerArray> m_containerResources;
    HuxArrayRef<HuxContainerArray> m_stringTableResources;
    HuxArrayRef<HuxContainerArray> m_colorResources;

private:
    template <class T> friend IXUnknown* ::XContainerFactory();
    XDataBank() = default;
};
