#include "XS/actions/camera/XCamera.h"

#include "XBase/HuxClass.h"
#include "XBase/HuxClassRegistrar.h"
#include "XMath/XMathFunctions.h"
#include "XMath/XMatrix4.h"
#include "XS/actions/scene/XScene.h"
#include "XS/effects/XSceneCamera.h"
#include "XS/core/XSModule.h"

const CLSID CLSID_XCamera = {0x1D6E8B34, 0x92F0, 0x4C17, {0xA4, 0x3B, 0x5E, 0x08, 0xC2, 0x7F, 0x91, 0xD6}};
const IID IID_IXCamera = {0x6F2A9C51, 0xD83E, 0x4B07, {0x9A, 0x61, 0x2C, 0xE4, 0x75, 0x0B, 0xD8, 0x3F}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"XCamera", 0, sizeof(XCamera), &CLSID_XCamera, &g_XSModule, 0,
                                            0,         0, nullptr};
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
    return squared > kMinSquaredLength ? Scale(v, 1.0f / XMath::Sqrt(squared)) : v;
}
// p x m with m's translation row, over m's first three columns.
XVector3f TransformPoint(const XVector3f& p, const XMatrix4f& m)
{
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

XVector3f TransformPoint(const XVector3f& p, const XMatrix43f& m)
{
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

// Half the film aperture over the focal length: 25.4 millimetres to the inch.
float LensExtent(float apertureInches, float focalLength)
{
    return apertureInches * 25.4f * 0.5f / focalLength;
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

void XCamera::RebuildView()
{
    const XVector3f direction = Sub(m_position, m_target);
    // An eye on the target looks nowhere: the camera keeps the view it had.
    if (direction.x == 0.0f && direction.y == 0.0f && direction.z == 0.0f)
    {
        m_viewDirty = 0;
        return;
    }
    const XVector3f forward = NormaliseIfLong(direction);
    XVector3f up = Sub(m_up, Scale(forward, Dot(m_up, forward)));
    // An up hint along the view direction leaves nothing: fall back to y, then to z.
    if (XMath::Sqrt(Dot(up, up)) < kMinUpLength)
        up = Sub(XVector3f{0.0f, 1.0f, 0.0f}, Scale(forward, forward.y));
    if (XMath::Sqrt(Dot(up, up)) < kMinUpLength)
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
    if (m_inverseViewDirty != 0)
    {
        // A singular view leaves the undivided adjugate, as the general inverse does.
        XMatrix4::Invert(m_inverseView, *GetViewMatrix());
        m_inverseViewDirty = 0;
    }
    return &m_inverseView;
}

HRESULT XCamera::SetViewMatrix(const XMatrix4f& view)
{
    m_view = view;
    m_inverseViewDirty = 1;
    return S_OK;
}

const XMatrix43f* XCamera::GetInverseProjection()
{
    if (m_inverseProjectionDirty != 0)
    {
        RebuildInverseProjection();
        m_inverseProjectionDirty = 0;
    }
    return &m_inverseProjection;
}

HRESULT XCamera::SetProjection(const XCameraProjection& projection)
{
    m_projectionDescription = projection;
    RebuildProjection();
    return S_OK;
}

// Equal extents are not refused: their differences give infinities in the matrix.
void XCamera::RebuildProjection()
{
    const XCameraProjection& p = m_projectionDescription;
    const float l = p.Left, r = p.Right, b = p.Bottom, t = p.Top, n = p.Near, f = p.Far;
    XMatrix4f& m = m_projection;
    m = {};
    m.m[0][0] = 2.0f / (r - l);
    m.m[1][1] = 2.0f / (t - b);
    if (p.Screen != 0)
    {
        // Depth from [n, f] to [0, 1], the rectangle centred on the axis. The screen camera is
        // placed by its view alone: a pose set before this is dropped.
        m.m[2][2] = 1.0f / (f - n);
        m.m[3][2] = -n / (f - n);
        m.m[3][3] = 1.0f;
        m_viewDirty = 0;
        m_inverseViewDirty = 0;
    }
    else if (p.Orthographic != 0)
    {
        m.m[2][2] = -2.0f / (f - n);
        m.m[3][0] = -(r + l) / (r - l);
        m.m[3][1] = -(t + b) / (t - b);
        m.m[3][2] = -(f + n) / (f - n);
        m.m[3][3] = 1.0f;
    }
    else
    {
        m.m[2][0] = (r + l) / (r - l);
        m.m[2][1] = (t + b) / (t - b);
        m.m[2][2] = -(f + n) / (f - n);
        m.m[2][3] = -1.0f;
        m.m[3][2] = -2.0f * f * n / (f - n);
    }
    m_inverseProjectionDirty = 1;
}

// The inverse of the projection's 3 x 3 block by its adjugate (a zero determinant is not
// refused), with the translation row -(t x inverse). The fourth column plays no part, so for
// a perspective projection this undoes the mapping WorldToScreen makes before its divide.
void XCamera::RebuildInverseProjection()
{
    const auto& a = m_projection.m;
    const float c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    const float c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    const float c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    const float det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    XMatrix43f& inv = m_inverseProjection;
    inv.m[0][0] = c00 / det;
    inv.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) / det;
    inv.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) / det;
    inv.m[1][0] = c01 / det;
    inv.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / det;
    inv.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) / det;
    inv.m[2][0] = c02 / det;
    inv.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) / det;
    inv.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / det;
    const float t[3] = {a[3][0], a[3][1], a[3][2]};
    for (int column = 0; column < 3; ++column)
        inv.m[3][column] = -(t[0] * inv.m[0][column] + t[1] * inv.m[1][column] + t[2] * inv.m[2][column]);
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

HRESULT XCamera::SetFromSceneCamera(XSceneCamera* node, XNode* root, XScene* scene)
{
    if (node == nullptr || scene == nullptr)
        return E_FAIL;
    // The lens: a perspective rectangle (a screen camera stays one) and the clip planes.
    XCameraProjection& p = m_projectionDescription;
    p.Orthographic = 0;
    p.Near = node->m_nearClip;
    p.Far = node->m_farClip;
    p.Right = LensExtent(node->m_aperture.x, node->m_focalLength);
    p.Left = -p.Right;
    p.Top = LensExtent(node->m_aperture.y, node->m_focalLength);
    p.Bottom = -p.Top;
    RebuildProjection();

    // The placement: the view is the inverse of where the scene recorded the node.
    const XMatrix43f* world = nullptr;
    if (FAILED(scene->GetCameraWorldMatrix(node, root, &world)) || world == nullptr)
        return E_FAIL;
    XMatrix4f placed = {};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            placed.m[row][column] = world->m[row][column];
    placed.m[3][3] = 1.0f;
    XMatrix4::InvertAffine(m_view, placed);
    m_viewDirty = 0;
    m_inverseViewDirty = 1;
    return S_OK;
}

HRESULT XCamera::ScreenToWorld(const XVector3f& point, XVector3f* out)
{
    if (out == nullptr)
        return E_POINTER;
    // Perspective and screen points carry their depth: x and y were divided by it.
    const bool divided = m_projectionDescription.Orthographic == 0 || m_projectionDescription.Screen != 0;
    const XVector3f clip = divided ? XVector3f{point.x * point.z, point.y * point.z, point.z} : point;
    const XVector3f inCamera = TransformPoint(clip, *GetInverseProjection());
    *out = TransformPoint(inCamera, *GetInverseViewMatrix());
    return S_OK;
}

HRESULT XCamera::WorldToScreen(const XVector3f& point, XVector3f* out)
{
    if (out == nullptr)
        return E_POINTER;
    const XVector3f inCamera = TransformPoint(point, *GetViewMatrix());
    // The third column, not w, is the depth the perspective and screen modes divide by.
    const XVector3f clip = TransformPoint(inCamera, m_projection);
    const bool divided = m_projectionDescription.Orthographic == 0 || m_projectionDescription.Screen != 0;
    *out = divided ? XVector3f{clip.x / clip.z, clip.y / clip.z, clip.z} : clip;
    return S_OK;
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

void XCamera::SetFrustum(float left, float right, float bottom, float top, float nearPlane, float farPlane)
{
    SetProjection(XCameraProjection{left, right, bottom, top, nearPlane, farPlane, 0, 0});
}

bool XCamera::Update()
{
    if (m_viewDirty == 0)
        return false;
    GetViewMatrix();
    return true;
}
