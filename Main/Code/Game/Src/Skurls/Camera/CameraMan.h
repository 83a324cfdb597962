// CameraMan: the match camera. The instant replays store its state when a turn's recording
// starts, show the replay from there and return to the live camera afterwards; the replay
// driver puts a tracking camera back where it was; the application tells it of display
// resizes. Interest levels rank what the camera should follow. The round logic makes it by
// class id and attaches it; while it exists it is published.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XMath/XVector.h"

extern const CLSID CLSID_CameraMan;

// The camera interest level a name gives: "Offscreen" 0 .. "VeryHigh" 10, "SkurlMoving" 11,
// letter case ignored; "None" (2) for null or an unknown name.
int32_t CameraInterestFromName(const char* name);

class CameraMan : public BaseManager, public PublishedInstance<CameraMan>
{
public:
    // The match camera (GetInstance) is null outside a round.

    uint32_t GetTrackingMode() const { return m_trackingMode; }
    void GetPosition(float* x, float* y, float* zoom) const;
    void SetPosition(float x, float y);
    // The state at the start of a recording; the replay view keeps the live state meanwhile.
    void StoreReplayStart();
    void BeginReplayView();
    void EndReplayView();
    // The display changed size: the match camera fits its view to it.
    void OnDisplayResized(uint32_t width, uint32_t height);
    // The next target is taken at once; the camera then holds where it is; a paused intro
    // resumes. Nothing to do until the camera follows targets.
    void ExpireTargetTimer() {}
    void HoldPosition() {}
    void ResumeIntroCam_WasPaused() {}
    // The time on the current focus becomes 1000 s, so a new activity may take the camera at once.
    void ForceRefocus() { m_focusTime = 1000.0f; }
    float GetFocusTime() const { return m_focusTime; }
    // To the far zoom distance at the current target over the seconds (kept until the camera
    // follows targets).
    void ZoomOutFully(float seconds) { m_zoomOutSeconds = seconds; }
    float GetZoomOutSeconds() const { return m_zoomOutSeconds; }
    // The slow wobble of a strike from the sky, and its fade-out (kept until the camera moves).
    void StartStrikeWobble() { m_strikeWobble = 1; }
    void StopStrikeWobble() { m_strikeWobble = 0; }
    bool IsStrikeWobbling() const { return m_strikeWobble != 0; }
    // To the world point at the move kind's zoom (1 the far one) over the seconds (kept until the
    // camera moves).
    void MoveTo(float x, float y, int32_t kind, float seconds)
    {
        m_moveTo = {x, y};
        m_moveKind = kind;
        m_zoomOutSeconds = seconds;
    }
    XVector2f GetMoveTarget() const { return m_moveTo; }
    int32_t GetMoveKind() const { return m_moveKind; }
    // 1 follows the activity records, 2 holds off them (a strike over the whole world).
    void SetTrackingMode(uint32_t mode) { m_trackingMode = mode; }
    // 0 at the close zoom distance, 1 at the far one; those distances (the camera does not zoom
    // yet: it stays at its close distance).
    float GetZoomFraction() const { return 0.0f; }
    float GetCloseDistance() const { return m_zoom; }
    float GetFarDistance() const { return m_zoom; }

    // ---- the view's limits (world units) ----
    // The rectangle the camera keeps its view inside: zero until the round applies the overscan.
    void SetBounds(const XVector2f& minimum, const XVector2f& maximum);
    void GetBounds(XVector2f* minimum, XVector2f* maximum) const;
    // The bounds' left and right edges.
    void GetHorizontalLimits(float* minimum, float* maximum) const;
    // How far the view pulses with a beam weapon's shot (kept until the camera pulses).
    void SetPulseSize(float size) { m_pulseSize = size; }
    float GetPulseSize() const { return m_pulseSize; }
    // The bounds from the world's rectangle widened by "Camera.Overscan.Side" (each side),
    // "Camera.Overscan.Top" and "Camera.Overscan.Bottom" (0 when missing) and by the match's
    // camera buffers (CameraBufferBL below and left, CameraBufferTR above and right).
    void ApplyOverscan();

    // ---- shake ----
    // A shake of the magnitudes and frequencies (x, y) for the duration, fading out over the
    // fade-off time; a new one restarts at full magnitude.
    struct Shake
    {
        XVector2f magnitude{0.0f, 0.0f};
        XVector2f frequency{0.0f, 0.0f};
        float duration = 0.0f;
        float fadeOffDuration = 0.0f;
        // 0 off, 1 shaking.
        uint32_t state = 0;
        float time = 0.0f;
        float fadeTime = 0.0f;
    };
    void StartShake(const XVector2f& magnitude, const XVector2f& frequency, float duration, float fadeOffDuration);
    const Shake& GetShake() const { return m_shake; }
    // The shake ends now (the water reaching its level).
    void StopShake() { m_shake.state = 0; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit CameraMan(HuxClass* record = GetStaticClass());
    ~CameraMan() override = default;

private:
    uint32_t m_trackingMode = 0;
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_zoom = 0.0f;
    float m_focusTime = 0.0f;
    float m_zoomOutSeconds = -1.0f;
    float m_pulseSize = 0.0f;
    uint8_t m_strikeWobble = 0;
    int32_t m_moveKind = 0;
    XVector2f m_moveTo{0.0f, 0.0f};
    XVector2f m_boundsMin{0.0f, 0.0f};
    XVector2f m_boundsMax{0.0f, 0.0f};
    Shake m_shake;
};

// A normalised screen point (0..1 across the view, left to right, bottom to top) as a world
// point on the playing plane. False, with (0, 0), until the scene camera projects.
bool ScreenToWorld(float u, float v, float* x, float* y);
