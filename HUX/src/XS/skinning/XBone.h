// XBone: one bone of a skeleton, an interior node whose children are the bones below it. It
// keeps the bind-pose matrix and the current transform the animation code writes each frame,
// and whether that transform is affine. Skinned shapes reference the bones they are bound to.
#pragma once

#include "XMath/XMatrixTypes.h"
#include "XS/nodes/XInteriorNode.h"

extern const CLSID CLSID_XBone;

class XBone : public XInteriorNode
{
public:
    static constexpr uint8_t kFieldCount = XInteriorNode::kFieldCount + 3;

    static XContainerClass* GetStaticClass();

    XMatrix4f m_poseMatrix;
    XMatrix4f m_transform;
    bool m_affine = false;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBone();
    ~XBone() override = default;
};
