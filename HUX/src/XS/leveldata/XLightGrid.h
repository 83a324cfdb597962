// XLightGrid: a level's baked light: a grid of XSize by YSize by ZSize colours over the box from
// Min to Max. Written by the level exporter.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XMath/XColor.h"
#include "XMath/XCoord.h"

extern const CLSID CLSID_XLightGrid;

class XLightGrid : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    XCoord3f m_min = {};
    XCoord3f m_max = {};
    uint32_t m_xSize = 0;
    uint32_t m_ySize = 0;
    uint32_t m_zSize = 0;
    HuxArrayRef<HuxArray> m_data;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XLightGrid() = default;
    ~XLightGrid() override = default;
};
