// XFullPivotTransform: a pivot transform with the two pivot translations modelling tools add
// to keep a moved pivot from shifting the object. Its setters mark the core changed;
// XComposeFullPivotTransformMatrix builds its matrix.
#pragma once

#include "XS/transforms/XPivotTransform.h"

extern const CLSID CLSID_XFullPivotTransform;

class XFullPivotTransform : public XPivotTransform
{
public:
    static constexpr uint8_t kFieldCount = XPivotTransform::kFieldCount + 2;

    static XContainerClass* GetStaticClass();

    const XCoord3f& GetRotatePivotTrans() const { return m_rotatePivotTrans; }
    void SetRotatePivotTrans(const XCoord3f& value) { SetComponent(m_rotatePivotTrans, value); }
    const XCoord3f& GetScalePivotTrans() const { return m_scalePivotTrans; }
    void SetScalePivotTrans(const XCoord3f& value) { SetComponent(m_scalePivotTrans, value); }

    XCoord3f m_rotatePivotTrans = {0.0f, 0.0f, 0.0f};
    XCoord3f m_scalePivotTrans = {0.0f, 0.0f, 0.0f};

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XFullPivotTransform() = default;
    ~XFullPivotTransform() override = default;
};
