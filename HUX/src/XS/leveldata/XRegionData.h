// XRegionData: one region of a level as the outline of its vertices.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XMath/XCoord.h"

extern const CLSID CLSID_XRegionData;

class XRegionData : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_vertices;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XRegionData() = default;
    ~XRegionData() override = default;
};
