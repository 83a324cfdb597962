/*
 * Turns scripted glides, interest tracking, the player's hand and the shake into one camera pose.
 * Moves such as MoveTo and JumpTo pass ClampToBounds, write m_position and m_lookPoint and raise
 * m_moved; Update turns that into m_changed, and RenderUpdate then hands the pose to the scene
 * camera, the backgrounds and the sound listener. Input arrives as events in a block of slots that
 * the manual control reads. Tuning has to be read before the pose is reset, because the reset
 * takes the far distance and the default shake from it.
 */
#include "Skurls/Camera/CameraMan.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Skurls/App/GameVars.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Camera/CameraProjection.h"
#include "Skurls/Camera/CameraView.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Input/PadInteractionMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Render/BackgroundMan.h"
#include "Skurls/Snapshot/Snapshot.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/XEntityClass.h"
#include "XRender/XMetalRenderManager.h"
#include "XS/actions/camera/XCamera.h"
#include "XSound/XAudioManager.h"
#include "XSound/IXListener.h"

const CLSID CLSID_CameraMan = {0x5A95D095, 0x848D, 0x4C83, {0x8B, 0x17, 0xA0, 0x33, 0x5D, 0x88, 0xC5, 0x91}};

HUX_GAME_CLASS_RECORD(CameraMan, XEntityClass, BaseManager)

namespace
{
// Timers here step by this and not by the time passed in, so 60 updates make one second.
constexpr float kLogicStep = 1.0f / 60.0f;
constexpr const char* kBackgroundLayer = "DRL_RenderGeometry_GuiBG";
constexpr const char* kUnknownInterest = "[unknown interest id]";

// The index is the level: 0 is offscreen, 2 none and 12 the maximum. The colours below and the
// manual control timeouts share it, so a new level has to go into the same place in both tables.
const char* const kInterestNames[kInterestLevelCount] = {
    "kInterest_Offscreen", "kInterest_NotInteresting", "kInterest_None",      "kInterest_Lowest",
    "kInterest_VeryLow",   "kInterest_Low",            "kInterest_Medium",    "kInterest_SkurlAiming",
    "kInterest_SkurlFiring", "kInterest_High",         "kInterest_VeryHigh",  "kInterest_SkurlMoving",
    "kInterest_Max"};
constexpr size_t kInterestPrefix = sizeof("kInterest_") - 1;

const float kInterestColours[kInterestLevelCount][4] = {
    {0, 0, 0.1f, 1}, {0, 0, 0.2f, 1},    {0, 0, 0.3f, 1},    {0, 0, 0.35f, 1}, {0, 0, 0.4f, 1},
    {0, 0, 0.5f, 1}, {0, 0, 0.6f, 1},    {0, 0.1f, 0.6f, 1}, {0, 0.2f, 0.6f, 1}, {0, 0.3f, 0.7f, 1},
    {0, 0.5f, 0.8f, 1}, {0, 0.8f, 0.9f, 1}, {0, 1, 1, 1}};

// The camera's input actions by slot.
const char* const kInputActions[CameraMan::kInputSlotCount] = {
    "CameraTrackLeft", "CameraTrackRight",  "CameraTrackUp",         "CameraTrackDown",       "CameraAxisX",
    "CameraAxisY",     "CameraLeft",        "CameraRight",           "CameraUp",              "CameraDown",
    "PointerPosNormalisedX", "PointerPosNormalisedY", "PointerDeltaX", "PointerDeltaY",      "CameraZoomToggle",
    "CameraZoomIn",    "CameraZoomOut",     "CameraZoomInPad",       "CameraZoomOutPad",      "SelectRight",
    "CameraCentre",    "AnyInput"};
// A value of one byte, so that memset can fill the whole slot table with it.
constexpr uint8_t kNoSlot = 255;

float RoundAway(float value)
{
    // std::round takes halves away from zero.
    return std::round(value);
}

// The middle of [low, high] when it is empty, else value held inside it.
float Limit(float value, float low, float high)
{
    // The range is empty when the view is wider than the bounds: 300 to 200 gives 250. std::clamp
    // is undefined for such a range, so it must not get there.
    if (low >= high)
        return (low + high) * 0.5f;
    return std::clamp(value, low, high);
}
} // namespace

const char* GetInterestName(int32_t level)
{
    return level >= 0 && level < kInterestLevelCount ? kInterestNames[level] : kUnknownInterest;
}

const char* GetInterestShortName(int32_t level)
{
    return level >= 0 && level < kInterestLevelCount ? kInterestNames[level] + kInterestPrefix : kUnknownInterest;
}

// Compares the short names without regard to case, so "low" and "Low" both give 5. A null name
// gives 2, none, while an unknown one gives the highest level.
int32_t CameraInterestFromName(const char* name)
{
    if (name == nullptr)
        return 2;
    // Max is not among the names compared: it is what every other text answers.
    for (int32_t level = 0; level < kInterestLevelCount - 1; ++level)
    {
        if (strcasecmp(name, GetInterestShortName(level)) == 0)
            return level;
    }
    return kInterestLevelCount - 1;
}

const float* CameraMan::GetInterestColour(int32_t level)
{
    // A level out of range takes the colour of the nearer end, so the pointer returned is never
    // null.
    return kInterestColours[std::clamp(level, 0, kInterestLevelCount - 1)];
}

IXUnknown* CameraMan::Create()
{
    return static_cast<IXSerializable*>(new CameraMan);
}

CameraMan::CameraMan(HuxClass* record) : BaseManager(record != nullptr ? record : GetStaticClass())
{
    // The allocator fills new objects; the checksummed block must hold only what is set here.
    std::memset(&m_input, 0, sizeof(m_input));
    // One bit for each of the 22 input slots, all switched on: 8 + 8 + 6.
    m_input.mask[0] = 0xFF;
    m_input.mask[1] = 0xFF;
    m_input.mask[2] = 0x3F;
}

CameraMan::~CameraMan()
{
    Withdraw();
    // The handler was registered with this object's address, so it has to be gone before the
    // object is.
    if (m_handlerRegistered != 0)
        LogicalGuiInput::UnregisterHandler(kInputHandlerName, kInputHandlerId, this);
}

// ---- tuning and state ----

void CameraMan::ReadTuning()
{
    using GameVars::GetCameraFloat;
    // A starting value: AttachSceneCamera replaces it when the view has a half-width tangent above
    // zero.
    m_closeDistance = GetCameraFloat("Zoom", "CloseDistance");
    m_farDistance = GetCameraFloat("Zoom", "FarDistance");
    m_deathMatchDistanceFactor = GetCameraFloat("Zoom", "DeathMatchDistanceFactor");
    m_minZoomFactor = GetCameraFloat("Zoom", "MinZoomFactor");
    m_trackMultiplier = GetCameraFloat("Zoom", "TrackMultiplier");
    m_inputFactorPC = GetCameraFloat("Zoom", "InputFactorPC");
    m_inputFactorPCPad = GetCameraFloat("Zoom", "InputFactorPCPad");
    m_inputFactorConsole = GetCameraFloat("Zoom", "InputFactorConsole");
    m_toggleThresholdDistance = GetCameraFloat("Zoom", "ToggleThresholdDistance");
    m_animTime = GetCameraFloat("Zoom", "AnimTime");
    m_mouseBorder = GetCameraFloat("Input", "Mouse", "Border");
    m_targetYOffset = GetCameraFloat("TargetYOffset");
    m_centreDeadZoneRadius = GetCameraFloat("CentreDeadZoneRadius");
    // The tuning holds percentages and the border wants fractions of the screen: 80 becomes 0.8.
    m_activityBorder.SetMin(GetCameraFloat("ActivityBorder", "Min", "Horizontal") * 0.01f,
                            GetCameraFloat("ActivityBorder", "Min", "Vertical") * 0.01f);
    m_activityBorder.SetMax(GetCameraFloat("ActivityBorder", "Max", "Horizontal") * 0.01f,
                            GetCameraFloat("ActivityBorder", "Max", "Vertical") * 0.01f);
    m_maxSpeedClose = GetCameraFloat("LerpSpeed", "MaxSpeedClose");
    m_maxSpeedFar = GetCameraFloat("LerpSpeed", "MaxSpeedFar");
    m_borderTracking = GetCameraFloat("LerpSpeed", "BorderTracking");
    m_centreTracking = GetCameraFloat("LerpSpeed", "CentreTracking");
    m_introEndZoomMod = GetCameraFloat("IntroCameraEndZoomMod");
    m_defaultShake.magnitude = {GetCameraFloat("Shake", "MagnitudeX"), GetCameraFloat("Shake", "MagnitudeY")};
    m_defaultShake.frequency = {GetCameraFloat("Shake", "FrequencyX"), GetCameraFloat("Shake", "FrequencyY")};
    m_defaultShake.duration = GetCameraFloat("Shake", "ShakeDuration");
    m_defaultShake.fadeOffDuration = GetCameraFloat("Shake", "FadeDuration");
    // Levels 0..2 are never followed, so manual control there never times out.
    for (int32_t level = 0; level < kInterestLevelCount; ++level)
        m_manualControlTimeout[level] = level < 3 ? std::numeric_limits<float>::max()
                                                  : GetCameraFloat("ManualControlTimeout", GetInterestShortName(level));
    m_minLookEqual = GetCameraFloat("TrackingMinLookTimeEqualInterest");
    m_minLookGreater = GetCameraFloat("TrackingMinLookTimeGreaterInterest");
    m_minLookInactive = GetCameraFloat("TrackingMinLookTimeInactiveInterest");
    m_introInputIgnoreTime = GetCameraFloat("IntroCameraInputIgnoreTime");
    m_loadingTransactionTime = GetCameraFloat("LoadingTransactionTime");
    LoadSensitivity();
    m_cavernTopOverscan = 0.0f;
    GameVars::ToFloat("?Camera.Overscan.CavernTop", &m_cavernTopOverscan);
}

// Puts motion, glide, intro and tracking back to their start. The bounds, the tuning and the input
// block are left as they are.
void CameraMan::ResetPose()
{
    m_restPosition = {0.0f, 0.0f, m_farDistance};
    // The eye starts on the world plane with no zoom and stays there until something places it,
    // although the resting zoom is already the far distance.
    m_position = {0.0f, 0.0f, 0.0f};
    m_lookPoint = {0.0f, 0.0f, 0.0f};
    m_shakeOffset = {0.0f, 0.0f, 0.0f};
    m_panVelocity = {0.0f, 0.0f};
    m_rawPanVelocity = {0.0f, 0.0f};
    m_trackingTarget = {0.0f, 0.0f};
    m_borderGoal = {0.0f, 0.0f};
    m_borderOffset = {0.0f, 0.0f};
    m_centrePosition = {0.0f, 0.0f};
    m_dragDelta = {0.0f, 0.0f};
    m_buildingIndex = -1;
    m_buildingPosition = {0.0f, 0.0f};
    m_forceRelease = 0;
    for (GlideCurve& curve : m_curves)
        curve = GlideCurve{};
    m_glideState = 0;
    m_glideHoldTime = 0.0f;
    m_introRunning = 0;
    m_introResumeDelay = 0.0f;
    // -1 stands for no shared resume time; IsIntroRunning then goes by m_introRunning.
    m_introResumeTime = -1.0f;
    m_introStartPaused = 0;
    m_pendingGlide = PendingGlide{};
    m_introInputIgnoreTimer = 0.0f;
    m_rampState = 0;
    m_rampTimer = 0.0f;
    m_rampLastClock = 0.0;
    m_rampFactor = 1.0f;
    m_trackingMode = 1;
    m_candidateMode = 1;
    m_interestLevel = 2;
    m_activityKey = -1;
    m_lookTimer = kInitialLookTimer;
    m_weight = -1.0f;
    m_maxTrackingSpeed = kInitialMaxTrackingSpeed;
    m_shake = m_defaultShake;
    m_shake.state = 0;
    m_zoomKick = 0.0f;
}

void CameraMan::Initialise()
{
    BaseManager::Initialise();
    ReadTuning();
    ResetPose();
    // Slots 10 and 11 are the pointer's normalised position, so it starts in the middle of the
    // screen. The saved copy gets the same because ResetInput goes back to it.
    m_input.values[10] = m_input.saved[10] = 0.5f;
    m_input.values[11] = m_input.saved[11] = 0.5f;
    m_dragStart = {0.5f, 0.5f};
    m_pointerPan = 0;
    m_stickPan = 0;
    m_secondsSinceManualPan = 0.0f;
    // Starting in state 2 skips the first-frame step that empties the input values, which would
    // wipe the pointer position just set.
    m_inputState = 2;
    m_inputKind = 0;
    for (LookRecord& record : m_lookHistory)
        record = LookRecord{};
    LogicalGuiInput::RegisterHandler(kInputHandlerName, kInputHandlerId, &OnRoutedInput, this);
    m_handlerRegistered = 1;
    // A computer player's look-ahead worlds have no player steering their camera.
    if (IsSimulated() == 0)
        LogicalGuiInput::AddHandlerToNode(kNode_CameraMan, kInputHandlerName, kInputHandlerId);
    // Both areas hold this fresh state, so entering a replay before any save loads the reset
    // values.
    CopyReplayState(&m_replayA);
    CopyReplayState(&m_replayB);
}

int32_t CameraMan::GetRunState()
{
    return 3;
}

// The result is not held to 0..1: with distances 500 and 1500 a zoom of 1000 gives 0.5 and one of
// 1750 gives 1.25.
float CameraMan::ZoomFractionOf(float z) const
{
    // A far distance not beyond the close one has no range to be a fraction of.
    const float range = m_farDistance - m_closeDistance;
    return range > 0.0f ? (z - m_closeDistance) / range : 0.0f;
}

float CameraMan::GetManualControlTimeout(int32_t level) const
{
    return level >= 0 && level < kInterestLevelCount ? m_manualControlTimeout[level] : 0.0f;
}

// ---- the frame ----

float CameraMan::Update(float gameTime)
{
    // 1, 2: which creature the camera keeps, then a glide or the interest tracking.
    UpdateKeepCreatureFlag();
    // State 1 keeps tracking off as well, although UpdateGlide moves nothing until manual control
    // has turned it into 2.
    if (m_glideState == 1 || m_glideState == 2)
        UpdateGlide();
    else
        UpdateTracking();
    // 3.
    m_introInputIgnoreTimer -= kLogicStep;
    // 4: manual control. 5: pan input applies once per rendered frame.
    UpdateManualControl();
    // Cleared only now because the glide and the manual control both read it. With two updates
    // between renders, the second one finds it 0 and does not pan.
    m_renderedSinceUpdate = 0;
    // 6: a moved camera is pushed, and tracks faster the farther out it is.
    if (m_moved != 0)
    {
        m_moved = 0;
        m_changed = 1;
        // The close speed scales with the square of the minimum zoom factor: 0.5 and 400 give 100.
        // With 1000 as the far speed, a zoom fraction of 0.5 then gives 550.
        const float close = m_minZoomFactor * m_maxSpeedClose * m_minZoomFactor;
        m_maxTrackingSpeed = close + ZoomFractionOf(m_position.z) * (m_maxSpeedFar - close);
    }
    // 7.
    if (m_pointerPan != 0 || m_stickPan != 0)
        m_secondsSinceManualPan = 0.0f;
    else
        m_secondsSinceManualPan += kLogicStep;
    // 8: the shake; any offset must reach the scene camera.
    UpdateShake();
    if (m_shakeOffset.x != 0.0f || m_shakeOffset.y != 0.0f || m_shakeOffset.z != 0.0f)
        m_changed = 1;
    return BaseManager::Update(gameTime);
}

float CameraMan::RenderUpdate(float renderTime)
{
    // Tried again on each render until both the background camera and the renderer exist.
    if (m_layerBound == 0)
    {
        const CameraView view = CameraViews::Get();
        XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
        if (view.background != nullptr && renderer != nullptr)
        {
            renderer->SetLayerCamera(kBackgroundLayer, view.background);
            m_layerBound = 1;
        }
    }
    if (m_changed != 0)
    {
        m_changed = 0;
        PushPose();
    }
    m_renderedSinceUpdate = 1;
    return BaseManager::RenderUpdate(renderTime);
}

// Answers true at the first value that is infinite or no number, and the caller then drops the
// value or the move. The flag lets one warning out, so a stick that sends such values each frame
// does not fill the log.
bool CameraMan::RefusesNonFinite(const char* entry, std::initializer_list<float> values)
{
    for (float value : values)
    {
        if (std::isfinite(value))
            continue;
        if (m_nonFiniteLogged == 0)
        {
            m_nonFiniteLogged = 1;
            GameLogWarning("camera: a point that is no number reached its %s and was refused; the camera keeps "
                           "its place",
                           entry);
        }
        return true;
    }
    return false;
}

void CameraMan::PushPose()
{
    // The shake shifts the eye and the look point by the same amount, so the view slides and does
    // not turn.
    XVector3f eye{m_position.x + m_shakeOffset.x, m_position.y + m_shakeOffset.y, m_position.z + m_shakeOffset.z};
    const XVector3f look{m_lookPoint.x + m_shakeOffset.x, m_lookPoint.y + m_shakeOffset.y,
                         m_lookPoint.z + m_shakeOffset.z};
    // The scene camera, the backgrounds and the listener keep the last pose that was a pose.
    if (RefusesNonFinite("pose push", {eye.x, eye.y, eye.z, look.x, look.y, look.z}))
        return;
    // At rest the eye sits on whole units, so nothing shimmers between frames.
    const float raw = m_rawPanVelocity.x * m_rawPanVelocity.x + m_rawPanVelocity.y * m_rawPanVelocity.y;
    // Truncation goes toward zero: 12.7 becomes 12 and -12.7 becomes -12. The test above takes the
    // wanted velocity and not the smoothed one, so the eye already sits on whole units while a pan
    // coasts to a stop.
    if (raw < 1e-9f)
        eye = {std::trunc(eye.x), std::trunc(eye.y), std::trunc(eye.z)};
    const CameraView view = CameraViews::Get();
    XCamera* scene = m_sceneCamera.Get() != nullptr ? m_sceneCamera.Get() : view.scene;
    if (scene != nullptr)
    {
        scene->SetPosition(eye);
        scene->SetTarget(look);
    }
    if (view.background != nullptr)
    {
        // The background camera keeps its own x and y and takes only the zoom from this one.
        const XVector3f position = *view.background->GetPosition();
        const XVector3f target = *view.background->GetTarget();
        view.background->SetPosition({position.x, position.y, eye.z});
        view.background->SetTarget({target.x, target.y, look.z});
    }
    if (BackgroundMan::GetInstance() != nullptr)
    {
        // The border's margins follow the pushed zoom, shake included, so a new zoom reaches them
        // here and not when m_position changes.
        const float fraction = ZoomFractionOf(eye.z);
        m_renderZoomFraction = fraction;
        m_activityBorder.SetZoomFraction(fraction);
        if (view.third != nullptr)
        {
            // The same fraction is laid over another range: with a close distance of 500 and a
            // limit of 2500, 0.5 puts this camera at 1500.
            view.third->SetPosition(
                {eye.x, eye.y, m_closeDistance + fraction * (m_farLandscapeLimit - m_closeDistance)});
            view.third->SetTarget(look);
        }
    }
    XAudioManager* audio = GetAudioManager();
    IXListener* listener = audio != nullptr ? audio->GetListener() : nullptr;
    // The pad focus at the end depends on the listener too.
    if (listener == nullptr)
        return;
    // The listener sits by the look point, one unit off it, so zooming out does not carry it away
    // from what is on screen.
    listener->SetPosition({look.x, look.y, look.z + 1.0f});
    const XVector3f forward = ViewDirection(eye, look);
    const XVector3f up = scene != nullptr ? ViewDirection({0.0f, 0.0f, 0.0f}, *scene->GetUp()) : XVector3f{0.0f, 1.0f, 0.0f};
    listener->SetOrientation(forward, up);
    if (PadInteractionMan* pads = PadInteractionMan::GetInstance())
        pads->SetCameraFocus({look.x, look.y}, m_closeDistance != 0.0f ? eye.z / m_closeDistance : 0.0f);
}

void CameraMan::OnDetached()
{
    // Without its own reference the camera falls back on the scene camera that CameraViews gives.
    m_sceneCamera.Reset();
    BaseManager::OnDetached();
}

void CameraMan::ReleaseReferences()
{
    for (HuxPtr<IXUnknown>& text : m_debugText)
        text.Reset();
    BaseManager::ReleaseReferences();
}

// ---- snapshots: only the checksum and description of the input block ----

uint32_t CameraMan::GetSnapshotSize(uint8_t)
{
    return 0;
}

int32_t CameraMan::IsSnapshotEnabled()
{
    return 0;
}

uint32_t CameraMan::SaveSnapshot(uint8_t*)
{
    return 0;
}

uint32_t CameraMan::LoadSnapshot(const uint8_t*)
{
    return 0;
}

uint32_t CameraMan::CompareSnapshot(const uint8_t*, const uint8_t*, SnapshotCompare*, uint32_t)
{
    return 0;
}

uint32_t CameraMan::GetSnapshotChecksum()
{
    // The checksum runs over the raw bytes of the block. Equal input must therefore mean equal
    // bytes, which is why the constructor clears the block as a whole.
    return BaseManager::GetSnapshotChecksum() + Snapshot::Checksum(&m_input, sizeof(m_input));
}

XString CameraMan::DescribeSnapshot()
{
    XString text;
    text.Format(" %08x ", Snapshot::Checksum(&m_input, sizeof(m_input)));
    return text;
}

const char* CameraMan::GetSnapshotFieldName(uint32_t offset)
{
    if (offset < sizeof(InputBlock))
        return "CameraMan input";
    // The input block comes first in the layout described, so the base class gets the offset
    // counted from its own start.
    return BaseManager::GetSnapshotFieldName(offset - uint32_t(sizeof(InputBlock)));
}

// ---- input ----

uint8_t CameraMan::SlotOfAction(int32_t action)
{
    // The actions are registered once at start-up; the camera learns their numbers on its
    // first event.
    if (m_actionSlotsFilled == 0)
    {
        // Actions the camera does not use keep 255. A slot whose action is not found is left out
        // of the table and gets no events.
        std::memset(m_actionSlots, kNoSlot, sizeof(m_actionSlots));
        for (uint32_t slot = 0; slot < kInputSlotCount; ++slot)
        {
            const int32_t index = FindInputAction(kInputActions[slot]);
            if (index >= 0 && uint32_t(index) < kActionTableSize)
                m_actionSlots[index] = uint8_t(slot);
        }
        m_actionSlotsFilled = 1;
    }
    return action >= 0 && uint32_t(action) < kActionTableSize ? m_actionSlots[action] : kNoSlot;
}

int32_t CameraMan::OnRoutedInput(void* context, int32_t kind, int32_t action, float value)
{
    // The context is the camera that Initialise passed when it registered the handler.
    static_cast<CameraMan*>(context)->OnInputEvent(kind, action, value);
    return 0;
}

void CameraMan::OnInputEvent(int32_t kind, int32_t action, float value)
{
    if (kind == LogicalGuiInput::kEvent_EndOfFrame)
    {
        // Bits 0 to 2 are the lasting state and carry over; bits 3 to 7 mark what happened this
        // frame and are dropped.
        for (uint8_t& flags : m_input.flags)
            flags &= 0x07;
        return;
    }
    if (kind == LogicalGuiInput::kEvent_FullReset)
    {
        ResetInput();
        return;
    }
    const uint8_t slot = SlotOfAction(action);
    if (slot == kNoSlot)
        return;
    uint8_t& flags = m_input.flags[slot];
    switch (kind)
    {
    case 13: break;
    // Kinds 16, 15 and 14 each replace the lasting bits with their own and add a one-frame bit.
    // Kind 16 turns 0x00 into 0x21, and the end of the frame leaves 0x01, still held. Kind 15 then
    // gives 0x42, which the 0x05 test no longer sees.
    case 16: flags = uint8_t((flags & 0xF9) | 0x21); break;
    case 15: flags = uint8_t((flags & 0xF8) | 0x42); break;
    case 14: flags = uint8_t((flags & 0x78) | 0x84); break;
    case 17: flags |= 0x10; break;
    case 18: flags |= 0x08; break;
    default: return;
    }
    // A stick or pointer that reports no number pushes nothing: carried into the pan it would
    // leave the camera nowhere for good.
    m_input.values[slot] = RefusesNonFinite("input", {value}) ? 0.0f : value;
}

void CameraMan::ResetInput()
{
    // The values go back to the saved ones and not to zero, so the pointer returns to its saved
    // place. Clearing the flags lets go of everything held.
    std::memcpy(m_input.values, m_input.saved, sizeof(m_input.values));
    std::memset(m_input.flags, 0, sizeof(m_input.flags));
    m_input.mask[0] = 0xFF;
    m_input.mask[1] = 0xFF;
    m_input.mask[2] = 0x3F;
}

// Switching on goes through state 1, which makes the next manual update empty the values. A state
// of 1 or 2 is left alone, so repeated calls do not wipe live input.
void CameraMan::SetInputEnabled(bool on)
{
    if (!on)
        m_inputState = 0;
    else if (m_inputState != 1 && m_inputState != 2)
        m_inputState = 1;
}

void CameraMan::ResetTracking()
{
    if (m_candidateMode == 2)
        m_candidateMode = 1;
    // Tracking mode 2 keeps its activity, look timer and weight; only a candidate in mode 2 has
    // been turned back by now.
    if (m_trackingMode == 2)
        return;
    m_activityKey = -1;
    m_lookTimer = kInitialLookTimer;
    m_weight = -1.0f;
}

void CameraMan::HoldPosition()
{
    // The centre is taken from m_position, so the camera must already stand where it is to stay.
    m_centrePosition = {m_position.x, m_position.y};
    m_trackingMode = 0;
}

// ---- pose and limits ----

void CameraMan::GetPosition(float* x, float* y, float* zoom) const
{
    if (x != nullptr)
        *x = m_position.x;
    if (y != nullptr)
        *y = m_position.y;
    if (zoom != nullptr)
        *zoom = m_position.z;
}

bool CameraMan::IsOffScreen(float x, float y) const
{
    XCamera* scene = m_sceneCamera.Get() != nullptr ? m_sceneCamera.Get() : CameraViews::Get().scene;
    const XVector2f screen = WorldToScreen(scene, x, y);
    // An eye on the world plane (no zoom yet) sees none of it: the projection answers no number,
    // and a point that has no place on the screen is off it.
    return !(screen.x >= 0.0f && screen.x <= 1.0f && screen.y >= 0.0f && screen.y <= 1.0f);
}

void CameraMan::AttachSceneCamera()
{
    const CameraView view = CameraViews::Get();
    // Without a scene camera nothing is changed, so the close distance and the bounds keep their
    // earlier values.
    if (view.scene == nullptr)
        return;
    m_sceneCamera = view.scene;
    float side = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    GameVars::ToFloat("?Camera.Overscan.Side", &side);
    GameVars::ToFloat("?Camera.Overscan.Top", &top);
    GameVars::ToFloat("?Camera.Overscan.Bottom", &bottom);
    WS_Rect world{0.0f, 0.0f, 0.0f, 0.0f};
    if (const WS_System* system = WS_System::GetInstance())
        world = system->GetWorldBounds();
    const XVector2f below = MatchSpec::GetCameraBufferBL();
    const XVector2f above = MatchSpec::GetCameraBufferTR();
    const LegacyLandscape* landscape = LegacyLandscape::Peek();
    const float scale = landscape != nullptr ? landscape->GetScale()[0] : 1.0f;
    // The distance at which the view is as wide as the scaled display: scale 1, width 1920 and
    // tangent 0.5 give 1920, which the minimum zoom factor then scales.
    if (view.halfWidthTangent > 0.0f)
        m_closeDistance = m_minZoomFactor * (scale * view.displayWidth * 0.5f / view.halfWidthTangent);
    // The overscan and the match's camera buffers both widen the world: a left edge of 0, a side
    // of 100 and a buffer of 50 give -150.
    SetBounds({world.left - side - below.x, world.bottom - bottom - below.y},
              {world.right + side + above.x, world.top + top + above.y});
    // Asks for a push although m_position has not moved, so the newly attached camera gets its
    // pose on the next render.
    m_changed = 1;
}

void CameraMan::SetBounds(const XVector2f& minimum, const XVector2f& maximum)
{
    m_boundsMin = minimum;
    m_boundsMax = maximum;
    const CameraView view = CameraViews::Get();
    XCamera* scene = m_sceneCamera.Get() != nullptr ? m_sceneCamera.Get() : view.scene;
    // The bounds are already stored at this point; only the landscape limit keeps its old value.
    if (scene == nullptr)
        return;
    XVector2f size{1.0f, 1.0f};
    GameVars::ToVector2("?Camera.MaxLandscapeSize", &size);
    const XCameraProjection& p = *scene->GetProjection();
    const float k = p.Orthographic != 0 ? view.zoomBase * view.zoomFactor : 1.0f;
    // The distance at which the landscape size fills the view. A width of 4000 over a span of 2
    // gives 2000, a height of 1500 over a span of 1 gives 1500, and the larger one fits both axes.
    const float dx = k * size.x / (p.Right - p.Left);
    const float dy = k * size.y / (p.Top - p.Bottom);
    m_farLandscapeLimit = std::max(dx, dy);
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
    if (minimum != nullptr)
        *minimum = m_boundsMin.x;
    if (maximum != nullptr)
        *maximum = m_boundsMax.x;
}

// Gives the offsets from the eye to the screen's corners in the world, in the order bottom left,
// top left, bottom right, top right, which ClampToBounds unpacks by index. Without a scene camera
// they are zero, so the eye itself is held in the bounds.
void CameraMan::CornerOffsets(const XVector3f& position, XVector2f corners[4]) const
{
    const CameraView view = CameraViews::Get();
    XCamera* scene = m_sceneCamera.Get() != nullptr ? m_sceneCamera.Get() : view.scene;
    if (scene == nullptr)
    {
        for (uint32_t i = 0; i < 4; ++i)
            corners[i] = {0.0f, 0.0f};
        return;
    }
    const XCameraProjection& p = *scene->GetProjection();
    const float a[4] = {p.Left, p.Left, p.Right, p.Right};
    const float c[4] = {p.Bottom, p.Top, p.Bottom, p.Top};
    if (p.Orthographic != 0)
    {
        // Orthographic offsets come from the view's current zoom factor and not from position.z: a
        // scale of 2 turns -800 into -400. A caller that changes the zoom factor therefore has to
        // clamp again.
        const float k = view.zoomBase * view.zoomFactor;
        const float inverse = k != 0.0f ? 1.0f / k : 1.0f;
        for (uint32_t i = 0; i < 4; ++i)
            corners[i] = {a[i] * inverse, c[i] * inverse};
        return;
    }
    // The view leans by m_targetYOffset, so the corners need not lie evenly around the eye.
    const XVector3f d = ViewDirection(position, {position.x, position.y + m_targetYOffset, 0.0f});
    for (uint32_t i = 0; i < 4; ++i)
        corners[i] = PlaneOffsetThrough(position, d, a[i], c[i]);
}

void CameraMan::ClampToBounds(XVector3f* position) const
{
    if (position == nullptr)
        return;
    XVector2f corner[4];
    CornerOffsets(*position, corner);
    const XVector2f &bottomLeft = corner[0], &topLeft = corner[1], &bottomRight = corner[2], &topRight = corner[3];
    // Bounds of 0 to 1000 with corners 300 to either side leave the eye 300 to 700, so an x of 200
    // becomes 300. The plain bound takes part as well, which keeps the eye inside even when the
    // corners on one side lean inward.
    const float lowX = std::max({m_boundsMin.x, m_boundsMin.x - bottomLeft.x, m_boundsMin.x - topLeft.x});
    const float highX = std::min({m_boundsMax.x, m_boundsMax.x - bottomRight.x, m_boundsMax.x - topRight.x});
    const float lowY = std::max({m_boundsMin.y, m_boundsMin.y - bottomLeft.y, m_boundsMin.y - bottomRight.y});
    const float highY = std::min({m_boundsMax.y, m_boundsMax.y - topLeft.y, m_boundsMax.y - topRight.y});
    position->x = Limit(position->x, lowX, highX);
    position->y = Limit(position->y, lowY, highY);
    if (LegacyLandscape::IsClosedCavern())
    {
        // A closed cavern keeps the screen's corners inside the landscape itself; its top may
        // show the overscan only while the water has risen past the middle.
        const XVector3f d = ViewDirection(*position, {position->x, position->y + m_targetYOffset, 0.0f});
        const CameraView view = CameraViews::Get();
        XCamera* scene = m_sceneCamera.Get() != nullptr ? m_sceneCamera.Get() : view.scene;
        XVector2f low{0.0f, 0.0f}, high{0.0f, 0.0f}, centre{0.0f, 0.0f};
        if (scene != nullptr)
        {
            const XCameraProjection& p = *scene->GetProjection();
            low = PlaneOffsetThrough(*position, d, p.Left, p.Bottom);
            high = PlaneOffsetThrough(*position, d, p.Right, p.Top);
            // The middle of the screen serves as the reference below, so the lean of the view
            // drops out of the distances to the edges.
            centre = PlaneOffsetThrough(*position, d, (p.Left + p.Right) * 0.5f, (p.Bottom + p.Top) * 0.5f);
        }
        const WS_Rect rect = LegacyLandscape::GetLandscapeRect();
        position->x = Limit(position->x, rect.left + (centre.x - low.x), rect.right - (high.x - centre.x));
        float topLimit = rect.top - (high.y - centre.y);
        // A landscape from 0 to 1000 has its middle at 500, and water at 500 or more adds the
        // overscan to the top limit.
        if ((rect.top + rect.bottom) * 0.5f <= BaseTurnStats::GetWaterLevel(false))
            topLimit += m_cavernTopOverscan;
        // The top limit comes from the landscape, while the lower one is still that of the world
        // bounds.
        position->y = Limit(position->y, lowY, topLimit);
    }
    // Rounding comes after the limits, so a limit of 300.4 leaves the eye at 300. The zoom is
    // rounded but not limited here; its range is up to the callers.
    position->x = RoundAway(position->x);
    position->y = RoundAway(position->y);
    position->z = RoundAway(position->z);
}

void CameraMan::MoveTo(float x, float y)
{
    if (RefusesNonFinite("move", {x, y}))
        return;
    // During a glide or a pointer pan the point is only noted and the camera stays. The same
    // request made again afterwards counts as a repeat.
    if (m_glideState == 2 || m_pointerPan != 0)
    {
        m_lastMoveTo = {x, y};
        m_hasLastMoveTo = 1;
        return;
    }
    // The distance is taken from the last request and not from the camera, so a caller may ask for
    // the same point each frame without undoing a pan made since.
    const float dx = x - m_lastMoveTo.x;
    const float dy = y - m_lastMoveTo.y;
    if (m_hasLastMoveTo != 0 && dx * dx + dy * dy < 1.0f)
        return;
    m_lastMoveTo = {x, y};
    m_hasLastMoveTo = 1;
    XVector3f first{x, y, m_position.z};
    ClampToBounds(&first);
    const CameraView view = CameraViews::Get();
    XCamera* scene = m_sceneCamera.Get() != nullptr ? m_sceneCamera.Get() : view.scene;
    if (scene != nullptr && scene->GetProjection()->Orthographic != 0 && view.zoomBase != 0.0f)
        CameraViews::SetZoomFactor(first.z / view.zoomBase);
    // The zoom factor just set changes the corner offsets of an orthographic view, so the limits
    // are worked out a second time.
    XVector3f second = first;
    ClampToBounds(&second);
    m_position = second;
    m_lookPoint = {second.x, second.y + m_targetYOffset, 0.0f};
    m_moved = 1;
    m_restPosition = first;
    // Speed left over from a pan would otherwise carry the camera off the new point.
    m_panVelocity = {0.0f, 0.0f};
    m_rawPanVelocity = {0.0f, 0.0f};
}

// Sets the pose only. The zoom factor, the resting position, the pan and the curves stay as they
// are, so the intro sets the render zoom before it jumps and starts its glide after.
void CameraMan::JumpTo(const XVector3f& position)
{
    if (RefusesNonFinite("move", {position.x, position.y, position.z}))
        return;
    XVector3f clamped = position;
    ClampToBounds(&clamped);
    m_position = clamped;
    m_lookPoint = {clamped.x, clamped.y + m_targetYOffset, 0.0f};
    m_moved = 1;
}

// ---- round and replays ----

void CameraMan::ResetForRound()
{
    ResetPose();
}

// The position and the look point are not copied, so going in or out of a replay state does not
// move the camera by itself.
void CameraMan::CopyReplayState(ReplayArea* to) const
{
    to->shake = m_shake;
    to->zoomKick = m_zoomKick;
    to->glideState = m_glideState;
    for (uint32_t axis = 0; axis < 3; ++axis)
        to->curves[axis] = m_curves[axis];
    to->glideHoldTime = m_glideHoldTime;
    to->trackingMode = m_trackingMode;
    to->candidateMode = m_candidateMode;
}

void CameraMan::SaveReplayState()
{
    CopyReplayState(&m_replayA);
}

void CameraMan::EnterReplayState()
{
    // The live state has to be put away first, because the lines below overwrite it with the one
    // SaveReplayState kept.
    CopyReplayState(&m_replayB);
    m_shake = m_replayA.shake;
    m_zoomKick = m_replayA.zoomKick;
    m_glideState = m_replayA.glideState;
    for (uint32_t axis = 0; axis < 3; ++axis)
        m_curves[axis] = m_replayA.curves[axis];
    m_glideHoldTime = m_replayA.glideHoldTime;
    m_trackingMode = m_replayA.trackingMode;
    m_candidateMode = m_replayA.candidateMode;
}

void CameraMan::LeaveReplayState()
{
    // The live glide goes on along its own curves, not the replay's.
    m_shake = m_replayB.shake;
    // Area B is filled by EnterReplayState, so that has to come first; otherwise this brings back
    // an older state, such as the one from Initialise.
    m_zoomKick = m_replayB.zoomKick;
    m_glideState = m_replayB.glideState;
    for (uint32_t axis = 0; axis < 3; ++axis)
        m_curves[axis] = m_replayB.curves[axis];
    m_glideHoldTime = m_replayB.glideHoldTime;
    m_trackingMode = m_replayB.trackingMode;
    m_candidateMode = m_replayB.candidateMode;
}
