// XDepthSpriteSet: a sprite set with three-dimensional sizes and a depth image (held by
// reference) that gives its sprites depth. Not an XSpriteSet: it has its own field order.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XMath/XColor.h"
#include "XMath/XCoord.h"
#include "XMath/XVector.h"
#include "XS/geometry/XGeometry.h"

extern const CLSID CLSID_XDepthSpriteSet;

class XDepthSpriteSet : public XGeometry
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_frameNumber;
    HuxPtr<IXSerializable> m_depthImage;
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
    XDepthSpriteSet() = default;
    ~XDepthSpriteSet() override = default;
};
