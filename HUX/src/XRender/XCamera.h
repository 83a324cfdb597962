// XCamera: a viewpoint (eye, look-at point, up vector) and a frustum. The application base
// makes its camera at initialisation; the scene and the render manager read it. Each setter
// marks the matrices stale; the per-frame update recomputes them.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"

extern const CLSID CLSID_XCamera;

struct XCameraFrustum
{
    float Left = -1.0f;
    float Right = 1.0f;
    float Bottom = -1.0f;
    float Top = 1.0f;
    float Near = 1.0f;
    float Far = 1000.0f;
    uint16_t Flags = 0;
};

class XCamera : public HuxObject<IXTypedObject, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XCamera)
    HUX_INTERFACE_ENTRY(IXTypedObject)
    HUX_END_INTERFACE_TABLE()
    HuxClass* GetClass() override { return GetStaticClass(); }

    virtual void SetEyePosition(float x, float y, float z);
    virtual void SetLookAt(float x, float y, float z);
    virtual void SetUpVector(float x, float y, float z);
    virtual void SetFrustum(float left, float right, float bottom, float top, float nearPlane, float farPlane,
                            uint16_t flags);
    // Recomputes the matrices when a setter marked them stale; answers whether it did.
    virtual bool Update();

    const float* GetEyePosition() const { return m_eye; }
    const float* GetLookAt() const { return m_lookAt; }
    const float* GetUpVector() const { return m_up; }
    const XCameraFrustum& GetFrustum() const { return m_frustum; }
    bool AreMatricesStale() const { return m_stale; }

    // The record's factory: a new camera with count 0.
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    XCamera();
    ~XCamera() override;

private:
    float m_eye[3] = {0.0f, 0.0f, 0.0f};
    float m_lookAt[3] = {0.0f, 0.0f, -1.0f};
    float m_up[3] = {0.0f, 1.0f, 0.0f};
    XCameraFrustum m_frustum;
    bool m_stale = true;
};
