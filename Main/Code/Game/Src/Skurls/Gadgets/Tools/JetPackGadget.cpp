#include "Skurls/Gadgets/Tools/JetPackGadget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Skurls/App/GameVars.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gadgets/GadgetOwner.h"
#include "Skurls/Gadgets/Tools/ChainedSteering.h"
#include "Skurls/Gadgets/Tools/ToolTurnClock.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_JetPackGadget = {0xA58212BC, 0x7E73, 0xAF2C, {0x76, 0x2A, 0x46, 0x68, 0xAB, 0x47, 0xAE, 0x31}};

HUX_GAME_CLASS_RECORD(JetPackGadget, XEntityClass, BaseGadget)

namespace
{
constexpr uint32_t kStatus_OnGround = 0;
constexpr uint32_t kStatus_FallingFast = 1;
constexpr uint32_t kStatus_Sinking = 9;
constexpr uint32_t kRequest_Facing = 3;
constexpr uint32_t kRequest_Impulse = 6;
constexpr uint32_t kRequest_Velocity = 7;
constexpr uint32_t kRequest_Move = 8;
constexpr uint32_t kRequest_GroundTest = 9;
constexpr uint32_t kRequest_Place = 10;
constexpr uint32_t kRequest_Fuel = 18;
constexpr uint32_t kRequest_Along = 19;
constexpr uint32_t kRequest_Flying = 20;
constexpr uint32_t kRequest_Launched = 21;
constexpr uint32_t kRequest_Interest = 23;
constexpr uint32_t kRequest_GroundTestForced = 27;
constexpr uint32_t kRequest_GroundProbe = 28;
constexpr uint32_t kFlag_Along = 9;
constexpr uint32_t kFlag_Flying = 10;
constexpr uint32_t kFlag_Launched = 11;
constexpr int32_t kInterest_Idle = 3;
constexpr int32_t kInterest_Flying = 11;
constexpr int32_t kInterest_ChainedTargets = 9;
constexpr int32_t kPose_Tool = 6;
constexpr int32_t kPose_TurnAround = 8;
constexpr uint32_t kStop_FadeOut = 1;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTiny = 1e-9f;
constexpr float kNoFuelShown = -1.0f;

float Ramp(float ramp)
{
    return std::clamp(ramp + JetPackGadget::kRampStep, 0.0f, 1.0f);
}

// A zero force agrees with any motion; any other force only with motion its own way (none, of
// either sign of zero, agrees with neither).
bool Agrees(float force, float velocity)
{
    return force == 0.0f || (force > 0.0f ? velocity > 0.0f : velocity < 0.0f);
}

void ShowNoFuel(ControlState& control)
{
    control.SetRequest(kRequest_Fuel, false);
    control.gadgetValue35 = kNoFuelShown;
}
} // namespace

IXUnknown* JetPackGadget::Create()
{
    return static_cast<IXSerializable*>(new JetPackGadget);
}

JetPackGadget::JetPackGadget(HuxClass* record) : BaseGadget(record != nullptr ? record : GetStaticClass())
{
    std::memset(&m_jet, 0, sizeof(m_jet));
}

JetPackGadget::~JetPackGadget() = default;

HUX_SNAPSHOT_BLOCK_DEFINE(JetPackGadget, BaseGadget, &m_jet)

void JetPackGadget::Initialise()
{
    BaseGadget::Initialise();
    if (IsRealWorld())
    {
        m_pTrailSound.Attach(BaseSound::Create("", this));
        m_pIdleSound.Attach(BaseSound::Create("", this));
    }
    m_jet.idleReleaseSoundPending = 0;
}

void JetPackGadget::Equip(ControlState* control)
{
    BaseGadget::Equip(control);
    m_jet.launched = 0;
    m_jet.state = kState_Ready;
    m_jet.leftThrust = m_jet.rightThrust = 0;
    m_jet.upThrust = 0;
    m_jet.horizontalRamp = m_jet.verticalRamp = 0.0f;
    m_jet.facingChange = 0;
    m_jet.fuel = float(MatchSpec::GetJetPackFuel());
    m_jet.trailSoundStarted = 0;
    m_jet.releaseSoundPlayed = 1;
    m_jet.turnPending = 0;
    m_jet.idleTime = 0.0f;
    // A simulation's jet pack is in the air from its first frame.
    if (!IsRealWorld())
        m_jet.state = kState_Flying;
    ReadKeys();
    SkurlPoser::ReadGadgetPoserDef(&m_pose, GetPoserId());
    m_jet.liftFrames = 0;
}

void JetPackGadget::ReadDefinitionKeys()
{
    BaseGadget::ReadDefinitionKeys();
    ReadKeys();
}

void JetPackGadget::ReadKeys()
{
    XString name;
    if (m_pTrailSound && SUCCEEDED(ReadText("TrailSound", &name)))
        m_pTrailSound->SetEventName(name);
    name = "";
    if (m_pIdleSound && SUCCEEDED(ReadText("IdleSound", &name)))
        m_pIdleSound->SetEventName(name);
    ReadText("ReleaseSound", &m_releaseSound);
    ReadText("IdleReleaseSound", &m_idleReleaseSound);
    ReadFloat("MaxJetpackSpeed", &m_tuning.maxSpeed);
    ReadFloat("FuelDecayRate", &m_tuning.fuelDecayRate);
    ReadFloat("GravityScale", &m_tuning.gravityScale);
    ReadFloat("InterestTimeOut", &m_tuning.interestTimeOut);
    GameVars::ToFloat("ControlDeadZones.JetPackLeft", &m_tuning.deadZoneLeft);
    GameVars::ToFloat("ControlDeadZones.JetPackRight", &m_tuning.deadZoneRight);
    GameVars::ToFloat("ControlDeadZones.JetPackUp", &m_tuning.deadZoneUp);
    GameVars::ToFloat("ControlDeadZones.FlyRightFullThrustThreshold", &m_tuning.fullThrustRight);
    GameVars::ToFloat("ControlDeadZones.FlyLeftFullThrustThreshold", &m_tuning.fullThrustLeft);
    GameVars::ToFloat("ControlDeadZones.FlyUpFullThrustThreshold", &m_tuning.fullThrustUp);
    GameVars::ToFloat("VPadUpThrustForHorizontalMove", &m_tuning.padUpThrust);
}

void JetPackGadget::Unequip(ControlState* control)
{
    SetChainingAllowed(false);
    if (m_jet.state == kState_Flying)
    {
        if (m_pTrailSound)
            m_pTrailSound->Stop(kStop_FadeOut);
        OnCompletion();
        StopLoopSound(false);
        m_jet.state = kState_Done;
    }
    SetThrustDisplay(false);
    if (m_pIdleSound)
        m_pIdleSound->Stop(kStop_FadeOut);
    StopDeploymentSound();
    m_jet.liftFrames = 0;
    BaseGadget::Unequip(control);
}

XString JetPackGadget::GetStatusText()
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn == nullptr || !turn->HasUsedWeapon())
        return XString();
    char text[32];
    std::snprintf(text, sizeof(text), " Fuel:%.1f", double(m_jet.fuel));
    return XString(text);
}

bool JetPackGadget::CanChainTo(uint32_t equipIndex)
{
    return m_jet.state == kState_Flying && BaseGadget::CanChainTo(equipIndex);
}

void JetPackGadget::OnTurnEndSignalled()
{
    // The turn's end is told every frame while it lasts; a finished use is not completed again.
    if (m_jet.state != kState_Done)
        m_jet.state = kState_Stopping;
    StopFlightTimer();
    BaseGadget::OnTurnEndSignalled();
}

void JetPackGadget::StopFlightTimer()
{
    if (!IsRealWorld())
        return;
    if (StatsMan* statistics = StatsMan::GetInstance())
        statistics->StopJetPackTimer();
}

void JetPackGadget::SetThrustDisplay(bool on)
{
    if (SkurlPoser* poser = GetOwnerPoser())
        poser->SetJetPackActive(on);
}

void JetPackGadget::MarkSoundPosition()
{
    const XVector2f at = GetOwnerWorldPosition();
    m_jet.soundPosition[0] = at.x;
    m_jet.soundPosition[1] = at.y;
}

int32_t JetPackGadget::StartLoopSound(ControlState* control)
{
    const int32_t effect = BaseGadget::StartLoopSound(control);
    if (m_jet.trailSoundStarted == 0)
    {
        m_jet.trailSoundStarted = 1;
        m_jet.releaseSoundPlayed = 0;
        MarkSoundPosition();
        if (m_pTrailSound && !m_pTrailSound->IsPlaying())
            m_pTrailSound->PlayAt(m_jet.soundPosition[0], m_jet.soundPosition[1], 0);
    }
    return effect;
}

void JetPackGadget::StopLoopSound(bool immediate)
{
    BaseGadget::StopLoopSound(immediate);
    if (!IsRealWorld())
        return;
    if (m_pTrailSound && m_pTrailSound->IsPlaying())
        m_pTrailSound->Stop(kStop_FadeOut);
    m_jet.trailSoundStarted = 0;
}

float JetPackGadget::Update(float gameTime)
{
    const float next = BaseGadget::Update(gameTime);
    const XVector2f at{m_jet.soundPosition[0], m_jet.soundPosition[1]};
    if (m_jet.releaseSoundPlayed == 0)
    {
        if (IsRealWorld() && !m_releaseSound.IsEmpty())
            SoundMan::PlaySoundAt(m_releaseSound, at);
        m_jet.releaseSoundPlayed = 1;
    }
    if (m_jet.idleReleaseSoundPending != 0)
    {
        if (IsRealWorld() && !m_idleReleaseSound.IsEmpty())
            SoundMan::PlaySoundAt(m_idleReleaseSound, at);
        m_jet.idleReleaseSoundPending = 0;
    }
    return next;
}

void JetPackGadget::UpdateControl(ControlState& control)
{
    BaseGadget::UpdateControl(control);
    // A finished use stays finished: a creature still sinking must not complete it every frame.
    // An owner killed outright ends the flight as sinking does: a dead creature's jet pack would
    // hold the turn until its clock ran out.
    if ((control.TestStatus(kStatus_Sinking) || IsOwnerDead()) && m_jet.state != kState_Done)
    {
        m_jet.state = kState_Stopping;
        StopFlightTimer();
    }
    switch (m_jet.state)
    {
    case kState_Ready:
        UpdateAimPose();
        UpdateReady(control);
        break;
    case kState_Flying:
        UpdateAimPose();
        UpdateFlying(control);
        break;
    case kState_Stopping:
        Stop(control);
        ResetOwnerPose();
        break;
    default: break;
    }
    control.SetRequest(kRequest_Flying, true);
    control.SetGadgetFlag(kFlag_Flying, m_jet.state == kState_Flying);
    control.SetRequest(kRequest_Launched, true);
    control.SetGadgetFlag(kFlag_Launched, m_jet.launched != 0);
}

bool JetPackGadget::IsOwnerDead() const
{
    return IsGadgetOwnerDead(GetOwner());
}

void JetPackGadget::UpdateReady(ControlState& control)
{
    SetChainingAllowed(false);
    const bool real = IsRealWorld();
    if (real && !IsFirePressed())
        return SetThrustDisplay(false);
    if (real)
        ConsumeFire();
    // A press while falling fast is taken and ignored.
    if (!control.TestStatus(kStatus_FallingFast))
    {
        if (m_jet.launched == 0)
        {
            m_jet.launched = 1;
            RecordDeployment();
            RecordWeaponFired();
            if (real)
            {
                if (m_pIdleSound)
                {
                    const XVector2f at = GetOwnerWorldPosition();
                    m_pIdleSound->PlayAt(at.x, at.y, 0);
                }
                if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
                {
                    // Beginning the use closed the weapon choice; a tool in use leaves it open, so that a
                    // weapon it chains may still be picked (the chained weapon's own use closes it again).
                    turn->SetTargetChosen(true);
                    turn->SetWeaponChangeAllowed(true);
                    turn->SetTurnClockRunning(true);
                }
                RequestPoseState(kPose_Tool);
            }
        }
        m_jet.state = kState_Flying;
        if (real)
            if (StatsMan* statistics = StatsMan::GetInstance())
                statistics->StartJetPackTimer();
    }
    SetThrustDisplay(false);
}

void JetPackGadget::UpdateFlying(ControlState& control)
{
    const bool real = IsRealWorld();
    SetChainingAllowed(true);
    if (!ChainedSteering::ChainedTargets(*this) && (IsFirePressed() || control.TestStatus(kStatus_Sinking)))
    {
        ConsumeFire();
        m_jet.state = kState_Stopping;
        StopFlightTimer();
    }
    if (real && ToolTurnClock::IsTurnOut())
        m_jet.state = kState_Stopping;

    float horizontal = 0.0f;
    float up = 0.0f;
    Thrust(control, &horizontal, &up);
    const bool any = m_jet.leftThrust != 0 || m_jet.rightThrust != 0 || m_jet.upThrust != 0;
    if (real)
    {
        if (any)
            if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
                turn->SetGadgetBusy(true);
        if (m_jet.turnPending != 0)
        {
            RequestPoseState(kPose_TurnAround);
            m_jet.turnPending = 0;
        }
        else
            RequestPoseState(kPose_Tool);
        const bool left = m_jet.leftThrust != 0 && m_jet.rightThrust == 0;
        const bool right = m_jet.rightThrust != 0 && m_jet.leftThrust == 0;
        if ((left && control.facingRight == 1) || (right && control.facingRight == 0))
            m_jet.turnPending = 1;
    }
    if (m_jet.leftThrust != 0 && m_jet.rightThrust == 0)
    {
        control.facing = 0;
        control.SetRequest(kRequest_Facing, true);
    }
    else if (m_jet.rightThrust != 0 && m_jet.leftThrust == 0)
    {
        control.facing = 1;
        control.SetRequest(kRequest_Facing, true);
    }

    // Forces, upwards negative in landscape coordinates.
    const PhysicsMan* physics = GetPhysicsMan();
    const float g = (physics != nullptr ? physics->GetBlock().gravity : 0.0f) * m_tuning.gravityScale;
    float forceX = 0.0f;
    float forceY = 0.0f;
    if (m_jet.leftThrust != m_jet.rightThrust)
    {
        m_jet.horizontalRamp = Ramp(m_jet.horizontalRamp);
        forceX = m_jet.leftThrust != 0 ? -0.5f * g : 0.5f * g;
    }
    if (m_jet.upThrust != 0)
    {
        m_jet.verticalRamp = Ramp(m_jet.verticalRamp);
        forceY = -g;
    }
    // The forces are reckoned in landscape coordinates (y down); the creature takes this impulse
    // in world orientation (y up).
    control.impulseB[0] = horizontal * forceX;
    control.impulseB[1] = -(up * forceY);
    control.SetRequest(kRequest_Impulse, true);
    control.SetMode(4, false);
    LimitSpeed(control, horizontal * forceX, up * forceY);

    const uint32_t thrusts = m_jet.upThrust + m_jet.leftThrust + m_jet.rightThrust;
    const bool burnt = BurnFuel(control, thrusts);
    if (burnt || any)
        StartLoopSound(&control);
    else
        StopLoopSound(false);
    const XVector2f at = GetOwnerWorldPosition();
    for (BaseSound* sound : {m_pTrailSound.Get(), m_pIdleSound.Get()})
        if (sound != nullptr && sound->IsPlaying())
            sound->SetPosition(at.x, at.y);
    UpdateInterest(control);
    for (uint32_t bit = 1; bit <= 3; ++bit)
        control.SetMode(bit, false);
    control.SetRequest(kRequest_GroundTestForced, true);
    control.SetRequest(kRequest_GroundProbe, true);
}

void JetPackGadget::Thrust(ControlState& control, float* horizontal, float* up)
{
    const bool real = IsRealWorld();
    float left = control.leftAxis;
    float right = control.rightAxis;
    float upStrength = control.upAxis;
    if (real)
    {
        // On a touch pad a sideways push alone still lifts a human player's creature a little.
        if (!MatchSpec::IsTeamComputer(uint32_t(BaseTurnStats::GetCurrentTeam())) && upStrength == 0.0f &&
            (left != 0.0f || right != 0.0f))
            upStrength = m_tuning.padUpThrust;
        if (left >= m_tuning.fullThrustLeft)
            left = 1.0f;
        if (right >= m_tuning.fullThrustRight)
            right = 1.0f;
        if (upStrength >= m_tuning.fullThrustUp)
            upStrength = 1.0f;
    }
    else
    {
        const InputRecord& input = m_block.input;
        auto value = [&input](uint32_t action) {
            return (input.enableMask >> action & 1u) != 0 ? input.values[action] : 0.0f;
        };
        left = value(kInput_Left);
        right = value(kInput_Right);
        upStrength = value(kInput_Up);
    }
    uint8_t leftFlag = left > m_tuning.deadZoneLeft ? 1 : 0;
    uint8_t rightFlag = right > m_tuning.deadZoneRight ? 1 : 0;
    uint8_t upFlag = upStrength > m_tuning.deadZoneUp ? 1 : 0;
    uint8_t downFlag = 0;
    ChainedSteering::Mask(*this, control, &upFlag, &downFlag, &leftFlag, &rightFlag);

    m_jet.leftThrust = leftFlag != 0 && rightFlag == 0 ? 1 : 0;
    m_jet.rightThrust = rightFlag != 0 && leftFlag == 0 ? 1 : 0;
    *horizontal = m_jet.leftThrust != 0 ? left : (m_jet.rightThrust != 0 ? right : 0.0f);
    m_jet.upThrust = upFlag;
    *up = upFlag != 0 ? upStrength : 0.0f;
    SetThrustDisplay(leftFlag != 0 || rightFlag != 0 || upFlag != 0);

    const bool onGround = control.TestStatus(kStatus_OnGround);
    // Standing, any sideways input lifts off first (left with right, which give no sideways
    // thrust, go straight up), a little higher each frame.
    if (onGround && (leftFlag != 0 || rightFlag != 0))
    {
        m_jet.upThrust = 1;
        *up = 1.0f;
    }
    const bool any = m_jet.leftThrust != 0 || m_jet.rightThrust != 0 || m_jet.upThrust != 0;
    if (onGround && any)
    {
        m_jet.liftFrames = std::min(m_jet.liftFrames + 1, kMaxLiftFrames);
        control.SetRequest(kRequest_Move, true);
        control.SetRequest(kRequest_GroundTest, true);
        control.SetRequest(kRequest_Place, false);
        control.targetPosition[0] = control.position[0];
        control.targetPosition[1] = control.position[1] - float(m_jet.liftFrames);
    }
    else
        m_jet.liftFrames = 0;
}

void JetPackGadget::LimitSpeed(ControlState& control, float forceX, float forceY)
{
    const float vx = control.velocity[0];
    const float vy = control.velocity[1];
    const float limit = m_tuning.maxSpeed;
    control.SetRequest(kRequest_Along, true);
    if (std::max(std::fabs(vx), std::fabs(vy)) >= limit - kTiny)
    {
        control.newVelocity[0] = std::clamp(vx, -limit, limit);
        control.newVelocity[1] = std::clamp(vy, -limit, limit);
        control.SetRequest(kRequest_Velocity, true);
        bool along = Agrees(forceX, vx) && Agrees(forceY, vy);
        if (forceX != 0.0f)
            along = along && std::fabs(vx) >= std::fabs(vy);
        else if (forceY != 0.0f)
            along = along && std::fabs(vx) <= std::fabs(vy);
        control.SetGadgetFlag(kFlag_Along, along);
        return;
    }
    control.SetGadgetFlag(kFlag_Along, forceX == 0.0f && forceY == 0.0f && vy > 0.0f);
}

bool JetPackGadget::BurnFuel(ControlState& control, uint32_t thrusts)
{
    if (MatchSpec::GetJetPackInfiniteFuel())
    {
        ShowNoFuel(control);
        return false;
    }
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if ((turn != nullptr && turn->IsRetreating()) || m_jet.fuel <= kEmptyFuel)
        return false;
    const float before = m_jet.fuel;
    if (!control.TestStatus(kStatus_OnGround))
        m_jet.fuel -= (m_jet.horizontalRamp + m_jet.verticalRamp) * m_tuning.fuelDecayRate * kFrame * float(thrusts);
    control.SetRequest(kRequest_Fuel, true);
    control.gadgetValue35 = m_jet.fuel;
    if (m_jet.fuel < kEmptyFuel)
    {
        m_jet.state = kState_Stopping;
        StopFlightTimer();
        m_jet.fuel = 0.0f;
        ShowNoFuel(control);
    }
    return m_jet.fuel < before;
}

void JetPackGadget::UpdateInterest(ControlState& control)
{
    const float vx = control.velocity[0];
    const float vy = control.velocity[1];
    const bool still = XMath::Sqrt(vx * vx + vy * vy) <= kTiny && control.TestStatus(kStatus_OnGround);
    m_jet.idleTime = still ? m_jet.idleTime + kFrame : 0.0f;
    int32_t interest = kInterest_Flying;
    if (m_jet.idleTime > 0.0f && m_jet.idleTime >= m_tuning.interestTimeOut)
        interest = kInterest_Idle;
    else if (IsRealWorld() && HasChainedGadget())
        if (const GadgetMan* gadgets = GetGadgetMan(); gadgets != nullptr && gadgets->IsTargeting())
            interest = kInterest_ChainedTargets;
    control.activityInterest = interest;
    control.SetRequest(kRequest_Interest, true);
}

void JetPackGadget::Stop(ControlState& control)
{
    SetChainingAllowed(false);
    if (m_jet.launched != 0)
    {
        if (IsRealWorld())
        {
            if (m_pIdleSound)
                m_pIdleSound->Stop(kStop_FadeOut);
            m_jet.idleReleaseSoundPending = 1;
            MarkSoundPosition();
        }
        m_jet.launched = 0;
    }
    SetThrustDisplay(false);
    OnCompletion();
    StopLoopSound(false);
    control.gadgetValue35 = kNoFuelShown;
    control.SetRequest(kRequest_Launched, true);
    control.SetGadgetFlag(kFlag_Launched, false);
    m_jet.state = kState_Done;
}
