// XBox2DCircle: a two-dimensional collision circle exported with a level: its collision group,
// its material, its centre and radius. Its container name is its node "Name".
#pragma once

#include <cstdint>

#include "XMath/XCoord.h"
#include "XS/nodes/XInteriorNode.h"

extern const CLSID CLSID_XBox2DCircle;

class XBox2DCircle : public XInteriorNode
{
public:
    static XContainerClass* GetStaticClass();

    uint32_t m_groupId = 0;
    XString m_materialName;
    XCoord2f m_circleCenter = {};
    float m_radius = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBox2DCircle() = default;
    ~XBox2DCircle() override = default;
};
