#include "XRender/XCamera.h"

#include "XBase/HuxClass.h"
#include "XBase/HuxClassRegistrar.h"
#include "XRender/XRenderModule.h"

const CLSID CLSID_XCamera = {0x1D6E8B34, 0x92F0, 0x4C17, {0xA4, 0x3B, 0x5E, 0x08, 0xC2, 0x7F, 0x91, 0xD6}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "XCamera", 0, sizeof(XCamera), &CLSID_XCamera, &g_XRenderModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(XCamera::GetStaticClass());

void Set3(float* target, float x, float y, float z)
{
    target[0] = x;
    target[1] = y;
    target[2] = z;
}
} // namespace

HuxClass* XCamera::GetStaticClass()
{
    static HuxClass record(&kDescriptor, &record, &XCamera::Create);
    return &record;
}

IXUnknown* XCamera::Create()
{
    return static_cast<IXTypedObject*>(new XCamera);
}

XCamera::XCamera()
{
    HuxClass::AddInstance(GetStaticClass(), this);
}

// The final Release unlinks the camera from its record.
XCamera::~XCamera() = default;

void XCamera::SetEyePosition(float x, float y, float z)
{
    Set3(m_eye, x, y, z);
    m_stale = true;
}

void XCamera::SetLookAt(float x, float y, float z)
{
    Set3(m_lookAt, x, y, z);
    m_stale = true;
}

void XCamera::SetUpVector(float x, float y, float z)
{
    Set3(m_up, x, y, z);
    m_stale = true;
}

void XCamera::SetFrustum(float left, float right, float bottom, float top, float nearPlane, float farPlane,
                         uint16_t flags)
{
    m_frustum = XCameraFrustum{left, right, bottom, top, nearPlane, farPlane, flags};
    m_stale = true;
}

bool XCamera::Update()
{
    if (!m_stale)
        return false;
    m_stale = false;
    return true;
}
