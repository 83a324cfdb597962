// The camera's manual control: the routed camera actions turned, once a logic frame, into a
// smoothed pan velocity, zoom glides, the centring on the current creature and the manual
// state that holds interest tracking off.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Skurls/App/GameVars.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Landscape/BuildingMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Replay/ReplayFileMan.h"
#include "XBase/HuxClock.h"
#include "XMath/XMathFunctions.h"

namespace
{
// The slots by name.
enum Slot : uint32_t
{
    // The order is the index into the input block's values, flags and mask, and it matches the
    // action names in CameraMan.cpp, so both lists change together. The 22 slots fill the mask
    // bytes 0xFF, 0xFF and 0x3F.
    kTrackLeft, kTrackRight, kTrackUp, kTrackDown, kAxisX, kAxisY, kLeft, kRight, kUp, kDown,
    kPointerX, kPointerY, kDeltaX, kDeltaY, kZoomToggle, kZoomIn, kZoomOut, kZoomInPad, kZoomOutPad,
    kSelectRight, kCentre, kAnyInput
};
constexpr float kDeadZone = 0.2f;
constexpr float kRampDeflection = 0.5f;
// The ramp runs from 1/8 of the stick's speed to all of it over one second of the clock.
constexpr float kRampMilliseconds = 1000.0f;

double EngineMilliseconds()
{
    return double(HuxGetTickCount());
}

bool SharedTimeIntro()
{
    const ReplayFileMan* files = ReplayFileMan::GetInstance();
    return MatchSpec::IsNetworkGame() || (files != nullptr && files->IsActive());
}
} // namespace

// The rows follow m_inputKind: 0 mouse, 1 stick, 2 keyboard. A profile's sensitivity scales the
// move speed alone, not the smoothing, and the keyboard's is fixed at 1. Slot 3 reads
// "?PadCameraSensitivity03"; without a profile manager slot 0 is used.
void CameraMan::LoadSensitivity()
{
    const uint32_t slot = ProfileMan::GetInstance() != nullptr ? ProfileMan::GetInstance()->GetPrimaryProfileSlot() : 0;
    char key[64];
    float pad = 1.0f;
    float mouse = 1.0f;
    std::snprintf(key, sizeof(key), "?PadCameraSensitivity%02u", slot);
    GameVars::ToFloat(key, &pad);
    std::snprintf(key, sizeof(key), "?MouseCameraSensitivity%02u", slot);
    GameVars::ToFloat(key, &mouse);
    using GameVars::GetCameraFloat;
    const char* const kinds[3] = {"Mouse", "StickPC", "Keyboard"};
    const float sensitivity[3] = {mouse, pad, 1.0f};
    for (uint32_t kind = 0; kind < 3; ++kind)
    {
        m_panSpeeds[kind].move = GetCameraFloat("Input", kinds[kind], "MoveSpeed") * sensitivity[kind];
        m_panSpeeds[kind].acceleration = GetCameraFloat("Input", kinds[kind], "AccelerationFactor");
        m_panSpeeds[kind].deceleration = GetCameraFloat("Input", kinds[kind], "DecelerationFactor");
    }
}

bool CameraMan::IsInputBlocked() const
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    return NetGame::IsInputLocked(1) || NetGame::IsInputLocked(2) || NetGame::IsInputLocked(3) ||
           (cache != nullptr && cache->InviteInputLock != 0);
}

// Four states: 0 at rest, 1 rising, 2 at full speed, -1 falling. The timer runs down from 1000
// while rising and back up while falling, so a stick let go and pushed again carries on from its
// present speed. It has to run each frame, deflected or not, or the next elapsed time would cover
// the whole gap.
void CameraMan::StepStickRamp(bool deflected)
{
    const double clock = m_clock != nullptr ? m_clock() : EngineMilliseconds();
    const float elapsed = float(clock - m_rampLastClock);
    // A timer of 1000 gives 0.125, 500 gives 0.5625 and 0 gives 1.
    const float ramp = (1.0f - m_rampTimer / kRampMilliseconds) * 0.875f + 0.125f;
    if (deflected)
    {
        if (m_rampState == 0 || m_rampState == -1)
        {
            // Only a start from rest resets the timer. Caught while falling with the timer at 400,
            // the ramp resumes at 0.6 * 0.875 + 0.125 = 0.65.
            if (m_rampState == 0)
            {
                m_rampTimer = kRampMilliseconds;
                m_rampFactor = 0.125f;
            }
            m_rampState = 1;
        }
        else if (m_rampState == 1)
        {
            m_rampFactor = ramp;
            if (m_rampTimer <= 0.0f)
            {
                m_rampState = 2;
                m_rampFactor = 1.0f;
            }
            else
                m_rampTimer -= elapsed;
        }
        else
            m_rampFactor = 1.0f;
    }
    else if (m_rampState == 0)
        m_rampFactor = 0.125f;
    else if (m_rampState == 2)
    {
        m_rampTimer = 0.0f;
        m_rampState = -1;
    }
    else if (m_rampState == 1)
        m_rampState = -1;
    else
    {
        m_rampFactor = ramp;
        if (m_rampTimer >= kRampMilliseconds)
            m_rampState = 0;
        else
            m_rampTimer += elapsed;
    }
    m_rampLastClock = clock;
}

// Goes through MoveTo. For a creature in a building that the building manager does not count as
// the viewer's, the goal is the building's anchor instead of the creature's own position. Nothing
// happens while creatures are being placed or when there is no current one.
void CameraMan::CentreOnCreature()
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    SkurlMan* skurls = SkurlMan::GetInstance();
    Skurl* creature = skurls != nullptr ? skurls->GetCurrentCreature() : nullptr;
    if ((turn != nullptr && turn->IsPlacingSkurls()) || creature == nullptr)
        return;
    XVector2f at = creature->GetWorldPosition();
    if (const BuildingMan* buildings = BuildingMan::Get())
    {
        const int32_t building = buildings->GetSkurlBuilding(creature);
        const int32_t team = BaseTurnStats::GetCurrentTeam();
        const int32_t alliance = team >= 0 ? MatchSpec::GetTeamAlliance(uint32_t(team)) : -1;
        if (building > 0 &&
            !buildings->IsViewerCreature(alliance, creature, skurls->GetCurrentIndex(), creature->GetAllianceIndex()))
        {
            // The anchor is read once and kept while the index stays the same; ResetPose puts the
            // index back to -1, so the next call reads it again.
            if (building != m_buildingIndex)
            {
                m_buildingIndex = building;
                m_buildingPosition = buildings->GetBuildingAnchor(building);
            }
            at = m_buildingPosition;
        }
    }
    // MoveTo drops a request less than one unit from the last one. Clearing the flag lets a player
    // who panned away come back to a creature that has not moved.
    m_hasLastMoveTo = 0;
    MoveTo(at.x, at.y);
}

// m_inputState drives this: 0 blocked, 1 first frame after a block, 2 normal. Keys, stick or drag
// give one wanted velocity, which is smoothed into m_panVelocity and then moves the camera. Update
// must call it before clearing m_renderedSinceUpdate, which step 13 reads.
void CameraMan::UpdateManualControl()
{
    // 1. Blocked input: nothing moves by the player's hand, and a glide stops where it is.
    if (IsInputBlocked())
    {
        m_inputState = 0;
        m_dragDelta = {0.0f, 0.0f};
        m_rawPanVelocity = {0.0f, 0.0f};
        m_panVelocity = {0.0f, 0.0f};
        // Only a running glide is dropped. One still in state 1 waits out the block, since the
        // change to state 2 lies below this return.
        if (m_glideState == 2)
        {
            m_glideState = 0;
            m_introRunning = 0;
        }
        return;
    }
    // 2.
    if (m_inputState == 0)
        m_inputState = 1;
    if (m_glideState == 1)
        m_glideState = 2;
    const float* v = m_input.values;
    auto enabled = [this](uint32_t slot) { return (m_input.mask[slot / 8] & (1u << (slot % 8))) != 0; };
    // The bits in 0x05 outlast the end of a frame and those in 0xA0 do not, so held() answers for
    // as long as the action lasts and the 0xA0 tests once per event.
    auto held = [&](uint32_t slot) { return enabled(slot) && (m_input.flags[slot] & 0x05) != 0; };
    // 3. Any input skips the intro, unless a paused one waits on the peers or a replay.
    const bool skippable = !SharedTimeIntro() || m_introStartPaused == 0;
    if (m_introInputIgnoreTimer <= 0.0f && m_introRunning != 0 && enabled(kAnyInput) &&
        (m_input.flags[kAnyInput] & 0xA0) != 0 && skippable)
        SkipIntro();
    // 4. The first frame after unblocking starts from nothing held.
    if (m_inputState == 1)
        std::fill(std::begin(m_input.values), std::end(m_input.values), 0.0f);
    // 5. Digital pan.
    XVector2f digital{0.0f, 0.0f};
    if (held(kTrackLeft))
        digital.x = -1.0f;
    if (held(kTrackRight))
        digital.x = 1.0f;
    if (held(kTrackUp))
        digital.y = 1.0f;
    if (held(kTrackDown))
        digital.y = -1.0f;
    const bool digitalPan = digital.x != 0.0f || digital.y != 0.0f;
    if (digitalPan)
        m_inputKind = 2;
    // 6. The stick, overridden by the keys.
    XVector2f analogue{0.0f, 0.0f};
    if (enabled(kAxisX) && std::fabs(v[kAxisX]) > kDeadZone)
        analogue.x = v[kAxisX];
    if (enabled(kAxisY) && std::fabs(v[kAxisY]) > kDeadZone)
        analogue.y = v[kAxisY];
    if (analogue.x != 0.0f || analogue.y != 0.0f)
        m_inputKind = 1;
    bool keyPan = false;
    const bool left = held(kLeft), right = held(kRight), up = held(kUp), down = held(kDown);
    if (left || right || up || down)
    {
        keyPan = true;
        m_inputKind = 2;
        // Left and right together give 0, unlike the track slots above, where the later test wins.
        // It still counts as a key pan, so the stick stays ignored.
        digital = {left && !right ? -1.0f : (right && !left ? 1.0f : 0.0f),
                   up && !down ? 1.0f : (down && !up ? -1.0f : 0.0f)};
        analogue = {0.0f, 0.0f};
    }
    // 7.
    const bool analoguePan = analogue.x != 0.0f || analogue.y != 0.0f;
    StepStickRamp(std::fabs(v[kAxisX]) >= kRampDeflection || std::fabs(v[kAxisY]) >= kRampDeflection);
    // 8.
    if (digitalPan || keyPan || analoguePan)
        m_pointerPan = 0;
    m_stickPan = (analoguePan || keyPan) ? 1 : 0;
    // 9. The drag: its velocity smoothed over frames, 0.8 of the last and 0.2 of this one.
    const XVector2f delta{enabled(kDeltaX) ? v[kDeltaX] : 0.0f, enabled(kDeltaY) ? v[kDeltaY] : 0.0f};
    // Step 4 has just zeroed the values, so this wipes any drag left over from before the block.
    if (m_inputState == 1)
        m_dragDelta = {-delta.x, -delta.y};
    m_dragStart = {enabled(kPointerX) ? v[kPointerX] : 0.0f, enabled(kPointerY) ? v[kPointerY] : 0.0f};
    // From rest, a steady delta of 10 gives -2, then -3.6, then -4.88, closing in on -10. Once the
    // pointer stops, the value shrinks by a fifth each frame.
    const XVector2f pointer{0.8f * m_dragDelta.x - 0.2f * delta.x, 0.8f * m_dragDelta.y - 0.2f * delta.y};
    m_dragDelta = pointer;
    if ((pointer.x != 0.0f || pointer.y != 0.0f) && m_keepCreature == 0)
    {
        m_pointerPan = 1;
        m_inputKind = 0;
    }
    // 10. The velocity of the kind in use.
    const PanSpeed& speed = m_panSpeeds[std::min(m_inputKind, 2u)];
    // Digital input uses the speed of the kind in use, the stick its own row and the ramp factor:
    // pushed to 0.4 from rest it pans at 0.05 of its move speed.
    XVector2f velocity{digital.x * speed.move + analogue.x * m_rampFactor * m_panSpeeds[1].move,
                       digital.y * speed.move + analogue.y * m_rampFactor * m_panSpeeds[1].move};
    float acceleration = speed.acceleration;
    float deceleration = speed.deceleration;
    if (m_pointerPan != 0 && !NetGame::IsInputLocked(0) && !NetGame::IsInputLocked(3))
    {
        const PanSpeed& p = m_panSpeeds[0];
        // The smoothed drag is already negated, so x pans against the pointer and y, negated
        // twice, pans with it.
        velocity = {pointer.x * p.move, pointer.y * -p.move};
        acceleration = p.acceleration;
        deceleration = p.deceleration;
        // Below a length of 1 the drag stops counting as a manual pan, though this frame still
        // uses its velocity. The negated test also catches a length that is no number.
        if (!(XMath::Sqrt(pointer.x * pointer.x + pointer.y * pointer.y) >= 1.0f))
            m_pointerPan = 0;
    }
    else
        m_pointerPan = 0;
    // 11.
    if (held(kCentre))
        CentreOnCreature();
    // 12.
    if (UpdateZoomInput())
    {
        if (m_inputKind == 1)
            m_stickPan = 1;
        else
            m_pointerPan = 1;
    }
    // 13. The pan, once a rendered frame.
    if (m_renderedSinceUpdate != 0)
    {
        if (m_inputState == 1 || m_introInputIgnoreTimer > 0.0f)
            velocity = {0.0f, 0.0f};
        else
        {
            // At the close distance the factor is 1; at twice that distance with a multiplier of
            // 0.5 it is 1.5, so panning is quicker farther out.
            const float k = m_closeDistance != 0.0f ? m_trackMultiplier * (m_position.z / m_closeDistance - 1.0f) + 1.0f
                                                    : 1.0f;
            velocity = {velocity.x * k, velocity.y * k};
        }
        m_rawPanVelocity = velocity;
        const float smoothed = m_panVelocity.x * m_panVelocity.x + m_panVelocity.y * m_panVelocity.y;
        const float raw = velocity.x * velocity.x + velocity.y * velocity.y;
        // This is the share of the wanted velocity taken per rendered frame: with 0.25 and a
        // wanted 8 the pan goes 0, 2, 3.5.
        const float k = smoothed > raw ? deceleration : acceleration;
        m_panVelocity = {velocity.x * k + m_panVelocity.x * (1.0f - k), velocity.y * k + m_panVelocity.y * (1.0f - k)};
        if (m_panVelocity.x * m_panVelocity.x + m_panVelocity.y * m_panVelocity.y <= 0.0001f)
            m_panVelocity = {0.0f, 0.0f};
        else
        {
            // The player's pan takes over x and y while a zoom glide keeps running on z.
            if (m_glideState == 2)
                StopCurves(true, false);
            if (m_introRunning != 0 && skippable)
            {
                m_introRunning = 0;
                m_introStartPaused = 0;
            }
            XVector3f next{m_position.x + m_panVelocity.x, m_position.y + m_panVelocity.y, m_position.z};
            ClampToBounds(&next);
            m_position = next;
            m_lookPoint = {next.x, next.y + m_targetYOffset, 0.0f};
            m_moved = 1;
        }
    }
    // 15.
    if (m_inputState == 1)
        m_inputState = 2;
}

// Works out a new zoom and glides to it on z alone. Zoom in is tried first, then zoom out, then
// the toggle. The answer is true only if the goal differs from the present zoom, so pushing
// against a limit does not count as manual control.
bool CameraMan::UpdateZoomInput()
{
    if (m_introInputIgnoreTimer > 0.0f)
        return false;
    auto enabled = [this](uint32_t slot) { return (m_input.mask[slot / 8] & (1u << (slot % 8))) != 0; };
    const float* v = m_input.values;
    const float step = m_inputFactorConsole - 1.0f;
    float z = 0.0f;
    bool zoom = false;
    if (enabled(kZoomIn) && v[kZoomIn] > 0.0f)
    {
        if (m_introRunning != 0)
        {
            if (m_glideState == 2)
                m_glideState = 0;
            m_introRunning = 0;
            z = m_position.z;
            zoom = true;
        }
        else if (m_restPosition.z > m_closeDistance)
        {
            // Steps build on the resting zoom, the goal of the last glide, so repeated input adds
            // up while the camera is still on its way. With a factor of 1.1 a full step in divides
            // by 1.1, and a step out undoes it.
            z = m_restPosition.z / (step * v[kZoomIn] + 1.0f);
            zoom = true;
        }
    }
    else if (enabled(kZoomOut) && v[kZoomOut] > 0.0f)
    {
        if (m_introRunning != 0)
        {
            if (m_glideState == 2)
                m_glideState = 0;
            m_introRunning = 0;
            z = m_position.z;
            zoom = true;
        }
        else if (m_restPosition.z < m_farDistance)
        {
            z = m_restPosition.z * (step * v[kZoomOut] + 1.0f);
            zoom = true;
        }
    }
    else if (enabled(kZoomToggle) && (m_input.flags[kZoomToggle] & 0xA0) != 0)
    {
        z = m_position.z > m_toggleThresholdDistance ? m_closeDistance : m_farDistance;
        // The toggle takes the frame's input with it.
        std::fill(std::begin(m_input.values), std::end(m_input.values), 0.0f);
        std::fill(std::begin(m_input.flags), std::end(m_input.flags), uint8_t(0));
        m_input.mask[0] = 0xFF;
        m_input.mask[1] = 0xFF;
        m_input.mask[2] = 0x3F;
        zoom = true;
    }
    if (!zoom)
        return false;
    // std::clamp needs a low bound that is not above the high one, hence the max for a far
    // distance below the close one.
    z = std::clamp(z, m_closeDistance, std::max(m_closeDistance, m_farDistance));
    const bool changed = std::fabs(z - m_position.z) > 1e-9f;
    XVector3f rest{m_position.x, m_position.y, z};
    ClampToBounds(&rest);
    m_restPosition = rest;
    StartGlide(m_position, rest, m_animTime, 0.0f);
    // The glide sets up all three axes; x and y are dropped so that panning stays free during the
    // zoom.
    StopCurves(true, false);
    m_moved = 1;
    return changed;
}
