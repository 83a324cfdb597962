// XBox2D: a two-dimensional collision polygon exported with a level: its collision group, its
// material and the outline of its vertices. Its container name is its node "Name".
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XMath/XCoord.h"
#include "XS/nodes/XInteriorNode.h"

extern const CLSID CLSID_XBox2D;

class XBox2D : public XInteriorNode
{
public:
    static XContainerClass* GetStaticClass();

    uint32_t m_groupId = 0;
    XString m_materialName;
    HuxArrayRef<HuxArray> m_vertices;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBox2D() = default;
    ~XBox2D() override = default;
};
