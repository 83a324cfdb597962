// XListener: the single 3D listener, owned by the audio manager, which passes its pose to the
// audio kit after every logic step. It keeps an engine camera posed where it is: eye at the
// position, looking at position + 2 × forward, with its up vector.
#pragma once

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XS/actions/camera/IXCamera.h"
#include "XSound/IXListener.h"

class HuxClass;

extern const CLSID CLSID_XListener;

class XListener final : public HuxObject<IXListener, HUX::OnHeap>
{
public:
    static HuxClass* GetStaticClass();

    HUX_BEGIN_INTERFACE_TABLE(XListener)
    HUX_INTERFACE_ENTRY(IXListener)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXListener)
    HUX_END_INTERFACE_TABLE()
    HuxClass* GetClass() override;

    HRESULT SetPosition(const XVector3f& position) override;
    HRESULT SetOrientation(const XVector3f& forward, const XVector3f& up) override;
    HRESULT SetVelocity(const XVector3f& velocity) override;
    HRESULT GetPosition(XVector3f* position) override;
    HRESULT GetOrientation(XVector3f* forward, XVector3f* up) override;
    HRESULT GetVelocity(XVector3f* velocity) override;
    HRESULT UpdateCamera() override;
    IXListener* GetSelf() override;
    HRESULT Reserved0() override;

    // The engine camera made with the listener; null only when it could not be made.
    IXCamera* GetCamera() const { return m_camera.Get(); }

private:
    XListener();
    ~XListener() override = default;
    friend IXUnknown* XListenerFactory();

    // Eye, look-at point and up vector from the pose.
    void PoseCamera();

    HuxPtr<IXCamera> m_camera;
    XVector3f m_position{0.0f, 0.0f, 0.0f};
    XVector3f m_velocity{0.0f, 0.0f, 0.0f};
    XVector3f m_up{0.0f, 1.0f, 0.0f};
    XVector3f m_forward{0.0f, 0.0f, 1.0f};
};
