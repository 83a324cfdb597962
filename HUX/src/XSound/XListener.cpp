/*
 * Registers the listener class with the object registry and keeps the listener's pose. The
 * position and orientation setters store their values and then push the whole pose to the camera
 * through PoseCamera. The getters answer from the stored fields, never from the camera, so they
 * work without one. Velocity is only stored, since the camera has no use for it.
 */
#include "XBase/HuxClassRegistrar.h"
#include "XSound/XListener.h"

#include <new>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/Huxmo.h"
#include "XS/actions/camera/XCamera.h"
#include "XSound/XSoundModule.h"

const CLSID CLSID_XListener = {0xE3A65B07, 0x4C91, 0x4F2D, {0x86, 0x5E, 0x1B, 0xD7, 0x20, 0x9C, 0x4A, 0xF3}};

IXUnknown* XListenerFactory();

namespace
{
constexpr HuxClassDescriptor kListenerDescriptor = {
    "XListener", 0, sizeof(XListener), &CLSID_XListener, &g_XSoundModule, 0, 0, 0, nullptr};
HuxClass g_listenerRecord(&kListenerDescriptor, &g_listenerRecord, &XListenerFactory);
// Defined after the record because static objects in one file are initialised in order of
// definition, and the registrar is given the record's address.
const HuxClassRegistrar g_listenerRegistrar(&g_listenerRecord);

// The camera looks at a point this far along the forward vector.
constexpr float kLookAtDistance = 2.0f;
} // namespace

IXUnknown* XListenerFactory()
{
    XListener* listener = new (std::nothrow) XListener();
    if (listener == nullptr)
        return nullptr;
    HuxClass::AddInstance(&g_listenerRecord, listener);
    return static_cast<IXListener*>(listener);
}

HuxClass* XListener::GetStaticClass()
{
    return &g_listenerRecord;
}

HuxClass* XListener::GetClass()
{
    return &g_listenerRecord;
}

XListener::XListener()
{
    // If no camera can be made, m_camera stays null and the listener still stores and returns its
    // pose; PoseCamera and UpdateCamera test for that.
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, m_camera.ReceiveVoid());
    // The member initialisers have already run, so the camera starts at the origin, looking at (0,
    // 0, 2) with up (0, 1, 0).
    PoseCamera();
}

void XListener::PoseCamera()
{
    if (!m_camera)
        return;
    m_camera->SetPosition(m_position);
    // Position (1, 2, 3) with forward (0, 0, 1) gives the target (1, 2, 5). Forward is not
    // normalised here, so its length scales the distance.
    m_camera->SetTarget(XVector3f{m_position.x + kLookAtDistance * m_forward.x,
                                  m_position.y + kLookAtDistance * m_forward.y,
                                  m_position.z + kLookAtDistance * m_forward.z});
    m_camera->SetUp(m_up);
}

HRESULT XListener::SetPosition(const XVector3f& position)
{
    m_position = position;
    // The look-at point moves with the eye, so the camera keeps facing along forward.
    PoseCamera();
    return S_OK;
}

HRESULT XListener::SetOrientation(const XVector3f& forward, const XVector3f& up)
{
    m_forward = forward;
    m_up = up;
    PoseCamera();
    return S_OK;
}

HRESULT XListener::SetVelocity(const XVector3f& velocity)
{
    m_velocity = velocity;
    return S_OK;
}

HRESULT XListener::GetPosition(XVector3f* position)
{
    if (position == nullptr)
        return E_POINTER;
    *position = m_position;
    return S_OK;
}

HRESULT XListener::GetOrientation(XVector3f* forward, XVector3f* up)
{
    // Both pointers are tested before either is written, so a failing call changes neither output.
    if (forward == nullptr || up == nullptr)
        return E_POINTER;
    *forward = m_forward;
    *up = m_up;
    return S_OK;
}

HRESULT XListener::GetVelocity(XVector3f* velocity)
{
    if (velocity == nullptr)
        return E_POINTER;
    *velocity = m_velocity;
    return S_OK;
}

// The camera's per-frame work is rebuilding its view from the pose.
HRESULT XListener::UpdateCamera()
{
    // Called for its effect on the camera; the matrix it returns is not needed here.
    if (m_camera)
        m_camera->GetViewMatrix();
    return S_OK;
}

IXListener* XListener::GetSelf()
{
    return this;
}

HRESULT XListener::Reserved0()
{
    // S_FALSE is a success code: SUCCEEDED accepts it, and only a comparison with S_OK tells it
    // apart.
    return S_FALSE;
}
