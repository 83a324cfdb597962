#include "XRender/XCamera.h"

#include <cmath>

#include "XBase/HuxClass.h"
#include "XBase/HuxClassRegistrar.h"
#include "XMath/XMatrix4.h"
#include "XRender/XRenderModule.h"

const CLSID CLSID_XCamera = {0x1D6E8B34, 0x92F0, 0x4C17, {0xA4, 0x3B, 0x5E, 0x08, 0xC2, 0x7F, 0x91, 0xD6}};
const IID IID_IXCamera = {0x6F2A9C51, 0xD83E, 0x4B07, {0x9A, 0x61, 0x2C, 0xE4, 0x75, 0x0B, 0xD8, 0x3F}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "XCamera", 0, sizeof(XCamera), &CLSID_XCamera, &g_XRenderModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(XCamera::GetStaticClass());

// Below these the look-at treats a vector as having no direction.
constexpr float kMinSquaredLength = 1e-9f;
constexpr float kMinUpLength = 1e-6f;

XVector3f Sub(const XVector3f& a, const XVector3f& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

XVector3f Scale(const XVector3f& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}

float Dot(const XVector3f& a, const XVector3f& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

XVector3f Cross(const XVector3f& a, const XVector3f& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Unit length when the vector has a direction; left as it is otherwise.
XVector3f NormaliseIfLong(const XVector3f& v)
{
    const float squared = Dot(v, v);
    return squared > kMinSquaredLength ? Scale(v, 1.0f / std::sqrt(squared)) : v;
}
} // namespace

HuxClass* XCamera::GetStaticClass()
{
    static HuxClass record(&kDescriptor, &record, &XCamera::Create);
    return &record;
}

IXUnknown* XCamera::Create()
{
    return static_cast<IXCamera*>(new XCamera);
}

XCamera::XCamera()
{
    XMatrix4::SetIdentity(m_view);
    // The caches start as the inverses of the identity view and projection: a screen-mode
    // projection clears the inverse view's dirty flag before anything has computed it.
    XMatrix4::SetIdentity(m_inverseView);
    XMatrix4::SetIdentity(m_projection);
    m_inverseProjection =
        XMatrix43f{{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}}};
    HuxClass::AddInstance(GetStaticClass(), this);
}

// The final Release unlinks the camera from its record.
XCamera::~XCamera() = default;

const XMatrix4f* XCamera::GetViewMatrix()
{
    if (m_viewDirty != 0)
        RebuildView();
    return &m_view;
}

// An eye on the target has no view direction: forward and side come out zero, which is
// degenerate but computed from defined values only.
void XCamera::RebuildView()
{
    const XVector3f forward = NormaliseIfLong(Sub(m_position, m_target));
    XVector3f up = Sub(m_up, Scale(forward, Dot(m_up, forward)));
    // An up hint along the view direction leaves nothing: fall back to y, then to z.
    if (std::sqrt(Dot(up, up)) < kMinUpLength)
        up = Sub(XVector3f{0.0f, 1.0f, 0.0f}, Scale(forward, forward.y));
    if (std::sqrt(Dot(up, up)) < kMinUpLength)
        up = Sub(XVector3f{0.0f, 0.0f, 1.0f}, Scale(forward, forward.z));
    up = NormaliseIfLong(up);
    const XVector3f side = Cross(up, forward);

    // The axes are the columns; the fourth column keeps what it held.
    const XVector3f* axes[3] = {&side, &up, &forward};
    const float eye[3] = {m_position.x, m_position.y, m_position.z};
    for (int column = 0; column < 3; ++column)
    {
        m_view.m[0][column] = axes[column]->x;
        m_view.m[1][column] = axes[column]->y;
        m_view.m[2][column] = axes[column]->z;
        m_view.m[3][column] = m_viewSpaceTranslation == 1 ? -Dot(*axes[column], m_position) : -eye[column];
    }
    m_viewDirty = 0;
}

const XMatrix4f* XCamera::GetInverseViewMatrix()
{
    return nullptr; // not built yet
}

HRESULT XCamera::SetViewMatrix(const XMatrix4f& view)
{
    m_view = view;
    m_inverseViewDirty = 1;
    return S_OK;
}

const XMatrix43f* XCamera::GetInverseProjection()
{
    return nullptr; // not built yet
}

HRESULT XCamera::SetProjection(const XCameraProjection&)
{
    return E_NOTIMPL; // not built yet; SetFrustum holds the render side's frustum
}

HRESULT XCamera::SetPosition(const XVector3f& position)
{
    m_position = position;
    m_viewDirty = 1;
    m_inverseViewDirty = 1;
    return S_OK;
}

HRESULT XCamera::SetTarget(const XVector3f& target)
{
    m_target = target;
    m_viewDirty = 1;
    m_inverseViewDirty = 1;
    return S_OK;
}

HRESULT XCamera::SetUp(const XVector3f& up)
{
    m_up = up;
    m_viewDirty = 1;
    m_inverseViewDirty = 1;
    return S_OK;
}

HRESULT XCamera::SetFromSceneCamera(XSceneCamera*, XNode*, XScene*)
{
    return E_NOTIMPL; // not built yet
}

HRESULT XCamera::ScreenToWorld(const XVector3f&, XVector3f*)
{
    return E_NOTIMPL; // not built yet
}

HRESULT XCamera::WorldToScreen(const XVector3f&, XVector3f*)
{
    return E_NOTIMPL; // not built yet
}

HRESULT XCamera::SetViewSpaceTranslation(uint8_t value)
{
    m_viewSpaceTranslation = value;
    return S_OK;
}

void XCamera::SetEyePosition(float x, float y, float z)
{
    SetPosition(XVector3f{x, y, z});
}

void XCamera::SetLookAt(float x, float y, float z)
{
    SetTarget(XVector3f{x, y, z});
}

void XCamera::SetUpVector(float x, float y, float z)
{
    SetUp(XVector3f{x, y, z});
}

void XCamera::SetFrustum(float left, float right, float bottom, float top, float nearPlane, float farPlane,
                         uint16_t flags)
{
    m_frustum = XCameraFrustum{left, right, bottom, top, nearPlane, farPlane, flags};
}

bool XCamera::Update()
{
    if (m_viewDirty == 0)
        return false;
    GetViewMatrix();
    return true;
}
