// The camera's scripted moves: per axis a cubic from the running slope to the end with zero
// slope, and the round's intro shot built on one.
#include <algorithm>
#include <cmath>

#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Camera/CameraView.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Replay/ReplayFileMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XS/actions/camera/XCamera.h"

namespace
{

// A curve from its current value and slope m to the end over T, zero slope at T.
void Aim(CameraMan::GlideCurve* curve, float from, float to, float slope, float duration)
{
    const float d = from - to;
    curve->start = from;
    curve->end = to;
    curve->slope = slope;
    curve->duration = duration;
    curve->elapsed = 0.0f;
    curve->value = from;
    curve->square = -(3.0f * d + 2.0f * slope * duration) / (duration * duration);
    curve->cubic = (2.0f * d + slope * duration) / (duration * duration * duration);
    curve->active = 1;
}

float SlopeOf(const CameraMan::GlideCurve& curve)
{
    const float u = curve.elapsed;
    return curve.slope + 3.0f * curve.cubic * u * u + 2.0f * curve.square * u;
}

// Online and in replay files the intro's end is the peers' shared resume time, not the glide.
bool IntroRunsOnSharedTime()
{
    const ReplayFileMan* files = ReplayFileMan::GetInstance();
    return MatchSpec::IsNetworkGame() || (files != nullptr && files->IsActive());
}

// A point of the match description that is no number reads as the zero position.
XVector2f FinitePoint(const XVector2f& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y) ? point : XVector2f{0.0f, 0.0f};
}

float GameTime()
{
    const TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}
} // namespace

float CameraMan::ZoomOfKind(int32_t kind, float explicitZoom) const
{
    switch (kind)
    {
    case 0: return m_closeDistance;
    // A zoom from a match description that is no number reads as the far distance.
    case 2:
        if (!std::isfinite(explicitZoom))
            return m_farDistance;
        return std::clamp(explicitZoom, m_closeDistance, std::max(m_closeDistance, m_farDistance));
    case 3: return m_closeDistance + m_deathMatchDistanceFactor * (m_farDistance - m_closeDistance);
    default: return m_farDistance;
    }
}

void CameraMan::SetRenderZoom(float z) const
{
    const CameraView view = CameraViews::Get();
    XCamera* scene = m_sceneCamera.Get() != nullptr ? m_sceneCamera.Get() : view.scene;
    if (scene != nullptr && scene->GetProjection()->Orthographic != 0 && view.zoomBase != 0.0f)
        CameraViews::SetZoomFactor(z / view.zoomBase);
}

void CameraMan::PlaceAt(const XVector3f& position)
{
    XVector3f clamped = position;
    ClampToBounds(&clamped);
    SetRenderZoom(clamped.z);
    ClampToBounds(&clamped);
    m_position = clamped;
    m_lookPoint = {clamped.x, clamped.y + m_targetYOffset, 0.0f};
    m_moved = 1;
}

void CameraMan::StopCurves(bool xy, bool z)
{
    if (xy)
        m_curves[0].active = m_curves[1].active = 0;
    if (z)
        m_curves[2].active = 0;
}

void CameraMan::StartGlide(const XVector3f& from, const XVector3f& to, float duration, float hold)
{
    if (RefusesNonFinite("glide", {from.x, from.y, from.z, to.x, to.y, to.z}))
        return;
    const float dx = from.x - to.x, dy = from.y - to.y, dz = from.z - to.z;
    // A duration from a match description or a missing "AnimTime" that is no time at all
    // arrives at once rather than dividing by it.
    if (dx * dx + dy * dy + dz * dz < 0.1f || !(duration > 0.0f) || !std::isfinite(duration))
    {
        SetRenderZoom(to.z);
        XVector3f clamped = to;
        ClampToBounds(&clamped);
        m_position = clamped;
        m_lookPoint = {clamped.x, clamped.y + m_targetYOffset, 0.0f};
        m_restPosition = to;
        m_moved = 1;
        m_introRunning = 0;
        // A glide still running would carry the camera off the point it jumped to.
        StopCurves(true, true);
        return;
    }
    // Each axis joins what the camera does now: a running curve's slope, else the pan.
    const float slopes[3] = {m_curves[0].active != 0 ? SlopeOf(m_curves[0]) : m_panVelocity.x * kLogicStep,
                             m_curves[1].active != 0 ? SlopeOf(m_curves[1]) : m_panVelocity.y * kLogicStep,
                             m_curves[2].active != 0 ? SlopeOf(m_curves[2]) : 0.0f};
    Aim(&m_curves[0], from.x, to.x, slopes[0], duration);
    Aim(&m_curves[1], from.y, to.y, slopes[1], duration);
    Aim(&m_curves[2], from.z, to.z, slopes[2], duration);
    // A hold that never ends would keep the round waiting on its intro.
    if (hold > 0.0f && std::isfinite(hold))
        m_glideHoldTime = m_loadingTransactionTime + hold;
    if (m_glideState != 1 && m_glideState != 2)
        m_glideState = 1;
    if (m_inputState != 1 && m_inputState != 2)
        m_inputState = 1;
}

void CameraMan::GlideTo(float x, float y, int32_t zoomKind, float duration)
{
    if (RefusesNonFinite("glide", {x, y}))
        return;
    m_panVelocity = {0.0f, 0.0f};
    StartGlide(m_position, {x, y, ZoomOfKind(zoomKind, 0.0f)}, duration, 0.0f);
}

void CameraMan::GlideToFar(float duration)
{
    StartGlide(m_position, {m_position.x, m_position.y, m_farDistance}, duration, 0.0f);
    StopCurves(true, false);
}

void CameraMan::UpdateGlide()
{
    if (m_glideState != 2 || !(m_renderedSinceUpdate != 0 || m_introRunning != 0) || m_introStartPaused != 0)
        return;
    if (m_glideHoldTime > 0.0f)
    {
        m_glideHoldTime -= kLogicStep;
        return;
    }
    XVector3f next = m_position;
    float* axes[3] = {&next.x, &next.y, &next.z};
    bool running = false;
    for (uint32_t axis = 0; axis < 3; ++axis)
    {
        GlideCurve& c = m_curves[axis];
        if (c.active == 0)
            continue;
        c.elapsed = std::max(std::min(c.elapsed + kLogicStep, c.duration), 0.0f);
        if (c.elapsed >= c.duration)
        {
            c.value = c.end;
            c.active = 0;
        }
        else
        {
            const float u = c.elapsed;
            c.value = c.start + c.cubic * u * u * u + c.square * u * u + c.slope * u;
            running = true;
        }
        *axes[axis] = c.value;
    }
    if (running)
    {
        PlaceAt(next);
        return;
    }
    // The follow-on glide is never stored by the camera itself: the finished glide just ends.
    PlaceAt(next);
    m_restPosition = next;
    m_glideState = 0;
    m_introRunning = 0;
    m_trackingTarget = {next.x, next.y};
}

void CameraMan::SetIntroCameraAnimation(const XVector2f& fromPoint, int32_t fromKind, const XVector2f& toPoint,
                                        int32_t toKind, bool startPaused, float hold, float duration,
                                        float explicitZoom)
{
    const XVector2f from = FinitePoint(fromPoint);
    const XVector2f to = FinitePoint(toPoint);
    const float end = ZoomOfKind(toKind, explicitZoom) * m_introEndZoomMod;
    // The start never takes the explicit zoom: kind 2 there is the far distance.
    const float start = ZoomOfKind(fromKind == 2 ? 1 : fromKind, 0.0f);
    if (m_glideState != 1 && m_glideState != 2)
        m_glideState = 1;
    m_introRunning = 1;
    m_introResumeDelay = duration;
    NetGame::LogSyncPoint("CameraMan::SetIntroCameraAnimation(bStartPaused)", startPaused ? 1u : 0u, this);
    m_introStartPaused = startPaused ? 1 : 0;
    m_pendingGlide = PendingGlide{};
    SetRenderZoom(start);
    JumpTo({from.x, from.y, start});
    m_trackingTarget = to;
    // The first frame already shows the start: the scene camera does not wait for a render.
    PushPose();
    m_changed = 0;
    StartGlide(m_position, {to.x, to.y, end}, duration, hold);
    if (SkurlMan* skurls = SkurlMan::GetInstance())
        skurls->ResetActivityInterest();
}

void CameraMan::ResumeIntroCam_WasPaused()
{
    if (m_introStartPaused == 0)
        return;
    NetGame::LogSyncPoint("CameraMan::ResumeIntroCam_WasPaused", 0, this);
    m_introStartPaused = 0;
    m_introResumeTime = GameTime() + m_introResumeDelay;
}

bool CameraMan::IsIntroRunning() const
{
    if (IntroRunsOnSharedTime())
    {
        if (m_introStartPaused != 0)
            return true;
        if (m_introResumeTime != -1.0f)
            return GameTime() <= m_introResumeTime;
    }
    return m_introRunning != 0;
}

void CameraMan::SkipIntro()
{
    StopCurves(true, true);
    m_introRunning = 0;
    m_introStartPaused = 0;
}
