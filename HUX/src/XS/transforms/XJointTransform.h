// XJointTransform: the transform of a skeleton joint: the rotation framed by a rotation axis
// before it and a joint orientation after it, both in x-then-y-then-z order. Its setters mark
// the core changed; XComposeJointTransformMatrix builds its matrix.
#pragma once

#include "XS/transforms/XTransform.h"

extern const CLSID CLSID_XJointTransform;

class XJointTransform : public XTransform
{
public:
    static constexpr uint8_t kFieldCount = XTransform::kFieldCount + 2;

    static XContainerClass* GetStaticClass();

    const XVector3f& GetRotateAxis() const { return m_rotateAxis; }
    void SetRotateAxis(const XVector3f& value) { SetComponent(m_rotateAxis, value); }
    const XVector3f& GetJointOrientation() const { return m_jointOrientation; }
    void SetJointOrientation(const XVector3f& value) { SetComponent(m_jointOrientation, value); }

    XVector3f m_rotateAxis = {0.0f, 0.0f, 0.0f};       // radians about x, y, z
    XVector3f m_jointOrientation = {0.0f, 0.0f, 0.0f}; // radians about x, y, z

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XJointTransform() = default;
    ~XJointTransform() override = default;
};
