// XVisibilityData: a level's visibility entries and the shapes their ranges index, each held
// by reference.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"

extern const CLSID CLSID_XVisibilityData;

class XVisibilityData : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxContainerArray> m_data;
    HuxArrayRef<HuxContainerArray> m_shapes;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XVisibilityData() = default;
    ~XVisibilityData() override = default;
};
