// XCollisionGeometry: a collision mesh exported with a level (indexed triangles over a flat
// float array) with its surface constants. Held by the level's collision data; its container
// name is its node "Name".
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XS/nodes/XNode.h"

extern const CLSID CLSID_XCollisionGeometry;

class XCollisionGeometry : public XNode
{
public:
    static XContainerClass* GetStaticClass();

    float m_restitution = 0;
    float m_friction = 0;
    float m_mass = 0;
    HuxArrayRef<HuxArray> m_indices;
    HuxArrayRef<HuxArray> m_vertices;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XCollisionGeometry() = default;
    ~XCollisionGeometry() override = default;
};
