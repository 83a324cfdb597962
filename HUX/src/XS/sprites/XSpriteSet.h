// XSpriteSet: a geometry of sprites held as parallel arrays (frame, position, rotation, size,
// colour, enable; entry i of each is sprite i), with the renderer's per-set state in runtime
// fields. Billboard and plane-aligned sets derive from it.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XMath/XColor.h"
#include "XMath/XCoord.h"
#include "XMath/XVector.h"
#include "XS/geometry/XGeometry.h"

extern const CLSID CLSID_XSpriteSet;

class XSpriteSet : public XGeometry
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_frameNumber;
    HuxArrayRef<HuxArray> m_position;
    HuxArrayRef<HuxArray> m_rotation;
    HuxArrayRef<HuxArray> m_size;
    HuxArrayRef<HuxArray> m_color;
    HuxArrayRef<HuxArray> m_enable;
    uint32_t m_currentVBStride = 0;
    uint32_t m_indexAPIHandle = 0;
    uint32_t m_currentMaxSpriteCount = 0;
    uint8_t m_renderHints = 0;
    // Set at creation; the renderer rebuilds the set's sprites while it is set.
    uint8_t m_spritesChanged = 1;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSpriteSet() = default;
    ~XSpriteSet() override = default;
};
