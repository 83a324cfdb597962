// XCamera: the engine camera: eye, target and up with the view rebuilt lazily from them, a
// projection (perspective, orthographic or screen) with its inverse, the mapping between world
// and screen space, and placement from a scene camera a scene registry recorded. Made by class
// id: the application base, each render layer, the primitive capture and the audio listener
// hold one. The cull-and-sort actions read its matrices. One thread at a time.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XS/actions/camera/IXCamera.h"

extern const CLSID CLSID_XCamera;

class XCamera : public HuxObject<IXCamera, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XCamera)
    HUX_INTERFACE_ENTRY(IXCamera)
    HUX_END_INTERFACE_TABLE()

    // IXCamera.
    HRESULT Reserved0() override { return S_OK; }
    const XMatrix4f* GetViewMatrix() override;
    const XMatrix4f* GetInverseViewMatrix() override;
    HRESULT SetViewMatrix(const XMatrix4f& view) override;
    const XMatrix4f* GetProjectionMatrix() override { return &m_projection; }
    const XMatrix43f* GetInverseProjection() override;
    const XCameraProjection* GetProjection() override { return &m_projectionDescription; }
    HRESULT SetProjection(const XCameraProjection& projection) override;
    HRESULT SetPosition(const XVector3f& position) override;
    HRESULT SetTarget(const XVector3f& target) override;
    HRESULT SetUp(const XVector3f& up) override;
    const XVector3f* GetPosition() override { return &m_position; }
    const XVector3f* GetTarget() override { return &m_target; }
    const XVector3f* GetUp() override { return &m_up; }
    HRESULT SetFromSceneCamera(XSceneCamera* node, XNode* root, XScene* scene) override;
    HRESULT ScreenToWorld(const XVector3f& point, XVector3f* out) override;
    HRESULT WorldToScreen(const XVector3f& point, XVector3f* out) override;
    uint8_t GetViewSpaceTranslation() override { return m_viewSpaceTranslation; }
    HRESULT SetViewSpaceTranslation(uint8_t value) override;
    HuxClass* GetClass() override { return GetStaticClass(); }

    // The render side's calls: the same eye, target and up as SetPosition, SetTarget and SetUp.
    virtual void SetEyePosition(float x, float y, float z);
    virtual void SetLookAt(float x, float y, float z);
    virtual void SetUpVector(float x, float y, float z);
    // A perspective projection of the rectangle left..right, bottom..top at distance 1 from
    // the eye, between the near and far planes (SetProjection with both mode bytes 0).
    virtual void SetFrustum(float left, float right, float bottom, float top, float nearPlane, float farPlane);
    // Rebuilds the view when a setter marked it stale; answers whether it did.
    virtual bool Update();

    const float* GetEyePosition() const { return &m_position.x; }
    const float* GetLookAt() const { return &m_target.x; }
    const float* GetUpVector() const { return &m_up.x; }
    bool AreMatricesStale() const { return m_viewDirty != 0; }

    // The record's factory: a new camera with count 0.
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    XCamera();
    ~XCamera() override;

private:
    // Look-at from position, target and up into the view's first three rows and its translation.
    void RebuildView();
    // The projection from its description (screen, orthographic or perspective).
    void RebuildProjection();
    void RebuildInverseProjection();

    XMatrix4f m_view;
    XMatrix4f m_inverseView;
    XMatrix4f m_projection;
    XMatrix43f m_inverseProjection;
    XCameraProjection m_projectionDescription = {-1.0f, -1.0f, -1.0f, -1.0f, 1.0f, 300.0f, 0, 0};
    XVector3f m_position = {0.0f, 0.0f, 0.0f};
    XVector3f m_target = {0.0f, 0.0f, -1.0f};
    XVector3f m_up = {0.0f, 1.0f, 0.0f};
    uint8_t m_viewDirty = 1;
    uint8_t m_inverseViewDirty = 1;
    uint8_t m_inverseProjectionDirty = 1;
    uint8_t m_viewSpaceTranslation = 1;
};
