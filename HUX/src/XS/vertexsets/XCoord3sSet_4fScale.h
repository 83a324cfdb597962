// XCoord3sSet_4fScale: short coordinates with a per-axis scale: component c of an element
// decodes as Scale[c] x e[c] x 2^-15 (Scale's w plays no part). Decode is what the bound
// action and the code converting geometry are to call; geometry sets share the set by reference.
#pragma once

#include "XMath/XCoord.h"
#include "XMath/XVector.h"
#include "XS/vertexsets/XCoord3sSet.h"

extern const CLSID CLSID_XCoord3sSet_4fScale;

class XCoord3sSet_4fScale : public XCoord3sSet
{
public:
    static XContainerClass* GetStaticClass();

    // The float vector one stored element stands for under the given scale.
    static XVector3f DecodeElement(const XCoord3s& element, const XCoord4f& scale);
    // Element index (below the count of "Coord") decoded with this set's Scale.
    XVector3f Decode(uint32_t index) const;

    XCoord4f m_scale = {0.0f, 0.0f, 0.0f, 0.0f};

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XCoord3sSet_4fScale() = default;
    ~XCoord3sSet_4fScale() override = default;
};
