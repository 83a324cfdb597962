// XPolygonOffset: a constant and a slope-scaled depth offset; the Metal draw action uses both
// as depth bias when the constant one is not 0.
#pragma once

#include <cstdint>

#include "XS/attributes/XAttribute.h"

extern const CLSID CLSID_XPolygonOffset;

class XPolygonOffset : public XAttribute
{
public:
    static XContainerClass* GetStaticClass();

    float GetZOffset() const { return m_zOffset; }
    void SetZOffset(float value) { SetState(m_zOffset, value); }
    float GetZSlopeScale() const { return m_zSlopeScale; }
    void SetZSlopeScale(float value) { SetState(m_zSlopeScale, value); }

    float m_zOffset = 0.0f;
    float m_zSlopeScale = 0.0f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPolygonOffset() = default;
    ~XPolygonOffset() override = default;
};
