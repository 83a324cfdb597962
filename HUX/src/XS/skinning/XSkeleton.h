// XSkeleton: the joints of a skeleton as parallel arrays, entry i of each describing joint i:
// its joint transform, its parent entry, its name, its bind-pose matrix and its current
// transform. A skin node references the skeleton it deforms its meshes by.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/nodes/XNode.h"

extern const CLSID CLSID_XSkeleton;

class XSkeleton : public XNode
{
public:
    static constexpr uint8_t kFieldCount = XNode::kFieldCount + 5;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_jointTransforms;  // Matrix4f
    HuxArrayRef<HuxArray> m_parentTransforms; // Uint8
    HuxArrayRef<HuxStringArray> m_jointNames;
    HuxArrayRef<HuxArray> m_poseMatrices; // Matrix4f
    HuxArrayRef<HuxArray> m_transforms;   // Matrix4f

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSkeleton() = default;
    ~XSkeleton() override = default;
};
