/*
 * Flies a vehicle on one hover part: that part owns thrust and landing state, and the code here
 * turns them into tilt, animation, sound and dust. Update steers for the computer player before
 * the base update and banks after it. Dust works as a handshake through two flags: StepDust asks
 * for a ground ray, Update casts it, and a later StepDust uses the hit point while it is still
 * valid. LoadDefinition fetches the hover part, so the parts must exist by then; without one the
 * landing queries answer false and the thrust ratio is 0.
 */
#include "Skurls/Vehicle/HelicopterVehicle.h"

#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/HoverVehiclePart.h"
#include "Skurls/Vehicle/VehicleDefinitions.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

HUX_GAME_CLASS_RECORD(HelicopterVehicle, XEntityClass, MobileVehicle)
HUX_SNAPSHOT_BLOCK_DEFINE(HelicopterVehicle, MobileVehicle, &m_heli)

namespace
{
constexpr float kStill = 1e-9f;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
constexpr uint32_t kStopStyle = 1;
constexpr uint32_t kChannel_Base = 0;
constexpr uint32_t kChannel_ThrustDir = 6;
constexpr uint32_t kChannel_LandTakeOff = 7;
// Stands where the other channel requests pass a position between 0 and 1.
constexpr float kKeepTime = -1.0f;
// The dust effect's scale at full strength, and how fast the strength follows its target.
constexpr float kDustScale = 0.08f;
// At one call per logic step, a full fade from 0 to 1 takes half a second.
constexpr float kDustStep = 2.0f * kLogicStep;
// The wreck falls heavier and bounces.
constexpr float kWreckGravity = 1.9f;
constexpr float kWreckBounce = 0.4f;
// The computer player's steering: a target this far off (in x) is flown at whatever the tilt.
constexpr float kFarX = 1.3f * HelicopterVehicle::kFlyToleranceX;
// This comes to 75 units, and the far limit above to 260.
constexpr float kRiseY = 0.5f * HelicopterVehicle::kFlyToleranceY;
constexpr float kCounterTiltDegrees = 5.0f;

// The order must match HeliAnimation, since LoadDefinition uses one index for both the key and the
// stored animation.
constexpr const char* kAnimationKeys[HelicopterVehicle::kHeliAnimCount] = {
    "ThrustDirAnim", "TakeOffAnim", "LandAnim", "StartOccupiedAnim", "StopOccupiedAnim", "IdleOccupiedAnim"};

float Clamp(float value, float low, float high)
{
    return value < low ? low : (value > high ? high : value);
}
} // namespace

HelicopterVehicle::HelicopterVehicle(HuxClass* record) : MobileVehicle(record != nullptr ? record : GetStaticClass())
{
    m_heli = HelicopterBlock{};
    // The cleared block would leave 0 here, which the dust code would take for a live effect; -1
    // means none.
    m_heli.dustEffect = -1;
}

IXUnknown* HelicopterVehicle::Create()
{
    return static_cast<IXSerializable*>(new HelicopterVehicle);
}

// ---- set-up ----

void HelicopterVehicle::CreateParts()
{
    // A repeated call must not add a second hover part.
    if (GetPartCount() == 0)
        CreatePart(CLSID_HoverVehiclePart, kGroup_Vehicle, kMask_Helicopter, 0.0f, 0.0f);
    BaseVehicle::CreateParts();
}

void HelicopterVehicle::Initialise()
{
    MobileVehicle::Initialise();
    m_heli.dustEffect = -1;
    // Simulation copies stay silent, so each use of the two sounds tests the pointer first.
    if (IsSimulationCopy())
        return;
    const char* name = nullptr;
    if (!m_exitSound && SUCCEEDED(ReadDefinitionText("ExitSound", &name)) && name != nullptr && name[0] != '\0')
        m_exitSound.Attach(BaseSound::Create(name, this));
    name = nullptr;
    if (!m_enterSound && SUCCEEDED(ReadDefinitionText("EnterSound", &name)) && name != nullptr && name[0] != '\0')
        m_enterSound.Attach(BaseSound::Create(name, this));
}

void HelicopterVehicle::LoadDefinition(const XVector2f& worldPosition, int32_t facing, uint32_t health, uint32_t maxHealth)
{
    MobileVehicle::LoadDefinition(worldPosition, facing, health, maxHealth);
    // The pointer is borrowed from the part list and is null when the main part is of another
    // type.
    m_hover = dynamic_cast<HoverVehiclePart*>(GetMainPart());
    ReadDefinitionFloat("FlyMaxThrust_X", &m_maxThrust[0]);
    ReadDefinitionFloat("FlyMaxThrust_Y", &m_maxThrust[1]);
    float degrees = 0.0f;
    // A missing key keeps the earlier bank limit; 30 degrees becomes about 0.52 radians.
    if (SUCCEEDED(ReadDefinitionFloat("BankMaxAngleDegs", &degrees)))
        m_bankMax = degrees * kDegreesToRadians;
    if (!IsSimulationCopy())
    {
        for (uint32_t i = 0; i < kHeliAnimCount; ++i)
        {
            const char* name = nullptr;
            const bool keyed = SUCCEEDED(ReadDefinitionText(kAnimationKeys[i], &name)) && name != nullptr && name[0] != '\0';
            // An animation without a key is stored as -1, so the entry never holds a stale index.
            m_animations[i] = keyed ? GetMeshAnimationIndex(name) : -1;
        }
        m_dustHeights[0] = kDustNone;
        m_dustHeights[1] = kDustFull;
    }
    // Placed on the land: its landing is not played again.
    SetFlag(kHeli_LandAnimStarted, true);
    m_heli.dustIntensity = 0.0f;
}

bool HelicopterVehicle::IsHoverLanded() const
{
    return m_hover != nullptr && m_hover->IsLanded();
}

bool HelicopterVehicle::IsHoverLanding() const
{
    return m_hover != nullptr && m_hover->IsLanding();
}

bool HelicopterVehicle::IsLanding()
{
    return IsHoverLanding();
}

bool HelicopterVehicle::IsSettled()
{
    return IsHoverLanded();
}

// ---- the frame ----

float HelicopterVehicle::Update(float gameTime)
{
    if (IsAlive() && (GetFlags() & kTaskFlag_Paused) == 0)
    {
        // Only a computer team's driver flies by target, and only in its own turn.
        const int32_t team = GetOccupantTeam();
        // The sign test has to come before the cast, which would turn a negative team into a huge
        // index.
        if (!IsControlledThisTurn() || !HasOccupant() || team < 0 || !MatchSpec::IsTeamComputer(uint32_t(team)))
            StopAIFly();
        if (IsAIFlying())
            StepAIFly();
    }
    // The steering above is done first, so the base update finds this frame's inputs.
    const float next = MobileVehicle::Update(gameTime);
    // A ground point is good until the next update; the cast below may renew it at once.
    SetFlag(kHeli_RayValid, false);
    if (!IsAlive() || (GetFlags() & kTaskFlag_Paused) != 0)
        return next;
    // Banking comes before the ray, because the ray follows the body angle.
    Bank();
    if (!IsSimulationCopy() && HasFlag(kHeli_RayWanted))
        CastGroundRay();
    if (IsWreck())
    {
        SetPartsGravityScale(kWreckGravity);
        SetPartsBounce(kWreckBounce);
    }
    return next;
}

float HelicopterVehicle::GetThrustRatio() const
{
    if (m_hover == nullptr || m_maxThrust[0] <= kStill)
        return 0.0f;
    return Clamp(m_hover->GetHoverBlock().thrust[0] / m_maxThrust[0], -1.0f, 1.0f);
}

void HelicopterVehicle::Bank()
{
    float r = 0.0f;
    // Either answer being true proves that m_hover is not null. Near the ground the measured
    // ground angle takes the place of the thrust ratio.
    if (IsHoverLanding() || IsHoverLanded())
        r = m_hover->GetGroundAngle();
    else
        r = GetThrustRatio();
    // The sign makes the body lean against positive thrust: a limit of 0.5 radians at half thrust
    // gives -0.25.
    SetBodyAngle(m_bankMax * -r);
}

void HelicopterVehicle::CastGroundRay()
{
    LandscapeMan* land = LandscapeMan::Get();
    if (land == nullptr)
        return;
    // Straight down in the banked frame, twice the height where dust ends.
    const float length = 2.0f * kDustNone;
    const float a = GetBodyAngle();
    const XVector2f from = GetWorldPosition();
    // World y grows upwards here: at angle 0 the end lies 1200 units straight below.
    XVector2f end{from.x + XMath::Sin(a) * length, from.y - XMath::Cos(a) * length};
    // The end is passed by address and read back as the ground point. If it still lies at full
    // length, StepDust finds it too far away for dust.
    land->RayCast(from, &end);
    m_heli.groundPoint[0] = end.x;
    m_heli.groundPoint[1] = end.y;
    SetFlag(kHeli_RayValid, true);
    // The request is cleared only after a cast; the early return without a landscape leaves it
    // standing for the next update.
    SetFlag(kHeli_RayWanted, false);
}

// ---- the computer player's fly mode ----

void HelicopterVehicle::StartAIFly(const XVector2f& target)
{
    // Inputs held from before would otherwise go on acting beside the steering. A second call
    // while flying simply sets a new target.
    for (uint32_t input : {kInput_Up, kInput_Down, kInput_Left, kInput_Right})
        ReleaseInput(input);
    m_heli.aiTarget[0] = target.x;
    m_heli.aiTarget[1] = target.y;
    SetFlag(kHeli_AIFly, true);
}

void HelicopterVehicle::StopAIFly()
{
    // Update calls this every frame for human drivers too; without the early return their own
    // inputs would be released each time.
    if (!IsAIFlying())
        return;
    for (uint32_t input : {kInput_Up, kInput_Down, kInput_Left, kInput_Right})
        ReleaseInput(input);
    SetFlag(kHeli_AIFly, false);
}

void HelicopterVehicle::StepAIFly()
{
    // Both sides are cleared first, so at most one of them is pressed per frame.
    SetInput(kInput_Left, 0.0f);
    SetInput(kInput_Right, 0.0f);
    const XVector2f at = GetWorldPosition();
    const float tx = m_heli.aiTarget[0];
    const float dx = tx > at.x ? tx - at.x : at.x - tx;
    const float tilt = GetBodyAngleDegrees();
    const bool level = tilt >= -kFlyTiltLimitDegrees && tilt <= kFlyTiltLimitDegrees;
    // Far off without fire held, or within 10 degrees of level, it heads for the target. Otherwise
    // it levels out first: at 12 degrees and 100 units away it presses right, wherever the target
    // lies, because rightward thrust lowers the tilt.
    if ((dx > kFarX && !IsFiringHeld()) || level)
        SetInput(tx > at.x ? kInput_Right : kInput_Left, 1.0f);
    else if (tilt > kCounterTiltDegrees)
        SetInput(kInput_Right, 1.0f);
    else if (tilt < -kCounterTiltDegrees)
        SetInput(kInput_Left, 1.0f);
    // Up is pressed while the target is more than 75 units above. Down is never pressed here;
    // without Up the lift decays in the hover part.
    SetInput(kInput_Up, m_heli.aiTarget[1] - at.y > kRiseY ? 1.0f : 0.0f);
}

// ---- animations, sounds and dust ----

bool HelicopterVehicle::IsOccupancyAnimationPlaying()
{
    return IsChannelPlaying(kChannel_Base, m_animations[kHeliAnim_StartOccupied]) ||
           IsChannelPlaying(kChannel_Base, m_animations[kHeliAnim_StopOccupied]);
}

void HelicopterVehicle::UpdateAnimations(float gameTime)
{
    if (CanAnimate())
    {
        if (IsHoverLanding() || IsHoverLanded())
        {
            // The two started flags work as a pair: starting one animation sets its flag and
            // clears the other, so each plays once per landing or take-off.
            if (!HasFlag(kHeli_LandAnimStarted))
            {
                RequestChannel(kChannel_LandTakeOff, m_animations[kHeliAnim_Land], false, 0.0f, 1.0f, 1.0f);
                SetFlag(kHeli_LandAnimStarted, true);
                SetFlag(kHeli_TakeOffAnimStarted, false);
            }
        }
        else if (!HasFlag(kHeli_TakeOffAnimStarted))
        {
            RequestChannel(kChannel_LandTakeOff, m_animations[kHeliAnim_TakeOff], false, 0.0f, 1.0f, 1.0f);
            SetFlag(kHeli_TakeOffAnimStarted, true);
            SetFlag(kHeli_LandAnimStarted, false);
        }
        // The position follows the thrust: ratio 1 gives 0, no thrust gives 0.5 and ratio -1 gives
        // 1. An empty helicopter, or one without a sideways maximum, stops the channel.
        if (HasOccupant() && m_maxThrust[0] > kStill)
            RequestChannel(kChannel_ThrustDir, m_animations[kHeliAnim_ThrustDir], false, (1.0f - GetThrustRatio()) / 2.0f,
                           0.0f, 1.0f);
        else
            StopChannel(kChannel_ThrustDir);
    }
    MobileVehicle::UpdateAnimations(gameTime);
}

void HelicopterVehicle::UpdateIdleAnimation()
{
    // Idle shares the base channel and would cut the start or stop animation short.
    if (IsOccupancyAnimationPlaying())
        return;
    const bool landed = IsHoverLanded() && !IsHoverLanding();
    const bool controlled = IsControlledThisTurn();
    // The driver's turn is over: the rotor winds down.
    if (landed && HasOccupant() && !controlled && IsIdling())
    {
        // IsIdling in the test ties this to a running idle, which this request replaces on the
        // same channel, so the sound is not started again each frame.
        RequestChannel(kChannel_Base, m_animations[kHeliAnim_StopOccupied], false, 0.0f, 1.0f, 1.0f);
        if (m_exitSound)
            m_exitSound->PlayAt(GetWorldPosition().x, GetWorldPosition().y, 0);
        return;
    }
    if (!ShouldPlayIdle())
        return;
    // Remains -1 for an empty helicopter in the air outside its turn, and that value is still
    // requested. A landed one outside its turn gets the occupied idle whether or not anyone is
    // inside.
    int32_t idle = -1;
    if (controlled)
        idle = GetIdleAnim();
    else if (landed)
        idle = m_animations[kHeliAnim_IdleOccupied];
    else if (HasOccupant())
        idle = GetIdleAnim();
    RequestChannel(kChannel_Base, idle, true, kKeepTime, 1.0f, 1.0f);
}

void HelicopterVehicle::OnTurnStarted()
{
    const bool controlled = IsControlledThisTurn();
    // A helicopter already idling has its rotor going and needs no start. In the air the sound
    // still plays, but the start animation is left out.
    if (HasOccupant() && controlled && !IsIdling())
    {
        if (IsHoverLanded() && !IsHoverLanding())
            RequestChannel(kChannel_Base, m_animations[kHeliAnim_StartOccupied], false, 0.0f, 1.0f, 1.0f);
        if (m_enterSound)
            m_enterSound->PlayAt(GetWorldPosition().x, GetWorldPosition().y, 0);
    }
    MobileVehicle::OnTurnStarted();
}

bool HelicopterVehicle::IsEngineRunning()
{
    // The wind-down animation silences the engine even if the base class still reports it running.
    return MobileVehicle::IsEngineRunning() && !IsChannelPlaying(kChannel_Base, m_animations[kHeliAnim_StopOccupied]) &&
           IsControlledThisTurn();
}

float HelicopterVehicle::GetEngineSoundParamValue()
{
    if (m_hover == nullptr)
        return 0.0f;
    const HoverVehiclePart::HoverBlock& h = m_hover->GetHoverBlock();
    const float x = m_maxThrust[0] > kStill ? (h.thrust[0] < 0.0f ? -h.thrust[0] : h.thrust[0]) / m_maxThrust[0] : 0.0f;
    const float y = m_maxThrust[1] > kStill ? (h.thrust[1] < 0.0f ? -h.thrust[1] : h.thrust[1]) / m_maxThrust[1] : 0.0f;
    // The harder-working axis sets the sound: thrust -50 of 200 and 90 of 100 give 0.25 and 0.9,
    // so the result is 0.9.
    return x > y ? x : y;
}

void HelicopterVehicle::UpdateParticles(float gameTime)
{
    MobileVehicle::UpdateParticles(gameTime);
    if (!IsSimulationCopy())
        StepDust();
}

void HelicopterVehicle::StepDust()
{
    HelicopterBlock& h = m_heli;
    // The ray is requested only while the helicopter is busy or idling; otherwise the target falls
    // to 0 and the dust fades.
    if (IsBusy() || IsIdling())
        SetFlag(kHeli_RayWanted, true);
    float target = 0.0f;
    if (HasFlag(kHeli_RayValid) && !GetStateBit(kBit_Sinking))
    {
        const XVector2f at = GetWorldPosition();
        const float dx = at.x - h.groundPoint[0];
        const float dy = at.y - h.groundPoint[1];
        const float distance = XMath::Sqrt(dx * dx + dy * dy);
        const float span = m_dustHeights[0] - m_dustHeights[1];
        // With dust heights 600 and 300, a distance of 450 gives 0.5 and so half strength; 300 or
        // less gives full strength, 600 or more none. Equal heights would divide by zero and count
        // as no dust.
        const float t = span > kStill ? (distance - m_dustHeights[1]) / span : 1.0f;
        target = 1.0f - Clamp(t, 0.0f, 1.0f);
    }
    // Without a fresh ray this is the last point found, so fading dust stays where it was.
    const XVector2f ground{h.groundPoint[0], h.groundPoint[1]};
    if (target > 0.0f && !IsWreck() && h.dustEffect == -1 && EffectsMan::Get() != nullptr)
    {
        static const float kParameters[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        // If no effect could be made the handle stays -1 and the next step tries again. A wreck
        // starts no new dust, though an effect already running goes on.
        h.dustEffect = EffectsMan::CreateEffect("PFX_LandHeli", int32_t(GetVehicleEffectLayer("")), kParameters);
        if (h.dustEffect != -1)
            EffectsMan::StartEffectAt(h.dustEffect, ground, 1);
    }
    // Strength moves one step at a time and stops exactly on the target, so it neither overshoots
    // nor flickers around it.
    if (h.dustIntensity < target)
        h.dustIntensity = h.dustIntensity + kDustStep < target ? h.dustIntensity + kDustStep : target;
    else if (h.dustIntensity > target)
        h.dustIntensity = h.dustIntensity - kDustStep > target ? h.dustIntensity - kDustStep : target;
    if (h.dustEffect == -1)
        return;
    // The effect is given up only once it has faded out; dust wanted later creates a new one.
    if (h.dustIntensity <= 0.0f)
    {
        ReleaseDust();
        return;
    }
    EffectsMan::SetEffectScale(h.dustEffect, h.dustIntensity * kDustScale);
    EffectsMan::SetEffectPosition(h.dustEffect, ground);
}

void HelicopterVehicle::ReleaseDust()
{
    if (m_heli.dustEffect == -1)
        return;
    EffectsMan::ClearEffectScale(m_heli.dustEffect);
    EffectsMan::StopEffect(m_heli.dustEffect, 0);
    EffectsMan::ReleaseEffectDelayed(m_heli.dustEffect);
    // Forgetting the handle makes a second call do nothing, which matters as both StepDust and
    // ReleaseResources call this.
    m_heli.dustEffect = -1;
}

void HelicopterVehicle::ReleaseResources()
{
    MobileVehicle::ReleaseResources();
    // Dust is ended at once here, without the fade.
    ReleaseDust();
    if (m_exitSound && m_exitSound->IsPlaying())
        m_exitSound->Stop(kStopStyle);
    if (m_enterSound && m_enterSound->IsPlaying())
        m_enterSound->Stop(kStopStyle);
}
