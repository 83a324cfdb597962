// XSceneCamera: a node that carries a camera's lens values (focal length, clip planes and
// aperture). The scene-gathering action reports it to its client with the matrix cores above it.
#pragma once

#include <cstdint>

#include "XMath/XVector.h"
#include "XS/nodes/XNode.h"

extern const CLSID CLSID_XSceneCamera;

class XSceneCamera : public XNode
{
public:
    static XContainerClass* GetStaticClass();

    float m_focalLength = 0;
    float m_nearClip = 0;
    float m_farClip = 0;
    XVector2f m_aperture = {};

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSceneCamera() = default;
    ~XSceneCamera() override = default;
};
