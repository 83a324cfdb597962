#include "Skurls/Camera/CameraMan.h"

#include <strings.h>

#include "Skurls/App/GameVars.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_CameraMan = {0x5A95D095, 0x848D, 0x4C83, {0x8B, 0x17, 0xA0, 0x33, 0x5D, 0x88, 0xC5, 0x91}};

HUX_GAME_CLASS_RECORD(CameraMan, XEntityClass, BaseManager)

IXUnknown* CameraMan::Create()
{
    return static_cast<IXSerializable*>(new CameraMan);
}

CameraMan::CameraMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass()) {}

int32_t CameraInterestFromName(const char* name)
{
    // The camera's interest levels by name, letter case ignored; None for null or an unknown name.
    static const char* const kNames[] = {
        "Offscreen", "NotInteresting", "None",        "Lowest", "VeryLow",  "Low",
        "Medium",    "SkurlAiming",    "SkurlFiring", "High",   "VeryHigh", "SkurlMoving"};
    if (name == nullptr)
        return 2;
    for (int32_t level = 0; level < int32_t(sizeof(kNames) / sizeof(kNames[0])); ++level)
    {
        if (strcasecmp(name, kNames[level]) == 0)
            return level;
    }
    return 2;
}

void CameraMan::GetPosition(float* x, float* y, float* zoom) const
{
    if (x != nullptr)
        *x = m_x;
    if (y != nullptr)
        *y = m_y;
    if (zoom != nullptr)
        *zoom = m_zoom;
}

void CameraMan::SetPosition(float x, float y)
{
    m_x = x;
    m_y = y;
}

void CameraMan::StoreReplayStart() {}
void CameraMan::BeginReplayView() {}
void CameraMan::EndReplayView() {}
void CameraMan::OnDisplayResized(uint32_t, uint32_t) {}

void CameraMan::SetBounds(const XVector2f& minimum, const XVector2f& maximum)
{
    m_boundsMin = minimum;
    m_boundsMax = maximum;
}

void CameraMan::GetBounds(XVector2f* minimum, XVector2f* maximum) const
{
    if (minimum != nullptr)
        *minimum = m_boundsMin;
    if (maximum != nullptr)
        *maximum = m_boundsMax;
}

void CameraMan::GetHorizontalLimits(float* minimum, float* maximum) const
{
    XVector2f low{};
    XVector2f high{};
    GetBounds(&low, &high);
    *minimum = low.x;
    *maximum = high.x;
}

void CameraMan::ApplyOverscan()
{
    // A missing key leaves its margin at 0.
    float side = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    GameVars::ToFloat("?Camera.Overscan.Side", &side);
    GameVars::ToFloat("?Camera.Overscan.Top", &top);
    GameVars::ToFloat("?Camera.Overscan.Bottom", &bottom);
    const WS_Rect world = WS_System::GetInstance()->GetWorldBounds();
    const XVector2f below = MatchSpec::GetCameraBufferBL();
    const XVector2f above = MatchSpec::GetCameraBufferTR();
    SetBounds({world.left - side - below.x, world.bottom - bottom - below.y},
              {world.right + side + above.x, world.top + top + above.y});
}

void CameraMan::StartShake(const XVector2f& magnitude, const XVector2f& frequency, float duration,
                           float fadeOffDuration)
{
    m_shake.magnitude = magnitude;
    m_shake.frequency = frequency;
    m_shake.duration = duration;
    m_shake.fadeOffDuration = fadeOffDuration;
    m_shake.state = 1;
    m_shake.time = 0.0f;
    m_shake.fadeTime = 0.0f;
}

bool ScreenToWorld(float, float, float* x, float* y)
{
    *x = 0.0f;
    *y = 0.0f;
    return false;
}
