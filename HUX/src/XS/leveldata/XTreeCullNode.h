// XTreeCullNode: a group core that carries the level's culling tree as parallel arrays (node
// boxes, shape ranges, skip links, split planes and axes) and its potentially-visible-set bits.
// The level exporter writes it; the game's level code reads it.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XMath/XCoord.h"
#include "XS/nodes/XCore.h"

extern const CLSID CLSID_XTreeCullNode;

class XTreeCullNode : public XCore
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_min;
    HuxArrayRef<HuxArray> m_max;
    HuxArrayRef<HuxArray> m_shapeIndex;
    HuxArrayRef<HuxArray> m_shapeCount;
    HuxArrayRef<HuxArray> m_nextOutside;
    HuxArrayRef<HuxArray> m_splits;
    HuxArrayRef<HuxArray> m_axes;
    HuxArrayRef<HuxArray> m_pvs;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTreeCullNode() = default;
    ~XTreeCullNode() override = default;
};
