// CameraMan: the match camera, a point above the world plane at a zoom distance z looking at
// it. The round logic makes it by class id with the match managers and attaches the
// application's scene camera; it is published while it exists (null outside a match). Each
// logic frame it decides where to look and keeps the view inside the world's bounds; each render
// frame it writes the pose into the scene, background and third cameras, the audio listener and
// the pad rumble. Only its input block takes part in checksums; it is left out of snapshots.
#pragma once

#include <initializer_list>

#include <cstdint>

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"
#include "XBase/HuxPtr.h"
#include "Skurls/Camera/ActivityBorder.h"
#include "XMath/XVector.h"

class IXUnknown;
class XCamera;

extern const CLSID CLSID_CameraMan;

// The interest levels: what the camera follows, 3 (Lowest) to 12 (Max); 0..2 are never followed.
constexpr int32_t kInterestLevelCount = 13;
// "kInterest_Offscreen" .. "kInterest_Max"; "[unknown interest id]" outside 0..12.
const char* GetInterestName(int32_t level);
// The name without "kInterest_" ("Offscreen" .. "Max"); "[unknown interest id]" outside 0..12.
const char* GetInterestShortName(int32_t level);
// The level a short name gives, letter case ignored ("Offscreen" 0 .. "SkurlMoving" 11); null is
// None (2); every other text, "Max" and "" among them, is 12.
int32_t CameraInterestFromName(const char* name);

class CameraMan : public BaseManager, public PublishedInstance<CameraMan>
{
public:
    static constexpr uint32_t kInputSlotCount = 22;
    static constexpr uint32_t kLookHistoryCount = 32;
    static constexpr const char* kInputHandlerName = "CameraMan";
    static constexpr int32_t kInputHandlerId = 0;
    static constexpr float kInitialLookTimer = 1000.0f;
    static constexpr float kInitialMaxTrackingSpeed = 1e16f;

    // The camera's input actions: values, their saved copy, the level and edge flags and the
    // enable mask (slot N at bit N mod 8 of byte N / 8). The only checksummed state.
    struct InputBlock
    {
        float values[kInputSlotCount];
        float saved[kInputSlotCount];
        uint8_t flags[kInputSlotCount];
        uint8_t mask[3];
        uint8_t zero[3];
    };
    static_assert(sizeof(InputBlock) == 204, "the input block is checksummed byte for byte");

    // One axis of a glide: a cubic from a start value and slope to an end value.
    struct GlideCurve
    {
        uint8_t active = 0;
        float start = 0.0f;
        float slope = 0.0f;
        float duration = 0.0f;
        float cubic = 0.0f;
        float square = 0.0f;
        float end = 0.0f;
        float elapsed = 0.0f;
        float value = 0.0f;
    };

    struct Shake
    {
        float duration = 10.0f;
        float fadeOffDuration = 1.0f;
        XVector2f magnitude{10.0f, 5.0f};
        XVector2f frequency{32.0f, 16.0f};
        // 0 off, 1 shaking, 2 fading.
        uint32_t state = 0;
        XVector2f cosine{0.0f, 0.0f};
        float time = 0.0f;
        float fadeTime = 0.0f;
    };

    // What an instant replay keeps of the camera while it shows a recorded turn.
    struct ReplayArea
    {
        Shake shake;
        float zoomKick = 0.0f;
        uint32_t glideState = 0;
        GlideCurve curves[3];
        float glideHoldTime = 0.0f;
        uint32_t trackingMode = 1;
        uint32_t candidateMode = 1;
    };

    struct LookRecord
    {
        int32_t key = -1;
        XVector2f position{0.0f, 0.0f};
        float age = 0.0f;
        float colour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    };

    // The colour a look-history record of the level takes (RGBA; level clamped to 0..12).
    static const float* GetInterestColour(int32_t level);

    // ---- task slots ----
    // Reads the tuning, resets the state, registers the input handler.
    void Initialise() override;
    // 3: always running.
    int32_t GetRunState() override;
    float Update(float gameTime) override;
    float RenderUpdate(float renderTime) override;
    void OnDetached() override;
    void ReleaseReferences() override;
    // Left out of snapshots: 0 for each of these.
    uint32_t GetSnapshotSize(uint8_t flag) override;
    int32_t IsSnapshotEnabled() override;
    uint32_t SaveSnapshot(uint8_t* out) override;
    uint32_t LoadSnapshot(const uint8_t* in) override;
    uint32_t CompareSnapshot(const uint8_t* a, const uint8_t* b, SnapshotCompare* compare, uint32_t flags) override;
    // The base's checksum plus the input block's; described as " %08x ".
    uint32_t GetSnapshotChecksum() override;
    XString DescribeSnapshot() override;
    const char* GetSnapshotFieldName(uint32_t offset) override;

    // ---- the scene camera and the view's limits ----
    // Takes the application's scene camera (nothing without one), the allowed rectangle from
    // the world widened by the overscan keys and the match's buffers, the close distance from
    // the landscape scale and the display.
    void AttachSceneCamera();
    // The rectangle the view stays inside; derives the far limit for the largest landscape.
    void SetBounds(const XVector2f& minimum, const XVector2f& maximum);
    void GetBounds(XVector2f* minimum, XVector2f* maximum) const;
    // The bounds' left and right edges.
    void GetHorizontalLimits(float* minimum, float* maximum) const;
    // In place: the view from (x, y, z) kept inside the bounds, whole numbers on each axis.
    void ClampToBounds(XVector3f* position) const;
    float GetFarLandscapeLimit() const { return m_farLandscapeLimit; }

    // ---- pose ----
    void GetPosition(float* x, float* y, float* zoom) const;
    const XVector3f& GetPosition() const { return m_position; }
    const XVector3f& GetLookPoint() const { return m_lookPoint; }
    const XVector3f& GetRestPosition() const { return m_restPosition; }
    float GetCloseDistance() const { return m_closeDistance; }
    float GetFarDistance() const { return m_farDistance; }
    // (z - close) / (far - close) of the current z; 0 when far is not beyond close.
    float GetZoomFraction() const { return ZoomFractionOf(m_position.z); }
    float GetRenderZoomFraction() const { return m_renderZoomFraction; }
    // At once to the world point (kept only, while a glide runs or the pointer pans; nothing
    // when it lies within 1 unit of the last request).
    void MoveTo(float x, float y);
    // The camera at the clamped position at once, the look point with it (the intro's first
    // frame and a glide's end).
    void JumpTo(const XVector3f& position);
    // The centre-tracking position becomes the current one; tracking mode 0.
    void HoldPosition();
    // True when the world point lies outside the normalised screen square.
    bool IsOffScreen(float x, float y) const;

    // ---- input and tracking control ----
    // On: input state 1 unless it runs already; off: input state 0.
    void SetInputEnabled(bool on);
    int32_t GetInputState() const { return m_inputState; }
    void ClearManualControlTaken() { m_manualControlTaken = 0; }
    bool IsManualControlTaken() const { return m_manualControlTaken != 0; }
    // Candidate mode 2 becomes 1; unless tracking is manual, the current activity is forgotten.
    void ResetTracking();
    void ResetLookTimer() { m_lookTimer = kInitialLookTimer; }
    float GetLookTimer() const { return m_lookTimer; }
    // The values back from their saved copy, the flags cleared, every slot enabled.
    void ResetInput();
    const InputBlock& GetInputBlock() const { return m_input; }
    // One routed input event (kind -1, -2, 13..18) for the action's slot.
    void OnInputEvent(int32_t kind, int32_t action, float value);
    uint32_t GetTrackingMode() const { return m_trackingMode; }
    // 1 follows the activity records, 2 holds off them (a strike over the whole world).
    void SetTrackingMode(uint32_t mode) { m_trackingMode = mode; }
    uint32_t GetCandidateMode() const { return m_candidateMode; }
    float GetManualControlTimeout(int32_t level) const;
    float GetMaxTrackingSpeed() const { return m_maxTrackingSpeed; }
    float GetSecondsSinceManualPan() const { return m_secondsSinceManualPan; }

    // ---- round and replays ----
    // Pose, velocities, glides, intro, ramp, tracking and shake as Initialise leaves them.
    void ResetForRound();
    // Area A takes the replay-relevant state as a recording starts; entering a replay keeps the
    // live state in area B and loads A; leaving restores shake, glide state and tracking from B.
    void SaveReplayState();
    void EnterReplayState();
    void LeaveReplayState();
    const ReplayArea& GetReplayArea(uint32_t which) const { return which == 0 ? m_replayA : m_replayB; }

    // ---- glides and the intro (CameraGlide.cpp) ----
    // Zoom kinds: 0 the close distance, 2 the explicit zoom held to [close, far] (the intro's
    // end only), 3 the death-match distance, any other the far distance.
    float ZoomOfKind(int32_t kind, float explicitZoom) const;
    // Each axis a cubic from its running slope to the end over T seconds, after a hold of the
    // loading time plus H when H > 0; a jump when the two lie within sqrt(0.1) or T is no
    // usable duration.
    void StartGlide(const XVector3f& from, const XVector3f& to, float duration, float hold);
    // From here to the point at the kind's zoom, the smoothed pan forgotten.
    void GlideTo(float x, float y, int32_t zoomKind, float duration);
    // Out to the far distance over the seconds; x and y stay.
    void GlideToFar(float duration);
    // The round's opening shot: a jump to the start, then a glide to the end (paused until
    // resumed when asked); every creature's interest back to none.
    void SetIntroCameraAnimation(const XVector2f& from, int32_t fromKind, const XVector2f& to, int32_t toKind,
                                 bool startPaused, float hold, float duration, float explicitZoom);
    // A paused intro starts now, and counts as running for its duration from here.
    void ResumeIntroCam_WasPaused();
    bool IsIntroRunning() const;
    // Input is ignored for the tuning's time after the opening shot.
    void StartIntroInputIgnore() { m_introInputIgnoreTimer = m_introInputIgnoreTime; }
    // One glide step (Update calls it while a glide is requested or running).
    void UpdateGlide();
    uint32_t GetGlideState() const { return m_glideState; }
    const GlideCurve& GetCurve(uint32_t axis) const { return m_curves[axis < 3 ? axis : 2]; }
    float GetGlideHoldTime() const { return m_glideHoldTime; }
    bool IsIntroStartPaused() const { return m_introStartPaused != 0; }
    float GetIntroResumeTime() const { return m_introResumeTime; }
    float GetIntroInputIgnoreTimer() const { return m_introInputIgnoreTimer; }
    const XVector2f& GetTrackingTarget() const { return m_trackingTarget; }

    // ---- shake (CameraShake.cpp) ----
    void StartShake(const XVector2f& magnitude, const XVector2f& frequency, float duration, float fadeOffDuration);
    void StartDefaultShake();
    // A shake fades from here; a fading or stopped one is left as it is.
    void StopShake();
    // The view pushed towards the world by the amount, decaying.
    void SetZoomKick(float amount);
    float GetZoomKick() const { return m_zoomKick; }
    const Shake& GetShake() const { return m_shake; }
    const XVector3f& GetShakeOffset() const { return m_shakeOffset; }
    // The shake's step (the last of Update).
    void UpdateShake();

    // ---- interest tracking (CameraTracking.cpp) ----
    void UpdateKeepCreatureFlag();
    void UpdateTracking();
    bool IsKeepingCreature() const { return m_keepCreature != 0; }
    int32_t GetInterestLevel() const { return m_interestLevel; }
    int32_t GetActivityKey() const { return m_activityKey; }
    float GetWeight() const { return m_weight; }
    const LookRecord& GetLookRecord(uint32_t index) const { return m_lookHistory[index % kLookHistoryCount]; }
    // 0 the group's average, 1 the single best, 2 off (a strike over the whole world).
    void SetCandidateMode(uint32_t mode) { m_candidateMode = mode; }
    // Ends manual control at the next tracking step.
    void ForceRelease() { m_forceRelease = 1; }
    const ActivityBorder& GetActivityBorder() const { return m_activityBorder; }
    // The activity key of a handle: lo * 256 + hi, wrapping.
    static int32_t ActivityKeyOf(uint64_t handle);

    // ---- manual control (CameraInput.cpp) ----
    // Blocked input, the intro's skip, the pan, the centring and the zoom, once a logic frame.
    void UpdateManualControl();
    // The zoom keys and the toggle; true when the zoom changed.
    bool UpdateZoomInput();
    // The pan speeds and the primary user's sensitivities again.
    void LoadSensitivity();
    const XVector2f& GetPanVelocity() const { return m_panVelocity; }
    const XVector2f& GetRawPanVelocity() const { return m_rawPanVelocity; }
    float GetRampFactor() const { return m_rampFactor; }
    int32_t GetRampState() const { return m_rampState; }
    bool IsPointerPanning() const { return m_pointerPan != 0; }
    bool IsStickPanning() const { return m_stickPan != 0; }
    uint32_t GetInputKind() const { return m_inputKind; }
    float GetPanMoveSpeed(uint32_t kind) const { return m_panSpeeds[kind < 3 ? kind : 2].move; }

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit CameraMan(HuxClass* record = GetStaticClass());
    ~CameraMan() override;

private:
    struct PanSpeed
    {
        float move = 0.0f;
        float acceleration = 0.0f;
        float deceleration = 0.0f;
    };
    struct PendingGlide
    {
        uint8_t pending = 0;
        XVector3f from{0.0f, 0.0f, 0.0f};
        XVector3f to{0.0f, 0.0f, 0.0f};
        float duration = 0.0f;
    };

    void ReadTuning();
    void ResetPose();
    // True (and the first time in this camera's life, a warning naming the entry) when one of
    // the values is not finite: a point that is no number is refused where it enters, and the
    // camera keeps its place.
    bool RefusesNonFinite(const char* entry, std::initializer_list<float> values);
    void CopyReplayState(ReplayArea* to) const;
    void PushPose();
    float ZoomFractionOf(float z) const;
    // The world-plane offsets of the view's corners from (x, y) for a camera at the position:
    // bottom-left, top-left, bottom-right, top-right.
    void CornerOffsets(const XVector3f& position, XVector2f corners[4]) const;
    // The render zoom for z (orthographic cameras), then the clamped pose at it.
    void SetRenderZoom(float z) const;
    void PlaceAt(const XVector3f& position);
    // The step of tracking by the mode; moved tells whether it changes the position.
    void ApplyTrackingMode(const XVector2f& borderCandidate, XVector2f* next, bool* move);
    void CentreOnCreature();
    void RecordLook(int32_t key, const XVector2f& position, int32_t level);
    void AgeLookHistory();
    bool IsInputBlocked() const;
    // The intro skipped or cut short by the player.
    void SkipIntro();
    void StopCurves(bool xy, bool z);
    void StepStickRamp(bool deflected);
    static int32_t OnRoutedInput(void* context, int32_t kind, int32_t action, float value);
    // The camera slot of an input action number (255 none).
    uint8_t SlotOfAction(int32_t action);

    // 1. input
    InputBlock m_input;
    // 2. world limits
    float m_cavernTopOverscan = 0.0f;
    XVector2f m_boundsMin{0.0f, 0.0f};
    XVector2f m_boundsMax{0.0f, 0.0f};
    // 3. tracking target
    XVector2f m_trackingTarget{0.0f, 0.0f};
    float m_borderTracking = 0.0f;
    float m_centreTracking = 0.0f;
    XVector2f m_lastMoveTo{0.0f, 0.0f};
    uint8_t m_hasLastMoveTo = 0;
    // 4. pose
    XVector3f m_position{0.0f, 0.0f, 0.0f};
    XVector3f m_lookPoint{0.0f, 0.0f, 0.0f};
    XVector3f m_shakeOffset{0.0f, 0.0f, 0.0f};
    XVector3f m_restPosition{0.0f, 0.0f, 0.0f};
    XVector2f m_borderGoal{0.0f, 0.0f};
    XVector2f m_borderOffset{0.0f, 0.0f};
    XVector2f m_centrePosition{0.0f, 0.0f};
    XVector2f m_panVelocity{0.0f, 0.0f};
    XVector2f m_rawPanVelocity{0.0f, 0.0f};
    // 5. glide, drag and manual pan
    uint32_t m_glideState = 0;
    uint8_t m_moved = 0;
    XVector2f m_dragStart{0.5f, 0.5f};
    XVector2f m_dragDelta{0.0f, 0.0f};
    uint8_t m_pointerPan = 0;
    uint8_t m_stickPan = 0;
    float m_secondsSinceManualPan = 0.0f;
    int32_t m_inputState = 2;
    float m_maxSpeedClose = 0.0f;
    float m_maxSpeedFar = 0.0f;
    float m_maxTrackingSpeed = kInitialMaxTrackingSpeed;
    // 6. intro
    uint8_t m_introRunning = 0;
    float m_introResumeDelay = 0.0f;
    float m_introResumeTime = -1.0f;
    uint8_t m_introStartPaused = 0;
    PendingGlide m_pendingGlide;
    float m_introEndZoomMod = 0.0f;
    // 7. tracking control
    uint8_t m_manualControlTaken = 0;
    uint8_t m_keepCreature = 0;
    int32_t m_buildingIndex = -1;
    XVector2f m_buildingPosition{0.0f, 0.0f};
    // 8. glide curves
    GlideCurve m_curves[3];
    float m_glideHoldTime = 0.0f;
    // 9. pan speeds by input kind (0 pointer, 1 stick, 2 keys)
    PanSpeed m_panSpeeds[3];
    uint32_t m_inputKind = 0;
    // 10. zoom tuning
    float m_closeDistance = 0.0f;
    float m_farDistance = 0.0f;
    float m_minZoomFactor = 0.0f;
    float m_farLandscapeLimit = 0.0f;
    float m_inputFactorPC = 0.0f;
    float m_inputFactorPCPad = 0.0f;
    float m_inputFactorConsole = 0.0f;
    float m_trackMultiplier = 0.0f;
    float m_toggleThresholdDistance = 0.0f;
    float m_animTime = 0.0f;
    float m_deathMatchDistanceFactor = 0.0f;
    // 11. shake
    Shake m_shake;
    float m_zoomKick = 0.0f;
    // 12. flags and offsets
    uint8_t m_layerBound = 0;
    uint8_t m_changed = 0;
    float m_mouseBorder = 0.0f;
    float m_targetYOffset = 0.0f;
    float m_centreDeadZoneRadius = 0.0f;
    uint8_t m_forceRelease = 0;
    // 13. stick ramp, zoom fraction, timeouts
    float m_rampTimer = 0.0f;
    double m_rampLastClock = 0.0;
    int32_t m_rampState = 0;
    float m_rampFactor = 1.0f;
    float m_renderZoomFraction = 0.0f;
    float m_manualControlTimeout[kInterestLevelCount] = {};
    uint8_t m_renderedSinceUpdate = 0;
    // 14. held references
    HuxPtr<XCamera> m_sceneCamera;
    HuxPtr<IXUnknown> m_debugText[2];
    // 15. look history
    LookRecord m_lookHistory[kLookHistoryCount];
    // 16. activity border
    ActivityBorder m_activityBorder;
    // 17. tracking decision
    int32_t m_interestLevel = 2;
    int32_t m_activityKey = -1;
    float m_lookTimer = kInitialLookTimer;
    float m_weight = -1.0f;
    float m_minLookEqual = 0.0f;
    float m_minLookGreater = 0.0f;
    float m_minLookInactive = 0.0f;
    float m_introInputIgnoreTimer = 0.0f;
    float m_introInputIgnoreTime = 0.0f;
    float m_loadingTransactionTime = 0.0f;
    uint32_t m_trackingMode = 1;
    uint32_t m_candidateMode = 1;
    // 18. replay areas
    ReplayArea m_replayA;
    ReplayArea m_replayB;
    // The tuning's default shake, which StartDefaultShake and a round's reset return to.
    Shake m_defaultShake;
    // The clock the stick ramp counts by (milliseconds; the engine's unless a test sets one).
    double (*m_clock)() = nullptr;
    uint8_t m_handlerRegistered = 0;
    uint8_t m_nonFiniteLogged = 0;
public:
    // Tests run the stick ramp on a clock of their own in milliseconds (null: the engine's).
    void SetClock(double (*clock)()) { m_clock = clock; }

private:
    // Input action number to camera slot, filled on the first event.
    static constexpr uint32_t kActionTableSize = 129;
    uint8_t m_actionSlots[kActionTableSize] = {};
    uint8_t m_actionSlotsFilled = 0;
};
