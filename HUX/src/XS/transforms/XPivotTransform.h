// XPivotTransform: a transform that scales about one pivot and rotates about another, as
// modelling tools export them. Its pivot setters mark the core changed like the inherited
// ones; XComposePivotTransformMatrix builds its matrix.
#pragma once

#include "XMath/XCoord.h"
#include "XS/transforms/XTransform.h"

extern const CLSID CLSID_XPivotTransform;

class XPivotTransform : public XTransform
{
public:
    static constexpr uint8_t kFieldCount = XTransform::kFieldCount + 2;

    static XContainerClass* GetStaticClass();

    const XCoord3f& GetRotatePivot() const { return m_rotatePivot; }
    void SetRotatePivot(const XCoord3f& value) { SetComponent(m_rotatePivot, value); }
    const XCoord3f& GetScalePivot() const { return m_scalePivot; }
    void SetScalePivot(const XCoord3f& value) { SetComponent(m_scalePivot, value); }

    XCoord3f m_rotatePivot = {0.0f, 0.0f, 0.0f};
    XCoord3f m_scalePivot = {0.0f, 0.0f, 0.0f};

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPivotTransform() = default;
    ~XPivotTransform() override = default;
};
