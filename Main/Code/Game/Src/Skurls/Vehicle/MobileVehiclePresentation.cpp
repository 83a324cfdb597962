// How a driven vehicle looks and sounds: from the drive output, the jump phase and the state
// bits it picks the movement and jump animations (channel 0, the impacts on 4, the turn on 5),
// runs the engine and land-move sounds, starts and stops the movement, engine, jump, landing and
// double-jump particle events and shakes the camera on landing. Nothing here moves the vehicle.
#include <cmath>

#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Vehicle/MobileVehicle.h"
#include "Skurls/Vehicle/VehiclePart.h"

namespace
{
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
// Speeds, top speeds and sound levels no greater than this count as zero. In UpdateSounds it also
// keeps a zero top speed from becoming the divisor.
constexpr float kStill = 1e-9f;
constexpr uint32_t kStopStyle = 1;
constexpr uint32_t kChannel_Base = 0;
constexpr uint32_t kChannel_Impact = 4;
constexpr uint32_t kChannel_Turn = 5;
constexpr float kKeepTime = -1.0f;

// Indexed by the kLook_ values, so the order here must follow that enumeration.
// UpdateJumpAnimation also relies on the jump entries standing last, as it scans from
// kLook_JumpStart to the end.
constexpr const char* kLookKeys[MobileVehicle::kLookCount] = {
    "MoveLeftAnim",  "MoveRightAnim", "MoveStartAnim",   "MoveEndAnim",    "TurnAnim",       "JumpStartAnim",
    "JumpRightAnim", "JumpLoopAnim",  "AfterTouchAnim", "LandImpactAnim", "WaterImpactAnim"};

// The particle events this presentation drives, by slot.
enum : uint32_t
{
    kEvent_EngineIdle = 1,
    kEvent_EngineMoving = 2,
    kEvent_MoveLeft = 3,
    kEvent_MoveRight = 4,
    kEvent_Jump = 5,
    kEvent_DoubleJump = 6,
    kEvent_Land = 7,
    kEvent_WaterMoveLeft = 13,
    kEvent_WaterMoveRight = 14,
    kEvent_WaterEngineIdle = 15,
};
} // namespace

// ---- definition ----

void MobileVehicle::ReadPresentation()
{
    // Filled as a fresh local and assigned whole at the end, so no value of an earlier definition
    // carries over.
    Presentation look{};
    for (uint32_t i = 0; i < kLookCount; ++i)
    {
        const char* name = nullptr;
        // A missing or empty key gives -1, which the selection code below takes as "no such
        // animation".
        const bool keyed = SUCCEEDED(ReadDefinitionText(kLookKeys[i], &name)) && name != nullptr && name[0] != '\0';
        look.animations[i] = keyed ? GetMeshAnimationIndex(name) : -1;
    }
    ReadDefinitionFloat("MoveAnimSpeedFactor", &look.moveAnimSpeedFactor);
    ReadDefinitionBool("MatchAnimToSpeed", &look.matchAnimToSpeed);
    // The definition holds degrees while IsLevel compares in radians, so 10 becomes about 0.1745.
    // Scaling only after a successful read leaves the default as it is.
    if (SUCCEEDED(ReadDefinitionFloat("LevelLenience", &look.levelLenience)))
        look.levelLenience *= kDegreesToRadians;
    ReadDefinitionFloat("LandingShake.ShakeDuration", &look.shakeDuration);
    ReadDefinitionFloat("LandingShake.ShakeFadeOffDuration", &look.shakeFadeOffDuration);
    ReadDefinitionFloat("LandingShake.ShakeMagnitudeX", &look.shakeMagnitude[0]);
    ReadDefinitionFloat("LandingShake.ShakeMagnitudeY", &look.shakeMagnitude[1]);
    ReadDefinitionFloat("LandingShake.ShakeFrequencyX", &look.shakeFrequency[0]);
    ReadDefinitionFloat("LandingShake.ShakeFrequencyY", &look.shakeFrequency[1]);
    // The key is spelt so in every definition file.
    ReadDefinitionFloat("DoubleJumpParticleDurtion", &look.doubleJumpEffectSecs);
    m_look = look;
}

// The body may lean either way by up to the lenience, the limit itself included.
bool MobileVehicle::IsLevel() const
{
    return std::fabs(GetBodyAngle()) <= m_look.levelLenience;
}

// ---- animations ----

void MobileVehicle::UpdateAnimations(float gameTime)
{
    if (CanAnimate() && !GetStateBit(kBit_Sinking))
    {
        // The jump goes first, because UpdateMoveAnimation stands back when it finds the jump
        // start on channel 0.
        UpdateJumpAnimation();
        UpdateMoveAnimation();
    }
    BaseVehicle::UpdateAnimations(gameTime);
}

// Busy means that a move animation plays on channel 0, not that the vehicle has speed. The end
// animation keeps this true after the drive output has dropped to zero, and the move particles
// last as long.
bool MobileVehicle::IsBusy()
{
    return IsLookPlaying(kChannel_Base, kLook_MoveLeft) || IsLookPlaying(kChannel_Base, kLook_MoveRight) ||
           IsLookPlaying(kChannel_Base, kLook_MoveStart) || IsLookPlaying(kChannel_Base, kLook_MoveEnd);
}

// Tells what channel 0 plays, not where the vehicle is, so it can stay true after IsJumping has
// turned false. UpdateJumpAnimation looks for exactly that difference. The jump loop does not
// count.
bool MobileVehicle::IsAirborne()
{
    return IsLookPlaying(kChannel_Base, kLook_JumpRight) || IsLookPlaying(kChannel_Base, kLook_JumpStart);
}

// Runs on the ground too, because the state machine in SelectJumpAnimation must also see landings
// and the end of an impact. It leaves the airborne and double-jump flags for UpdateParticles.
void MobileVehicle::UpdateJumpAnimation()
{
    // 1. What plays of the jump now.
    int32_t current = -1;
    // A busy impact channel outranks channel 0. Otherwise current is channel 0's animation if that
    // is one of the jump set, and -1 while the vehicle drives or idles.
    if (IsChannelBusy(kChannel_Impact))
        current = GetChannelAnimation(kChannel_Impact);
    else
        for (uint32_t which = kLook_JumpStart; which < kLookCount; ++which)
            if (IsLookPlaying(kChannel_Base, which))
                current = GetChannelAnimation(kChannel_Base);
    // 2. The after-touch animation loops while the main part steers in the air.
    VehiclePart* main = GetMainPart();
    const int32_t afterTouch = GetLookAnimation(kLook_AfterTouch);
    bool loop = false;
    int32_t chosen = afterTouch;
    // While the after-touch animation has its way the state machine is not stepped, so
    // jumpAnimState waits unchanged and goes on from there afterwards.
    if (afterTouch == -1 || main == nullptr || main->GetAfterTouchTime() == 0.0f)
        chosen = SelectJumpAnimation(m_mobile.jumpPhase != kPhase_None && HasOccupant(), current, &loop);
    else
        loop = true;
    // 3. The impacts clear themselves on their own channel; a jump animation still playing once
    //    the vehicle is down jumps to its end.
    if (BaseMesh* mesh = GetActiveMesh())
    {
        // Without the -1 test a vehicle that lacks an impact animation would match "nothing
        // chosen" against that animation's own -1 and send the request to the impact channel.
        const bool impact = chosen != -1 && (chosen == GetLookAnimation(kLook_LandImpact) ||
                                             chosen == GetLookAnimation(kLook_WaterImpact));
        float time = kKeepTime;
        if (IsAirborne() && !IsJumping() && !IsInPreJump() && chosen != -1)
            time = mesh->GetAnimationLength(chosen);
        SetChannel(impact ? kChannel_Impact : kChannel_Base,
                   MakeAnimationRequest(mesh, chosen, loop, impact, time, 1.0f, 1.0f));
        OnJumpAnimationPlayed();
    }
    // 4. The flags the particle step reads.
    const bool airborne = IsJumping();
    // The old bit has to be read before it is cleared below, since the change is told from it: set
    // before and not airborne now gives Changed without Airborne, which UpdateParticles takes as a
    // landing.
    const bool was = (m_mobile.flags & kMobile_Airborne) != 0;
    bool doubleJumping = false;
    for (uint32_t i = 0; i < GetPartCount(); ++i)
        if (VehiclePart* part = GetPart(i); part != nullptr && part->IsDoubleJumping())
            doubleJumping = true;
    // Only these three bits are rebuilt. kMobile_MoveAnim shares the byte and must survive, as
    // UpdateMoveAnimation remembers the last movement by it.
    uint8_t flags = uint8_t(m_mobile.flags & ~(kMobile_Airborne | kMobile_AirborneChanged | kMobile_DoubleJumping));
    if (airborne)
        flags |= kMobile_Airborne;
    if (airborne != was)
        flags |= kMobile_AirborneChanged;
    if (doubleJumping)
        flags |= kMobile_DoubleJumping;
    m_mobile.flags = flags;
}

// A state machine kept in m_mobile.jumpAnimState, whose value is also the index into the table,
// and which moves at most one state a call. A full jump runs 0, 1 (start), 2 (right), 3 (loop),
// then 5 (land impact) or 6 (water impact) and back to 0, where the caller gets its current
// animation back. No case here moves to 4.
int32_t MobileVehicle::SelectJumpAnimation(bool jumping, int32_t current, bool* loop)
{
    bool loops = false;
    const int32_t table[7] = {current,
                              GetLookAnimation(kLook_JumpStart),
                              GetLookAnimation(kLook_JumpRight),
                              GetLookAnimation(kLook_JumpLoop),
                              GetLookAnimation(kLook_AfterTouch),
                              GetLookAnimation(kLook_LandImpact),
                              GetLookAnimation(kLook_WaterImpact)};
    bool any = current != -1;
    for (uint32_t i = 1; i < 7; ++i)
        any = any || table[i] != -1;
    if (loop != nullptr)
        *loop = false;
    // With nothing defined and nothing playing this returns -1, before the landing group is used
    // up or the state moves.
    if (!any)
        return current;
    // A landing the bottom of a part reported: on the sea's body the water impact.
    int32_t landing = -1;
    // OnPartImpact leaves the group here, the last impact winning, and it is cleared whatever the
    // state. Only state 0 acts on it, for a vehicle that comes down without a jump; states 2 and 3
    // choose their impact by IsFloating.
    if (m_mobile.landingSurfaceGroup != kGroup_Invalid)
    {
        landing = m_mobile.landingSurfaceGroup == kGroup_OceanCollidable ? 6 : 5;
        m_mobile.landingSurfaceGroup = kGroup_Invalid;
    }
    int32_t& state = m_mobile.jumpAnimState;
    const int32_t down = IsFloating() ? 6 : 5;
    switch (state)
    {
    case 1:
        // The start gives way once the jump has really begun, once the animation has run out, or
        // at once if there is none, so a missing animation cannot hold the machine here.
        if (table[1] == -1 || m_mobile.jumpPhase == kPhase_Started || !IsChannelPlaying(kChannel_Base, table[1]))
            state = 2;
        break;
    case 2:
        // The end of the jump is tested first. With no loop animation the state stays at 2 until
        // then.
        if (!jumping)
            state = down;
        else if (!IsChannelPlaying(kChannel_Base, table[2]) && table[3] != -1)
            state = 3;
        break;
    case 3:
        if (!jumping)
            state = down;
        else
            loops = true;
        break;
    case 5:
    case 6:
        // A jump begun during an impact is not looked at here: it has to wait until the impact is
        // over and the state is 0 again.
        if (!IsChannelPlaying(kChannel_Impact, table[5]) && !IsChannelPlaying(kChannel_Impact, table[6]))
            state = 0;
        break;
    default:
        // A jump wins over a landing reported in the same update.
        if (jumping)
            state = 1;
        else if (landing != -1)
            state = landing;
        break;
    }
    if (loop != nullptr)
        *loop = loops;
    return state >= 0 && state < 7 ? table[state] : current;
}

// Takes channel 0 through the start animation, the left or right loop and the end animation as the
// drive output leaves zero and returns to it. kMobile_MoveAnim carries the memory of having moved
// from one update to the next.
void MobileVehicle::UpdateMoveAnimation()
{
    const int32_t jumpStart = GetLookAnimation(kLook_JumpStart);
    // The -1 test matters for a vehicle without a jump start: an empty channel also reads -1 and
    // would otherwise count as a jump.
    if (IsJumping() || IsEnterOrExitAnimPlaying() || (jumpStart != -1 && GetChannelAnimation(kChannel_Base) == jumpStart))
        return;
    // Sinking or falling counts as standing, whatever the drive output says, so the move animation
    // winds down.
    const float speed = GetStateBit(kBit_Sinking) || IsFalling() ? 0.0f : m_mobile.driveOutput[0];
    const int32_t left = GetLookAnimation(kLook_MoveLeft);
    const int32_t right = GetLookAnimation(kLook_MoveRight);
    const int32_t start = GetLookAnimation(kLook_MoveStart);
    const int32_t end = GetLookAnimation(kLook_MoveEnd);
    const int32_t playing = GetChannelAnimation(kChannel_Base);
    if (std::fabs(speed) > kStill)
    {
        // Facing 1 goes with positive output and facing 0 with negative. At -3 a vehicle with
        // facing 0 is going ahead and gets MoveRightAnim; with facing 1 it is reversing and gets
        // MoveLeftAnim.
        const bool ahead = (speed > 0.0f && GetFacing() == 1) || (speed < 0.0f && GetFacing() == 0);
        const int32_t forward = ahead ? right : left;
        int32_t chosen = forward;
        // Left and right may swap at once, but a start or end animation under way plays out first.
        // A start that has finished and is still the channel's animation is not chosen again,
        // which lets the loop follow it.
        if (IsBusy())
            chosen = playing == left || playing == right ? forward : playing;
        else if (start != -1 && playing != start)
            chosen = start;
        const bool loops = chosen != -1 && (chosen == left || chosen == right);
        // With matching on, an output of -4 and a factor of 0.25 give a rate of 1. The sign is
        // dropped because the choice of animation already shows the direction.
        const float rate = m_look.matchAnimToSpeed ? std::fabs(speed) * m_look.moveAnimSpeedFactor : 1.0f;
        RequestChannel(kChannel_Base, chosen, loops, kKeepTime, rate, 1.0f);
        m_mobile.flags |= kMobile_MoveAnim;
        // The turn has its own channel and starts from time 0, so the loop below it is not
        // interrupted. It is left out during the start and end animations.
        if (loops && GetLookAnimation(kLook_Turn) != -1 && IsFacingChanged())
            RequestChannel(kChannel_Turn, GetLookAnimation(kLook_Turn), false, 0.0f, 1.0f, 1.0f);
        return;
    }
    // Standing: an impact on its channel holds the move animation off.
    if (IsLookPlaying(kChannel_Impact, kLook_LandImpact) || IsLookPlaying(kChannel_Impact, kLook_WaterImpact))
    {
        if (IsBusy())
            StopChannel(kChannel_Base);
        // Leaving before kMobile_MoveAnim is cleared lets the end animation still follow once the
        // impact is over.
        return;
    }
    const bool wasMoving = (m_mobile.flags & kMobile_MoveAnim) != 0;
    m_mobile.flags &= uint8_t(~kMobile_MoveAnim);
    // The flag was cleared just above, so the end animation is requested once per movement. In
    // later updates the next branch lets it play out instead of stopping it.
    if (end != -1 && wasMoving)
        RequestChannel(kChannel_Base, end, false, kKeepTime, 1.0f, 1.0f);
    else if (end != -1 && IsChannelPlaying(kChannel_Base, end))
        return;
    else if (IsBusy())
        StopChannel(kChannel_Base);
}

// ---- sounds ----

void MobileVehicle::PlayOrFollow(BaseSound* sound)
{
    // The sound is used unchecked here, while StopIfPlaying accepts null, so callers test it
    // first.
    const XVector2f at = GetWorldPosition();
    if (sound->IsPlaying())
        sound->SetPosition(at.x, at.y);
    else
        sound->PlayAt(at.x, at.y, 0);
}

void MobileVehicle::StopIfPlaying(BaseSound* sound)
{
    if (sound != nullptr && sound->IsPlaying())
        sound->Stop(kStopStyle);
}

void MobileVehicle::UpdateSounds(float gameTime)
{
    if (!IsSimulationCopy())
    {
        BaseSound* engine = GetEngineSound();
        // The engine sound may change between updates. Stopping the one not chosen keeps the two
        // from overlapping, and when none is chosen both stop.
        for (uint32_t which : {kMobileSound_Engine, kMobileSound_AltEngine})
            if (GetMobileSound(which) != engine)
                StopIfPlaying(GetMobileSound(which));
        if (engine != nullptr)
        {
            if (IsEngineRunning())
            {
                // Set before PlayOrFollow, so a sound that starts in this update already has its
                // value.
                if (const char* name = GetEngineSoundParamName(); name != nullptr && name[0] != '\0')
                    engine->SetParameter(name, GetEngineSoundParamValue());
                PlayOrFollow(engine);
            }
            else
                StopIfPlaying(engine);
        }
        BaseSound* move = GetMobileSound(kMobileSound_LandMove);
        const float top = m_mobile.maxSpeed;
        if (move != nullptr && top > kStill)
        {
            // An output of -6 with a top speed of 8 gives 0.75; an output of 10 gives 1.25, which
            // the next line holds to 1.
            float value = std::fabs(m_mobile.driveOutput[0]) / top;
            value = GetStateBit(kBit_Sinking) ? 0.0f : (value < 1.0f ? value : 1.0f);
            move->SetParameter("param00", value);
            if (value > kStill)
                PlayOrFollow(move);
            else
                StopIfPlaying(move);
        }
    }
    BaseVehicle::UpdateSounds(gameTime);
}

// ---- particle events ----

bool MobileVehicle::IsParticleEventPlaying(uint32_t event) const
{
    const ParticleSlot& slot = GetParticleEvent(event);
    // A pending event counts as playing, so that StartParticleEvent, which is called update after
    // update, does not trigger it again before it runs.
    return slot.running > 0 || slot.pending > 0;
}

void MobileVehicle::StartParticleEvent(uint32_t event)
{
    if (!IsParticleEventPlaying(event))
        TriggerParticleEvent(event);
}

void MobileVehicle::UpdateParticles(float gameTime)
{
    BaseVehicle::UpdateParticles(gameTime);
    const BaseMesh* mesh = GetActiveMesh();
    if (mesh == nullptr || !mesh->IsVisible())
        return;
    // 1. The engine.
    if (IsWreck())
    {
        StopParticleEvent(kEvent_EngineIdle);
        StopParticleEvent(kEvent_EngineMoving);
    }
    else if (m_mobile.driveOutput[0] != 0.0f || m_mobile.driveOutput[1] != 0.0f)
    {
        // Any nonzero output in either component counts as moving, without the kStill margin. This
        // is tested before floating, so a vehicle driving on water uses the same event.
        StartParticleEvent(kEvent_EngineMoving);
        StopParticleEvent(kEvent_EngineIdle);
        StopParticleEvent(kEvent_WaterEngineIdle);
    }
    else if (IsFloating())
    {
        // Tilt only holds back the start; a water idle that already runs is not stopped by it.
        if (IsLevel())
            StartParticleEvent(kEvent_WaterEngineIdle);
        StopParticleEvent(kEvent_EngineMoving);
    }
    else
    {
        StartParticleEvent(kEvent_EngineIdle);
        StopParticleEvent(kEvent_WaterEngineIdle);
        StopParticleEvent(kEvent_EngineMoving);
    }
    // 2.
    UpdateMoveEffects();
    // 3. Taking off and landing, on land only.
    if ((m_mobile.flags & kMobile_AirborneChanged) != 0 && !IsFloating())
    {
        if ((m_mobile.flags & kMobile_Airborne) != 0)
        {
            StartParticleEvent(kEvent_Jump);
            StopParticleEvent(kEvent_Land);
        }
        else
        {
            // Changed without Airborne means the vehicle has just come down. OnImpactAnimation
            // starts the landing event and the camera shake.
            StopParticleEvent(kEvent_Jump);
            OnImpactAnimation();
        }
    }
    // 4. The double jump's effect plays on for its own time after the double jump.
    if ((m_mobile.flags & kMobile_DoubleJumping) != 0)
    {
        if (!IsParticleEventPlaying(kEvent_DoubleJump))
        {
            TriggerParticleEvent(kEvent_DoubleJump);
            // The time counts from the trigger, not from the end of the double jump. Triggered at
            // 10.0 with 0.5 seconds, a double jump over at 10.2 leaves the effect until 10.5,
            // while one that lasts to 10.8 holds off the stop until then.
            m_mobile.doubleJumpEffectEnd = gameTime + m_look.doubleJumpEffectSecs;
        }
    }
    else if (IsParticleEventPlaying(kEvent_DoubleJump) && gameTime >= m_mobile.doubleJumpEffectEnd)
        StopParticleEvent(kEvent_DoubleJump);
}

void MobileVehicle::UpdateMoveEffects()
{
    // The effects follow the animation on channel 0 and not the drive output, so a vehicle without
    // move animations shows none.
    if (!IsBusy())
    {
        for (uint32_t event : {kEvent_MoveLeft, kEvent_MoveRight, kEvent_WaterMoveLeft, kEvent_WaterMoveRight})
            StopParticleEvent(event);
        return;
    }
    // Facing picks the side, not the direction of travel, so reversing does not swap the effects.
    const bool right = IsFacingRight();
    const uint32_t on = right ? kEvent_MoveRight : kEvent_MoveLeft;
    const uint32_t onWater = right ? kEvent_WaterMoveRight : kEvent_WaterMoveLeft;
    if (!IsFloating())
        StartParticleEvent(on);
    else if (IsLevel() && m_mobile.jumpPhase == kPhase_None)
        StartParticleEvent(onWater);
    StopParticleEvent(right ? kEvent_MoveLeft : kEvent_MoveRight);
    StopParticleEvent(right ? kEvent_WaterMoveLeft : kEvent_WaterMoveRight);
}

void MobileVehicle::OnImpactAnimation()
{
    StartParticleEvent(kEvent_Land);
    const Presentation& l = m_look;
    // The landing event has already started at this point; only the shake needs a positive
    // duration and a magnitude in at least one direction.
    if (!(l.shakeDuration > 0.0f) || (l.shakeMagnitude[0] == 0.0f && l.shakeMagnitude[1] == 0.0f))
        return;
    if (CameraMan* camera = CameraMan::GetInstance())
        camera->StartShake({l.shakeMagnitude[0], l.shakeMagnitude[1]}, {l.shakeFrequency[0], l.shakeFrequency[1]},
                           l.shakeDuration, l.shakeFadeOffDuration);
}

// ---- contacts ----

void MobileVehicle::OnPartImpact(VehiclePart* part, PhysicsEntity* other, int32_t side)
{
    // What the vehicle came down on picks the impact animation.
    if (side == 3 && other != nullptr)
        m_mobile.landingSurfaceGroup = other->GetCollisionGroup();
    BaseVehicle::OnPartImpact(part, other, side);
}
