// The engine camera's interface: eye, target and up vector with a view rebuilt lazily from them,
// a projection description and its matrices, the mapping between world and screen space, and
// placement from a scene camera node. Cameras are made by class id through the object registry;
// the application base, the render layers, the primitive capture and the audio listener hold one.
#pragma once

#include <cstdint>

#include "XBase/IXUnknown.h"
#include "XMath/XMatrixTypes.h"
#include "XMath/XVector.h"

class XNode;
class XScene;
class XSceneCamera;

extern const IID IID_IXCamera;

// What the projection is computed from, exchanged whole. In perspective mode the four extents are
// those of the view rectangle at distance 1 from the eye; in the other modes those of the box.
struct XCameraProjection
{
    float Left;
    float Right;
    float Bottom;
    float Top;
    float Near;
    float Far;
    uint8_t Orthographic; // set: orthographic mode
    uint8_t Screen;       // set: screen mode, whatever Orthographic holds
};

class IXCamera : public IXUnknown
{
public:
    // Does nothing; answers 0.
    virtual HRESULT Reserved0() = 0;
    // The view (world to camera space), rebuilt first when position, target or up changed.
    virtual const XMatrix4f* GetViewMatrix() = 0;
    // The general inverse of the view, rebuilt first when the view changed.
    virtual const XMatrix4f* GetInverseViewMatrix() = 0;
    // Writes the view directly; a pending position, target or up change still replaces it.
    virtual HRESULT SetViewMatrix(const XMatrix4f& view) = 0;
    virtual const XMatrix4f* GetProjectionMatrix() = 0;
    // The inverse of the projection's first three columns, rebuilt first when it changed.
    virtual const XMatrix43f* GetInverseProjection() = 0;
    virtual const XCameraProjection* GetProjection() = 0;
    // Copies the description and recomputes the projection from it.
    virtual HRESULT SetProjection(const XCameraProjection& projection) = 0;
    virtual HRESULT SetPosition(const XVector3f& position) = 0;
    virtual HRESULT SetTarget(const XVector3f& target) = 0;
    virtual HRESULT SetUp(const XVector3f& up) = 0;
    virtual const XVector3f* GetPosition() = 0;
    virtual const XVector3f* GetTarget() = 0;
    virtual const XVector3f* GetUp() = 0;
    // Projection from the node's lens and view from its place under root as the scene recorded
    // it; E_FAIL, the view left alone, when the scene does not know the node.
    virtual HRESULT SetFromSceneCamera(XSceneCamera* node, XNode* root, XScene* scene) = 0;
    virtual HRESULT ScreenToWorld(const XVector3f& point, XVector3f* out) = 0;
    virtual HRESULT WorldToScreen(const XVector3f& point, XVector3f* out) = 0;
    // 1: the view's translation row is the eye in camera axes; 0: the negated eye.
    virtual uint8_t GetViewSpaceTranslation() = 0;
    // Takes effect at the next rebuild of the view.
    virtual HRESULT SetViewSpaceTranslation(uint8_t value) = 0;
    // The record the camera's factory linked it into.
    virtual HuxClass* GetClass() = 0;
};
