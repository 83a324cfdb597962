/*
 * Ties a driven vehicle to its definition, its input handler, its sounds and the pad rumble.
 * Placement reads the drive limits into the snapshot block and the dead zones beside it;
 * Initialise registers the handler, and SetWeaponActive later puts it on the vehicle node or takes
 * it off. Each Update runs the base first, then the pre-jump timer, the drive-input step and the
 * rumble, an order the jump timing relies on. Simulation copies share the block logic but own no
 * handler and load no sounds.
 */
#include "Skurls/Vehicle/MobileVehicle.h"

#include <cmath>
#include <cstring>

#include "Skurls/App/GameVars.h"
#include "Skurls/Creature/InputSlots.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Input/PadInteractionMan.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/Vehicle/VehiclePart.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_MobileVehicle = {0x6A1F3C52, 0x9D0B, 0x4E7A, {0x8B, 0x26, 0x51, 0xC4, 0x0F, 0x93, 0xA7, 0x3E}};

HUX_GAME_CLASS_RECORD(MobileVehicle, XEntityClass, BaseVehicle)
HUX_SNAPSHOT_BLOCK_DEFINE(MobileVehicle, BaseVehicle, &m_mobile)

namespace
{
// Together with the vehicle index this names the handler in every LogicalGuiInput call, so
// registering, node changes and unregistering must use the same text.
constexpr const char* kHandlerName = "MobileVehicle";
// Indexed by MobileSound: the order here must stay that of the enum.
constexpr const char* const kSoundKeys[] = {"EngineSound", "AltEngineSound", "LandMoveSound", "JumpSound",
                                            "DoubleJumpSound"};
constexpr uint32_t kStopStyle = 1;
// Drive limits in seconds to full speed and to a stop: never 0, which the walk divides by.
constexpr float kLeastDriveTime = 0.01f;


// The context is the vehicle pointer given at registration, so it must still be alive whenever an
// event arrives.
int32_t OnInputEvent(void* context, int32_t kind, int32_t action, float value)
{
    static_cast<MobileVehicle*>(context)->HandleInputEvent(kind, action, value);
    return 0;
}

} // namespace

MobileVehicle::MobileVehicle(HuxClass* record) : BaseVehicle(record != nullptr ? record : GetStaticClass())
{
    // Clears the reserved bytes too, so the snapshot block holds no indeterminate data.
    std::memset(&m_mobile, 0, sizeof m_mobile);
    // A zero mask would make InputValue read every input as 0.
    m_mobile.enableMask = 0xFF;
    // Zero would mean left, so "none" has to be written explicitly.
    m_mobile.moveDirection = kMoveNone;
}

MobileVehicle::~MobileVehicle()
{
    // The registration holds a raw pointer to this vehicle. Simulation copies never set the flag
    // and skip this.
    if (m_handlerRegistered)
        LogicalGuiInput::UnregisterHandler(kHandlerName, GetVehicleIndex(), this);
}

IXUnknown* MobileVehicle::Create()
{
    return static_cast<IXSerializable*>(new MobileVehicle);
}

// ---- set-up ----

void MobileVehicle::Initialise()
{
    BaseVehicle::Initialise();
    if (IsSimulationCopy())
        return;
    for (uint32_t i = 0; i < kMobileSoundCount; ++i)
    {
        const char* name = nullptr;
        // A slot that is already filled is kept, and a missing or empty key leaves it null, which
        // PlayMobileSound accepts.
        if (!m_mobileSounds[i] && SUCCEEDED(ReadDefinitionText(kSoundKeys[i], &name)) && name != nullptr &&
            name[0] != '\0')
            m_mobileSounds[i].Attach(BaseSound::Create(name, this));
    }
    ReadDefinitionFloat("VehiclePreJumpSecs", &m_preJumpSecs);
    m_rumbleHandle = -1;
    m_rumbleSmall = 0;
    m_rumbleLarge = 0;
    m_rumbleOn = false;
    m_mobile.doubleJumpEffectEnd = 0.0f;
    m_mobile.landingSurfaceGroup = 0;
    // Registration alone puts the handler on no node; SetWeaponActive does that.
    LogicalGuiInput::RegisterHandler(kHandlerName, GetVehicleIndex(), OnInputEvent, this);
    m_handlerRegistered = true;
}

void MobileVehicle::LoadDefinition(const XVector2f& worldPosition, int32_t facing, uint32_t health, uint32_t maxHealth)
{
    BaseVehicle::LoadDefinition(worldPosition, facing, health, maxHealth);
    ReadTuning();
    ReadDeadZones();
    ReadPresentation();
    // Read after the base has placed the vehicle, so the last position starts where it stands and
    // not at the zeros of the constructor.
    const XVector2f at = GetWorldPosition();
    m_mobile.lastPosition[0] = at.x;
    m_mobile.lastPosition[1] = at.y;
}

void MobileVehicle::ReadTuning()
{
    ReadDefinitionBool("FaceDrivingDirection", &m_faceDrivingDirection);
    uint32_t strength = 0;
    // Only the low byte is kept: 300 becomes 44. A failed read leaves the earlier strength.
    if (SUCCEEDED(ReadDefinitionUInt("PersistentRumble_Small", &strength)))
        m_rumbleSmall = uint8_t(strength & 0xFF);
    if (SUCCEEDED(ReadDefinitionUInt("PersistentRumble_Large", &strength)))
        m_rumbleLarge = uint8_t(strength & 0xFF);
    ReadDefinitionFloat("RumbleDropoffStart", &m_rumbleDropoffStart);
    ReadDefinitionFloat("RumbleDropoffEnd", &m_rumbleDropoffEnd);
    ReadDefinitionBool("CanJumpWhenFiring", &m_canJumpWhenFiring);
    ReadDefinitionFloat("DriveMaxSpeed", &m_mobile.maxSpeed);
    ReadDefinitionFloat("DriveAccel", &m_mobile.accel);
    ReadDefinitionFloat("DriveDecel", &m_mobile.decel);
    // Not finite reads as missing: the walk divides by both.
    if (!std::isfinite(m_mobile.maxSpeed))
        m_mobile.maxSpeed = 0.0f;
    // Written as a negated comparison so that NaN fails it as well: 0, -2 and NaN all become 0.01,
    // and the second test catches infinity.
    if (!(m_mobile.accel >= 1e-9f) || !std::isfinite(m_mobile.accel))
        m_mobile.accel = kLeastDriveTime;
    if (!(m_mobile.decel >= 1e-9f) || !std::isfinite(m_mobile.decel))
        m_mobile.decel = kLeastDriveTime;
}

void MobileVehicle::ReadDeadZones()
{
    GameVars::ToFloat("ControlDeadZones.Left", &m_zones.left);
    GameVars::ToFloat("ControlDeadZones.Right", &m_zones.right);
    GameVars::ToFloat("ControlDeadZones.Up", &m_zones.up);
    GameVars::ToFloat("ControlDeadZones.DoubleJump", &m_zones.doubleJump);
    GameVars::ToFloat("ControlDeadZones.FlyRightFullThrustThreshold", &m_zones.flyRightFull);
    GameVars::ToFloat("ControlDeadZones.FlyLeftFullThrustThreshold", &m_zones.flyLeftFull);
    GameVars::ToFloat("VPadUpThrustForHorizontalMove_Vehicle", &m_zones.upThrustForHorizontal);
}

// ---- turn and control ----

void MobileVehicle::OnTurnStarted()
{
    BaseVehicle::OnTurnStarted();
    m_rumbleOn = true;
    // Turn end leaves this flag set; SetWeaponActive(false) clears it.
    m_mobile.flags |= kMobile_InputAccepted;
}

void MobileVehicle::OnTurnEnded()
{
    BaseVehicle::OnTurnEnded();
    // The running rumble is stopped by the next StepRumble, which sees the flag down.
    m_rumbleOn = false;
}

void MobileVehicle::SetWeaponActive(bool on)
{
    BaseVehicle::SetWeaponActive(on);
    // Changed on simulation copies too, since the drive step reads it there; only the handler work
    // below is skipped for them.
    if (on)
        m_mobile.flags |= kMobile_InputAccepted;
    else
        m_mobile.flags &= uint8_t(~kMobile_InputAccepted);
    if (IsSimulationCopy())
        return;
    if (on)
    {
        LogicalGuiInput::AddHandlerToNode(kNode_Vehicle, kHandlerName, GetVehicleIndex());
        // The occupant's stick carries on into the vehicle.
        if (Skurl* occupant = GetOccupant())
        {
            // Only values are carried over, not states. That is enough for left and right, which
            // the drive step reads through InputValue.
            m_mobile.values[kInput_Left] = InputSlots::ClampValue(occupant->GetSkurlBlock().inputValues[Skurl::kInput_Left]);
            m_mobile.values[kInput_Right] = InputSlots::ClampValue(occupant->GetSkurlBlock().inputValues[Skurl::kInput_Right]);
        }
    }
    else
        LogicalGuiInput::RemoveHandlerFromNode(kNode_Vehicle, kHandlerName, GetVehicleIndex());
}

void MobileVehicle::PostSnapshotLoad()
{
    BaseVehicle::PostSnapshotLoad();
    // Which handlers sit on a node is this machine's and travels in no snapshot.
    if (!IsSimulationCopy() && m_handlerRegistered)
        LogicalGuiInput::SetHandlerOnNode(kNode_Vehicle, kHandlerName, GetVehicleIndex(),
                                          IsActive() && (m_mobile.flags & kMobile_InputAccepted) != 0);
}

bool MobileVehicle::IsDriving()
{
    const XVector2f out = GetDriveOutput();
    // Compares squared length, so an output shorter than about 0.00003 counts as standing still.
    return out.x * out.x + out.y * out.y > 1e-9f;
}

bool MobileVehicle::CanStartJump()
{
    return !IsFalling() && !IsJumping() && GetControlState().TestMode(2);
}

BaseSound* MobileVehicle::GetEngineSound()
{
    // The alternative engine needs both the flag and a loaded sound; otherwise the normal one
    // answers, which may itself be null.
    if (m_mobile.alternativeEngine != 0 && GetMobileSound(kMobileSound_AltEngine) != nullptr)
        return GetMobileSound(kMobileSound_AltEngine);
    return GetMobileSound(kMobileSound_Engine);
}

bool MobileVehicle::IsEngineRunning()
{
    return HasOccupant() && !IsExplosionSuppressed();
}

void MobileVehicle::ReleaseResources()
{
    BaseVehicle::ReleaseResources();
    for (HuxPtr<BaseSound>& sound : m_mobileSounds)
    {
        // Stopped before the reference is dropped. A second call finds null slots and does
        // nothing.
        if (sound && sound->IsPlaying())
            sound->Stop(kStopStyle);
        sound = nullptr;
    }
}

void MobileVehicle::Sink()
{
    BaseVehicle::Sink();
    // IsDriving answers false from here until a drive step writes a new output.
    m_mobile.driveOutput[0] = 0.0f;
    m_mobile.driveOutput[1] = 0.0f;
    if ((m_mobile.flags & kMobile_MoveAnim) != 0)
    {
        m_mobile.flags &= uint8_t(~kMobile_MoveAnim);
        StopChannel(1);
    }
}

void MobileVehicle::PlayMobileSound(uint32_t which)
{
    BaseSound* sound = GetMobileSound(which);
    if (sound == nullptr || sound->IsPlaying())
        return;
    const XVector2f at = GetWorldPosition();
    sound->PlayAt(at.x, at.y, 0);
}

// ---- the frame ----

float MobileVehicle::Update(float gameTime)
{
    const float next = BaseVehicle::Update(gameTime);
    // Tested after the base update, so a vehicle that died or was paused during it takes no drive
    // step.
    if (!IsAlive() || (GetFlags() & kTaskFlag_Paused) != 0)
        return next;
    // Counts down to exactly 0 and runs before StepDriveInput, which ends the pre-jump once it
    // reads 0.
    m_mobile.preJumpTimer = m_mobile.preJumpTimer - kLogicStep > 0.0f ? m_mobile.preJumpTimer - kLogicStep : 0.0f;
    StepDriveInput();
    if (IsSimulated() == 0)
        StepRumble();
    const XVector2f at = GetWorldPosition();
    m_mobile.lastPosition[0] = at.x;
    m_mobile.lastPosition[1] = at.y;
    return next;
}

void MobileVehicle::StepRumble()
{
    PadInteractionMan* pads = PadInteractionMan::GetInstance();
    const XVector2f at = GetWorldPosition();
    if (IsControlledThisTurn() && m_rumbleOn)
    {
        if (pads == nullptr)
            return;
        // A handle of -1 means no rumble is running, so one is started once and then only moved
        // along.
        if (m_rumbleHandle == -1)
            m_rumbleHandle = pads->StartPersistentRumble(at, m_rumbleSmall, m_rumbleLarge, GetOccupantTeam(),
                                                         m_rumbleDropoffStart, m_rumbleDropoffEnd);
        // A refused update lowers the flag; the next step then takes the stop branch and frees the
        // handle, and rumble stays off until another turn starts.
        if (!pads->UpdatePersistentRumble(m_rumbleHandle, at))
            m_rumbleOn = false;
        return;
    }
    if (m_rumbleHandle != -1)
    {
        if (pads != nullptr)
            pads->StopPersistentRumble(m_rumbleHandle);
        m_rumbleHandle = -1;
    }
}

void MobileVehicle::ForceJumpStarted()
{
    // The jump kind is left alone: with none pending, StepDriveInput launches nothing for this
    // phase.
    m_mobile.jumpPhase = kPhase_Started;
    m_mobile.jumpAnimState = 2;
}
