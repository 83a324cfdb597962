// XVisibilityDataItem: one entry of a level's visibility data: a box, the range of shapes it
// covers and the indices of the entries to its left and right. Held by XVisibilityData.
#pragma once

#include <cstdint>

#include "XCtr/XContainer.h"
#include "XMath/XCoord.h"

extern const CLSID CLSID_XVisibilityDataItem;

class XVisibilityDataItem : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    XCoord3f m_min = {};
    XCoord3f m_max = {};
    uint16_t m_shapeCount = 0;
    uint16_t m_shapeIndex = 0;
    uint16_t m_left = 0;
    uint16_t m_right = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XVisibilityDataItem() = default;
    ~XVisibilityDataItem() override = default;
};
