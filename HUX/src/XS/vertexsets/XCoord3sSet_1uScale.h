// XCoord3sSet_1uScale: short coordinates in signed fixed point: component c of an element
// decodes as e[c] / 2^(FractionalBits mod 32). Decode is what the bound action and the code
// converting geometry are to call; geometry sets share the set by reference.
#pragma once

#include "XMath/XCoord.h"
#include "XMath/XVector.h"
#include "XS/vertexsets/XCoord3sSet.h"

extern const CLSID CLSID_XCoord3sSet_1uScale;

class XCoord3sSet_1uScale : public XCoord3sSet
{
public:
    static XContainerClass* GetStaticClass();

    // The float vector one stored element stands for with that many fraction bits.
    static XVector3f DecodeElement(const XCoord3s& element, uint8_t fractionalBits);
    // Element index (below the count of "Coord") decoded with this set's FractionalBits.
    XVector3f Decode(uint32_t index) const;

    uint8_t m_fractionalBits = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XCoord3sSet_1uScale() = default;
    ~XCoord3sSet_1uScale() override = default;
};
