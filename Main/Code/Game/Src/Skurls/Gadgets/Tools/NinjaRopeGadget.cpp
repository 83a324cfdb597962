/*
 * Runs a rope that its owner shoots, swings on and lets go of, with a NinjaRopePhysics child
 * holding the rope's own state. Input events land in m_rope between frames; UpdateControl then
 * runs StartFrame, one handler chosen by the rope's state, FeedRope, which hands the input over
 * and steps the rope, and EndFrame, which reports the result to the control record. The order
 * matters, because the handlers must see a fire press before FeedRope consumes it. Sounds are
 * flagged in the frame and played later by Update, in the real world only. As a chained child the
 * gadget skips Equip, Unequip and UpdateControl.
 */
#include "Skurls/Gadgets/Tools/NinjaRopeGadget.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Skurls/App/GameVars.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gadgets/GadgetOwner.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/Gadgets/Tools/ChainedSteering.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_NinjaRopeGadget = {0x317D1960, 0xB074, 0x041B, {0x09, 0x72, 0x2D, 0x08, 0xB5, 0x91, 0xE4, 0xBF}};

HUX_GAME_CLASS_RECORD(NinjaRopeGadget, XEntityClass, BaseGadget)

namespace
{
constexpr uint32_t kStatus_OnGround = 0;
constexpr uint32_t kStatus_FallingFast = 1;
constexpr uint32_t kStatus_Sinking = 9;
constexpr uint32_t kStatus_LetGoAsked = 13;
constexpr uint32_t kStatus_TumbleHit = 17;
constexpr uint32_t kRequest_Facing = 3;
constexpr uint32_t kRequest_Interest = 23;
constexpr uint32_t kRequest_GroundTestForced = 27;
constexpr uint32_t kRequest_GroundProbe = 28;
constexpr uint32_t kMode_Flying = 4;
constexpr uint32_t kMode_RopeTumble = 20;
constexpr uint32_t kFlag_LetGo = 0;
constexpr uint32_t kFlag_Missed = 2;
constexpr uint32_t kFlag_Caught = 3;
constexpr uint32_t kFlag_Pushed = 4;
constexpr int32_t kInterest_Rope = 10;
constexpr int32_t kInterest_Cooldown = 11;
constexpr int32_t kInterest_ChainedTargets = 9;
constexpr uint32_t kGadgetKind_Parachute = 7;
constexpr uint32_t kGadgetKind_ChainedParachute = 21;
constexpr uint8_t kFireBit = 1u << NinjaRopeGadget::kRope_Fire;
// Bits 7 and 5 of an input state; either one counts as a press.
constexpr uint8_t kPressBits = 0xA0;
// Stands in facingAtFire until UpdateReady accepts a press and stores the real facing there.
constexpr int32_t kFacing_None = 2;
// The cooldown and the tumble advance by this fixed step per call, not by measured time.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kPi = 3.14159265358979323846f;
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr int32_t kMarkerFlags = 15;
constexpr int32_t kImpactFlags = 3;
// A name's position here is its index in m_rope.states and m_rope.values, so the order has to
// match the kRope_ input constants that FeedRope reads with.
constexpr const char* const kActionNames[NinjaRopeGadget::kInputs] = {"SkurlLeft", "SkurlRight", "SkurlUp",
                                                                       "SkurlDown", "SkurlFireWeapon"};
constexpr const char* const kDeadZoneNames[4] = {"ControlDeadZones.NinjaRopeLeft", "ControlDeadZones.NinjaRopeRight",
                                                 "ControlDeadZones.NinjaRopeUp", "ControlDeadZones.NinjaRopeDown"};

XVector2f ToWorld(float x, float y)
{
    // Positions from the rope and the control record have y the other way up from what sounds and
    // effects take: (3, 5) becomes (3, -5).
    return {x, -y};
}
} // namespace

IXUnknown* NinjaRopeGadget::Create()
{
    return static_cast<IXSerializable*>(new NinjaRopeGadget);
}

NinjaRopeGadget::NinjaRopeGadget(HuxClass* record) : BaseGadget(record != nullptr ? record : GetStaticClass())
{
    // The zeroing has to come first, because the three fields after it have empty values other
    // than zero: an open mask, no facing, and -1 for no aim marker.
    std::memset(&m_rope, 0, sizeof(m_rope));
    m_rope.mask = 0xFF;
    m_rope.facingAtFire = kFacing_None;
    m_rope.aimMarker = -1;
}

NinjaRopeGadget::~NinjaRopeGadget()
{
    // The registration holds a raw pointer to this object, so it must go before the object does.
    // An id of 0 means nothing was registered.
    if (m_rope.handlerId != 0)
        LogicalGuiInput::UnregisterHandler(kHandlerName, m_rope.handlerId, this);
}

// The handler id belongs to this object's own registration, and the destructor unregisters by it,
// so a loaded block must not replace it.
HUX_SNAPSHOT_BLOCK_DEFINE_KEEPING(NinjaRopeGadget, BaseGadget, &m_rope, m_rope.handlerId)

// ---- set-up ----

void NinjaRopeGadget::Initialise()
{
    BaseGadget::Initialise();
    // On a second set-up the old registration goes first; once the id is overwritten there would
    // be no way to remove it.
    if (m_rope.handlerId != 0)
        LogicalGuiInput::UnregisterHandler(kHandlerName, m_rope.handlerId, this);
    m_rope.handlerId = LogicalGuiInput::NewHandlerId();
    LogicalGuiInput::RegisterHandler(kHandlerName, m_rope.handlerId, &NinjaRopeGadget::OnInput, this);
    // Cleared before ResetRopeInput, which copies these rest values into the live ones.
    std::memset(m_rope.restValues, 0, sizeof(m_rope.restValues));
    ResetRopeInput();
    m_rope.fireSoundPending = m_rope.impactSoundPending = 0;
    m_rope.left = m_rope.right = m_rope.up = m_rope.down = 0;
    m_rope.facingAtFire = kFacing_None;
    // The default goes in first, so that the field holds a usable time even if the game variable
    // writes nothing.
    m_inputCooldown = kDefaultInputCooldown;
    GameVars::ToFloat("NinjaRopeInputCooldown", &m_inputCooldown);
    // A second set-up keeps the rope it made: a second child would change the snapshot walk.
    if (!m_pRope)
    {
        HuxPtr<TaskObject> task =
            CreateTaskOfKind(CLSID_NinjaRopePhysics, NinjaRopePhysics::GetStaticClass(), kHandlerName, "rope");
        // Without a child the gadget stays alive but ropeless, which is why the other methods test
        // m_pRope before they use it.
        if (!task)
            return;
        m_pRope = static_cast<NinjaRopePhysics*>(task.Get());
        AddChild(m_pRope.Get());
    }
    // Runs for a new rope and a kept one alike, so both leave set-up in the same state.
    m_pRope->Reset();
}

void NinjaRopeGadget::ResetRopeInput()
{
    // Puts the inputs at rest, forgets pending presses and opens the mask for all of them.
    std::memcpy(m_rope.values, m_rope.restValues, sizeof(m_rope.values));
    std::memset(m_rope.states, 0, sizeof(m_rope.states));
    m_rope.mask = 0xFF;
}

int32_t NinjaRopeGadget::OnInput(void* context, int32_t kind, int32_t action, float value)
{
    // The context is the pointer that Initialise gave at registration.
    static_cast<NinjaRopeGadget*>(context)->HandleInputEvent(kind, action, value);
    return 0;
}

void NinjaRopeGadget::HandleInputEvent(int32_t kind, int32_t actionIndex, float value)
{
    if (kind == InputChannelBits::kEvent_Clear)
    {
        // Keeps the low three bits and drops the rest, pending presses included: 0xA5 becomes
        // 0x05. The analogue values stay as they are.
        for (uint8_t& state : m_rope.states)
            state &= 0x07;
        return;
    }
    if (kind == InputChannelBits::kEvent_Reset)
        return ResetRopeInput();
    if (kind < InputChannelBits::kEvent_Value || kind > InputChannelBits::kEvent_ReleasedNegative || actionIndex < 0)
        return;
    // The first name that resolves to this action takes the event; an action that matches none of
    // the five is ignored.
    for (uint32_t i = 0; i < kInputs; ++i)
        if (FindInputAction(kActionNames[i]) == actionIndex)
        {
            m_rope.states[i] = InputChannelBits::Apply(m_rope.states[i], kind);
            m_rope.values[i] = value;
            return;
        }
}

void NinjaRopeGadget::Equip(ControlState* control)
{
    if (IsChainedChild())
        return;
    BaseGadget::Equip(control);
    m_rope.chainedInUse = 0;
    m_rope.reserved61 = 0;
    m_rope.poseFlags = 0;
    NinjaRopePhysics* rope = m_pRope.Get();
    if (rope != nullptr)
    {
        // Reset comes before the tuning, roper and state, so that it cannot wipe what the next
        // lines set.
        rope->Reset();
        rope->LoadTuning(GetGadgetSection());
        // With no control record, or an owner that is not a PhysicsEntity, the roper stays unset
        // here and FindRoper tries again in later frames.
        if (control != nullptr)
            if (auto* owner = dynamic_cast<PhysicsEntity*>(GetOwner()))
                rope->SetRoper(owner);
        if (rope->GetState() != NinjaRopePhysics::kState_Aiming)
            rope->SetState(NinjaRopePhysics::kState_Aiming);
    }
    // Matches the state just set, so the first StartFrame does not take it for a change.
    m_rope.lastRopeState = NinjaRopePhysics::kState_Aiming;
    bool infinite = false;
    ReadBool("InfiniteSwings", &infinite);
    if (infinite)
    {
        // The kept count (the status text's) stays as it was.
        if (rope != nullptr)
            rope->SetSwingsLeft(int32_t(kInfiniteSwings));
    }
    else
    {
        m_rope.swings = MatchSpec::GetNumRopeSwings();
        if (rope != nullptr)
            rope->SetSwingsLeft(int32_t(m_rope.swings));
    }
    // Must run before the aim helper is given the two drop offsets, which are read here.
    ReadKeys();
    if (AimAngleHelper* aim = GetAimHelper())
    {
        aim->SetRadialOffset(m_dropRadialOffset);
        aim->SetOriginOffset(m_dropOriginOffset);
    }
    // Input is routed to the gadget from here until Unequip takes the handler off the node again.
    if (IsRealWorld())
        LogicalGuiInput::AddHandlerToNode(kInputNode, kHandlerName, m_rope.handlerId);
    m_rope.impactPlayed = m_rope.fireSoundArmed = 0;
    m_rope.bodyRotation = 0.0f;
    m_rope.left = m_rope.right = m_rope.up = m_rope.down = 0;
    m_rope.impactSoundPending = 0;
    m_rope.cooldownRunning = 0;
    m_rope.facingAtFire = kFacing_None;
    Resume();
}

void NinjaRopeGadget::ReadDefinitionKeys()
{
    BaseGadget::ReadDefinitionKeys();
    // The child is made in Initialise, so it may not exist yet when the keys are read.
    if (m_pRope)
        m_pRope->LoadTuning(GetGadgetSection());
    ReadKeys();
}

void NinjaRopeGadget::ReadKeys()
{
    ReadVector("DropRadialOffset", &m_dropRadialOffset);
    ReadVector("DropOriginOffset", &m_dropOriginOffset);
    for (uint32_t i = 0; i < 4; ++i)
        GameVars::ToFloat(kDeadZoneNames[i], &m_deadZones[i]);
}

void NinjaRopeGadget::Unequip(ControlState* control)
{
    if (IsChainedChild())
        return;
    // Undoes what Equip and the frame handlers set up: the rope is let go before it is reset, the
    // body is turned upright, and input and marker are released.
    SetChainingAllowed(false);
    if (NinjaRopePhysics* rope = m_pRope.Get())
    {
        rope->Detach();
        rope->Reset();
    }
    SetOwnerRotation(0.0f);
    if (control != nullptr)
        control->SetMode(kMode_RopeTumble, false);
    BaseGadget::Unequip(control);
    if (IsRealWorld())
        LogicalGuiInput::RemoveHandlerFromNode(kInputNode, kHandlerName, m_rope.handlerId);
    HideAimMarker();
    m_rope.poseFlags = 0;
    m_rope.chainedInUse = 0;
    // Otherwise UpdateIdle would go on turning the body of an owner that has put the gadget away.
    m_rope.tumblePending = 0;
}

void NinjaRopeGadget::PostSnapshotLoad()
{
    BaseGadget::PostSnapshotLoad();
    // The node's handler list is not part of the block, so it is brought into line with the loaded
    // in-use state. A chained child stays off the node, as it does in Equip.
    if (IsRealWorld())
        LogicalGuiInput::SetHandlerOnNode(kInputNode, kHandlerName, m_rope.handlerId, IsInUse() && !IsChainedChild());
}

XString NinjaRopeGadget::GetStatusText()
{
    char text[32];
    // The text needs at most 20 bytes: 8 for the label, 11 for the longest int32_t and the
    // terminator. With infinite swings it shows the last counted number, since Equip leaves
    // m_rope.swings alone then.
    std::snprintf(text, sizeof(text), " Swings:%d", int32_t(m_rope.swings));
    return XString(text);
}

bool NinjaRopeGadget::IsActive()
{
    if (IsChainedChild() || !m_pRope)
        return false;
    const int32_t state = m_pRope->GetState();
    // A range test, so it depends on the enum keeping the states from shooting to finished
    // together. While aiming, the base class decides.
    if (state >= NinjaRopePhysics::kState_Shooting && state <= NinjaRopePhysics::kState_Finished)
        return true;
    return BaseGadget::IsActive();
}

bool NinjaRopeGadget::CanChainTo(uint32_t equipIndex)
{
    // The two parachute kinds are allowed on top of whatever the base class accepts.
    if (BaseGadget::CanChainTo(equipIndex))
        return true;
    const uint32_t kind = GetEquipGadgetKind(equipIndex);
    return kind == kGadgetKind_Parachute || kind == kGadgetKind_ChainedParachute;
}

void NinjaRopeGadget::OnTurnEndSignalled()
{
    // A rope that is finished or inactive is left alone, since EndRope would set tumblePending
    // again and restart the tumble.
    if (m_rope.lastRopeState != NinjaRopePhysics::kState_Finished &&
        m_rope.lastRopeState != NinjaRopePhysics::kState_Inactive)
        EndRope();
    BaseGadget::OnTurnEndSignalled();
}

void NinjaRopeGadget::EndRope()
{
    // Does here what StartFrame does on seeing the finished state, and also stores that state, so
    // the next StartFrame sees no change to react to.
    m_rope.tumblePending = 1;
    if (m_pRope)
        m_pRope->SetState(NinjaRopePhysics::kState_Finished);
    m_rope.lastRopeState = NinjaRopePhysics::kState_Finished;
}

float NinjaRopeGadget::Update(float gameTime)
{
    const float next = BaseGadget::Update(gameTime);
    // Outside the real world the pending flags stay set and nothing is played.
    if (!IsRealWorld())
        return next;
    XString sound;
    if (m_rope.fireSoundPending != 0)
    {
        if (SUCCEEDED(ReadText("FireSound", &sound)))
            SoundMan::PlaySoundAt(sound, ToWorld(m_rope.fireSoundPosition[0], m_rope.fireSoundPosition[1]));
        // Cleared even if no sound name could be read, so a missing key is not looked up again on
        // later updates.
        m_rope.fireSoundPending = 0;
    }
    if (m_rope.impactSoundPending != 0)
    {
        // The anchor is read at play time, unlike the firing position, which EndFrame saves.
        const XVector2f anchor = m_pRope ? m_pRope->GetAnchor() : XVector2f{0.0f, 0.0f};
        if (SUCCEEDED(ReadText("ImpactSound", &sound)))
            SoundMan::PlaySoundAt(sound, ToWorld(anchor.x, anchor.y));
        m_rope.impactSoundPending = 0;
    }
    return next;
}

void NinjaRopeGadget::ShowAimMarker(const ControlState& control)
{
    if (!IsRealWorld())
        return;
    XString effect;
    // The effect is made once and its id kept; later calls just turn and move it until
    // HideAimMarker gives it back.
    if (m_rope.aimMarker == -1 && SUCCEEDED(ReadText("ImpactEffect", &effect)) && !effect.IsEmpty())
        m_rope.aimMarker = EffectsMan::CreateEffect(effect, kMarkerFlags, kWhite);
    if (m_rope.aimMarker == -1)
        return;
    AimAngleHelper* aim = GetAimHelper();
    const float degrees = aim != nullptr ? aim->GetAimAngle(control.facingRight, nullptr) : 0.0f;
    // Degrees become radians, with the sign turned because ToWorld flips y: 90 degrees gives about
    // -1.571.
    EffectsMan::SetEffectRotation(m_rope.aimMarker, XVector3f{0.0f, 0.0f, -degrees * kPi / 180.0f});
    EffectsMan::StartEffectAt(m_rope.aimMarker, ToWorld(control.targetPosition[0], control.targetPosition[1]), 1);
}

void NinjaRopeGadget::HideAimMarker()
{
    if (!IsRealWorld() || m_rope.aimMarker == -1)
        return;
    EffectsMan::StopEffect(m_rope.aimMarker, 1);
    EffectsMan::ReleaseEffect(m_rope.aimMarker);
    // Back to -1, so that the next ShowAimMarker makes a new effect and does not use a released
    // id.
    m_rope.aimMarker = -1;
}

void NinjaRopeGadget::SetOwnerRotation(float radians)
{
    if (SkurlPoser* poser = GetOwnerPoser())
    {
        // The turn is about the z axis, in radians; an owner without a poser is left as it is.
        const float rotation[3] = {0.0f, 0.0f, radians};
        poser->SetRotation(rotation);
    }
}

void NinjaRopeGadget::RequestInterest(ControlState& control, int32_t level)
{
    // The level is stored before the request bit that announces it is raised.
    control.activityInterest = level;
    control.SetRequest(kRequest_Interest, true);
}

// ---- the frame ----

void NinjaRopeGadget::UpdateControl(ControlState& control)
{
    if (IsChainedChild())
        return;
    StartFrame(control);
    if (m_pRope)
    {
        // The state is read after StartFrame, because that may have taken the creature off the
        // rope. States without a case of their own go to UpdateIdle.
        switch (m_pRope->GetState())
        {
        case NinjaRopePhysics::kState_Aiming: UpdateReady(control); break;
        case NinjaRopePhysics::kState_Shooting: UpdateShooting(control); break;
        case NinjaRopePhysics::kState_Swinging: UpdateAttached(control); break;
        case NinjaRopePhysics::kState_Released: UpdateLetGo(control); break;
        case NinjaRopePhysics::kState_Finished: UpdateEnded(control); break;
        default: UpdateIdle(control); break;
        }
    }
    // Comes after the handlers, since it clears the fire press that UpdateReady looks at and may
    // swallow.
    FeedRope(control);
    EndFrame(control);
}

void NinjaRopeGadget::FindRoper()
{
    // The creature the control record names (the gadget's owner) takes the rope.
    if (m_pRope && m_pRope->GetRoper() == nullptr)
        if (auto* owner = dynamic_cast<PhysicsEntity*>(GetOwner()))
            m_pRope->SetRoper(owner);
}

void NinjaRopeGadget::StartFrame(ControlState& control)
{
    BaseGadget::UpdateControl(control);
    FindRoper();
    NinjaRopePhysics* rope = m_pRope.Get();
    if (rope == nullptr)
        return;
    // A chained parachute or teleport takes the creature off the rope.
    if (control.TestStatus(kStatus_LetGoAsked) && rope->GetState() == NinjaRopePhysics::kState_Swinging)
        rope->Detach();
    // Read after the possible Detach, so that a change it causes is noticed in this same frame.
    const uint32_t state = uint32_t(rope->GetState());
    if (state != m_rope.lastRopeState)
    {
        if (state == NinjaRopePhysics::kState_Finished)
            m_rope.tumblePending = 1;
        // Letting go makes the catch sound and effect available again for the next shot.
        if (state == NinjaRopePhysics::kState_Released)
            m_rope.impactPlayed = 0;
        m_rope.lastRopeState = state;
    }
    RunCooldown();
}

void NinjaRopeGadget::RunCooldown()
{
    // StartFrame runs before FeedRope, so these directions are the ones stored in the frame
    // before.
    const bool activity = m_rope.left != 0 || m_rope.right != 0 || m_rope.up != 0 || m_rope.down != 0 ||
                          m_rope.firePressMark != 0 || m_rope.lastRopeState == NinjaRopePhysics::kState_Released;
    if (m_rope.cooldownRunning != 0)
    {
        if (activity)
            m_rope.cooldownTimer = m_inputCooldown;
        else
        {
            // The timer falls only in frames without activity, which otherwise set it back to
            // full. A cooldown of 0.5 takes about 30 quiet frames.
            m_rope.cooldownTimer -= kFrame;
            if (m_rope.cooldownTimer <= 0.0f)
                m_rope.cooldownRunning = 0;
        }
    }
    else if (activity)
    {
        m_rope.cooldownRunning = 1;
        m_rope.cooldownTimer = m_inputCooldown;
        m_rope.firePressMark = 0;
    }
}

void NinjaRopeGadget::UpdateReady(ControlState& control)
{
    SetChainingAllowed(false);
    // Dropping kPose_UseBegun here lets the next catch be recorded as a new use.
    m_rope.poseFlags &= uint8_t(~(kPose_Aiming | kPose_UseBegun));
    UpdateAimPose();
    AimAngleHelper* aim = GetAimHelper();
    if (aim != nullptr)
        aim->SetShowReticle(true);
    ReportAimToControl(control, true);
    const bool press = (m_rope.mask & kFireBit) != 0 && (m_rope.states[kRope_Fire] & kPressBits) != 0;
    // An anchored rope or a frame without a press leaves the input untouched for FeedRope.
    if (m_pRope->IsAnchored() || !press)
        return;
    if (!control.TestStatus(kStatus_FallingFast))
    {
        // The press stays for the rope, which shoots.
        m_rope.facingAtFire = control.facingRight;
        RequestVehiclePose();
        return;
    }
    // While falling fast the press is swallowed here, before FeedRope can pass it to the rope. The
    // mask bit is opened so that a later press gets through.
    m_rope.values[kRope_Fire] = 0.0f;
    m_rope.states[kRope_Fire] = 0;
    m_rope.mask |= kFireBit;
}

void NinjaRopeGadget::UpdateShooting(ControlState& control)
{
    UpdateAimPose();
    m_rope.poseFlags = uint8_t((m_rope.poseFlags | kPose_Aiming) & ~kPose_UseBegun);
    // A miss ends the aiming pose, and no interest is requested for that frame.
    if (m_pRope->HasMissed())
        m_rope.poseFlags &= uint8_t(~(kPose_Aiming | kPose_UseBegun));
    else
        RequestInterest(control, kInterest_Rope);
}

void NinjaRopeGadget::UpdateAttached(ControlState& control)
{
    control.SetMode(kMode_Flying, false);
    const bool real = IsRealWorld();
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // Each shot that catches is a use of its own.
    if ((m_rope.poseFlags & kPose_UseBegun) == 0)
    {
        // Runs once for a catch: the flag set below stays up until the rope is aiming or shooting
        // again.
        RecordDeployment();
        RecordWeaponFired();
        if (real && turn != nullptr)
        {
            // Beginning the use closed the weapon choice; a tool in use leaves it open, so that a
            // weapon it chains may still be picked (the chained weapon's own use closes it again).
            turn->SetTargetChosen(true);
            turn->SetWeaponChangeAllowed(true);
            turn->SetTurnClockRunning(true);
        }
        m_rope.poseFlags |= kPose_UseBegun;
    }
    SetChainingAllowed(true);
    m_rope.chainedInUse = IsChainedGadgetInUse() ? 1 : 0;
    m_rope.poseFlags &= uint8_t(~kPose_Aiming);
    if (AimAngleHelper* aim = GetAimHelper())
    {
        aim->Update(&control);
        aim->SetShowReticle(false);
    }
    // Checked before any posing, so a swing that ends in this frame does not turn the body again.
    // The turn may be null and then does not end the swing.
    if (control.TestStatus(kStatus_FallingFast) || control.TestStatus(kStatus_Sinking) ||
        IsGadgetOwnerDead(GetOwner()) || (turn != nullptr && turn->IsTurnEndSignalled()))
        return EndRope();

    // The facing is held at what it was when the shot was pressed, whatever the creature does on
    // the rope.
    control.facing = m_rope.facingAtFire;
    control.SetRequest(kRequest_Facing, true);
    // spinAngle counts whole turns: 0 gives a quarter turn (pi/2) and 0.25 gives 0. A facingAtFire
    // of 0 adds half a turn, so 0.25 then gives pi.
    float rotation = control.spinAngle * (-2.0f * kPi) + kPi / 2.0f;
    if (m_rope.facingAtFire == 0)
        rotation += kPi;
    SetOwnerRotation(rotation);
    control.SetMode(kMode_RopeTumble, false);
    // Tumble adds to this angle, so it has to start from zero when the rope is let go.
    m_rope.bodyRotation = 0.0f;
    if (!real)
        return;
    int32_t interest = kInterest_Rope;
    const ReplayMan* replay = ReplayMan::GetInstance();
    // During a replay the cooldown does not raise the interest level, and the plain rope level is
    // used.
    if (m_rope.cooldownRunning != 0 && (replay == nullptr || !replay->IsPlaying()))
        interest = kInterest_Cooldown;
    const GadgetMan* gadgets = GetGadgetMan();
    const bool chainedTargets = HasChainedGadget() && gadgets != nullptr && gadgets->IsTargeting();
    // Choosing a target from the rope is not idling.
    if (chainedTargets && turn != nullptr)
        turn->SetIdleTime(0.0f);
    // Comes last so that target choosing wins over the cooldown level.
    if (chainedTargets)
        interest = kInterest_ChainedTargets;
    RequestInterest(control, interest);
}

void NinjaRopeGadget::UpdateLetGo(ControlState& control)
{
    control.SetMode(kMode_Flying, true);
    SetChainingAllowed(true);
    m_rope.chainedInUse = IsChainedGadgetInUse() ? 1 : 0;
    m_rope.poseFlags &= uint8_t(~kPose_Aiming);
    // In free flight the creature keeps tumbling; ground, a fast fall or sinking ends the rope and
    // sets the body upright.
    if (!control.TestStatus(kStatus_OnGround) && !control.TestStatus(kStatus_FallingFast) &&
        !control.TestStatus(kStatus_Sinking))
        return Tumble(control);
    EndRope();
    SetOwnerRotation(0.0f);
    ResetOwnerPose();
}

void NinjaRopeGadget::UpdateEnded(ControlState& control)
{
    // If none of these holds, tumblePending stays set and UpdateIdle can carry the tumble on after
    // the rope is gone.
    if (control.TestStatus(kStatus_OnGround) || control.TestStatus(kStatus_Sinking) ||
        control.TestStatus(kStatus_TumbleHit))
        m_rope.tumblePending = 0;
    SetOwnerRotation(0.0f);
    ResetOwnerPose();
    m_rope.poseFlags &= uint8_t(~kPose_Aiming);
    control.SetGadgetFlag(kFlag_LetGo, true);
    for (uint32_t bit = 1; bit <= 3; ++bit)
        control.SetMode(bit, true);
    m_pRope->Reset();
    // Completion waits if a chained gadget was in use. chainedInUse is not refreshed here; it is
    // what UpdateAttached or UpdateLetGo last stored.
    if (!(HasChainedGadget() && m_rope.chainedInUse != 0))
    {
        SetChainingAllowed(false);
        OnCompletion();
        m_rope.chainedInUse = 0;
    }
}

void NinjaRopeGadget::UpdateIdle(ControlState& control)
{
    if (m_rope.tumblePending == 0)
        return;
    // The body goes on turning until it lands, sinks or takes a tumble hit; then the flag drops
    // and the body is righted once.
    if (!control.TestStatus(kStatus_OnGround) && !control.TestStatus(kStatus_Sinking) &&
        !control.TestStatus(kStatus_TumbleHit))
        return Tumble(control);
    m_rope.tumblePending = 0;
    SetOwnerRotation(0.0f);
    m_rope.bodyRotation = 0.0f;
}

void NinjaRopeGadget::Tumble(ControlState& control)
{
    control.facing = m_rope.facingAtFire;
    control.SetRequest(kRequest_Facing, true);
    const float vx = control.velocity[0];
    const float vy = control.velocity[1];
    // The turn grows with speed. With a spin speed of 2 and a velocity of (3, 4), the speed is 5
    // and the step 2 / 60 * 5, about 0.167 radians.
    float step = m_pRope->GetSpinSpeed() * kFrame * XMath::Sqrt(vx * vx + vy * vy);
    // Moving right, or straight up or down, turns the body the negative way; moving left turns it
    // the positive way.
    if (vx >= 0.0f)
        step = -step;
    m_rope.bodyRotation += step;
    SetOwnerRotation(m_rope.bodyRotation);
    RequestInterest(control, kInterest_Rope);
    // Both callers wait for kStatus_OnGround to stop the tumble, so ground tests are requested in
    // each tumbling frame.
    control.SetRequest(kRequest_GroundTestForced, true);
    control.SetRequest(kRequest_GroundProbe, true);
}

void NinjaRopeGadget::FeedRope(ControlState& control)
{
    auto allowed = [this](uint32_t input) {
        // An input whose mask bit is closed reads as zero, whatever value it last received.
        return (m_rope.mask >> input & 1u) != 0 ? m_rope.values[input] : 0.0f;
    };
    // Each direction is judged against the dead zone the tuning names for it.
    uint8_t up = allowed(kRope_Up) > m_deadZones[0] ? 1 : 0;
    uint8_t down = allowed(kRope_Down) > m_deadZones[1] ? 1 : 0;
    uint8_t left = allowed(kRope_Left) > m_deadZones[2] ? 1 : 0;
    uint8_t right = allowed(kRope_Right) > m_deadZones[3] ? 1 : 0;
    // Mask gets the directions by pointer and may change them for a chained gadget; its answer
    // tells whether fire belongs to that gadget too.
    bool fireToChained = ChainedSteering::Mask(*this, control, &up, &down, &left, &right);
    if (ChainedSteering::ChainedTargets(*this))
        fireToChained = true;
    // Stored after masking, so RunCooldown counts only the input that the rope itself receives.
    m_rope.left = left;
    m_rope.right = right;
    m_rope.up = up;
    m_rope.down = down;

    // Taken before the state is cleared below. Clearing makes one press act in one frame, while
    // directions hold until a new event changes them.
    const bool pressed = (m_rope.mask & kFireBit) != 0 && (m_rope.states[kRope_Fire] & kPressBits) != 0;
    m_rope.values[kRope_Fire] = 0.0f;
    m_rope.states[kRope_Fire] = 0;
    m_rope.mask |= kFireBit;
    NinjaRopePhysics* rope = m_pRope.Get();
    if (rope == nullptr)
        return;
    if (fireToChained)
    {
        // The press confirms the chained gadget's target; the rope keeps hold.
        if (pressed)
            rope->SkipNextRelease();
    }
    else
    {
        // Input that goes to the chained gadget does not mark this one as busy.
        if (left != 0 || right != 0 || up != 0 || down != 0 || pressed)
            if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
                turn->SetGadgetBusy(true);
        if (pressed)
            m_rope.firePressMark = 1;
    }
    if (AimAngleHelper* aim = GetAimHelper())
        rope->SetAimDegrees(aim->GetAimAngle(control.facingRight, nullptr));
    // The controls and the aim must be set before UpdateRope, which steps the rope with them.
    rope->SetControls(left, right, up, down, pressed ? 1 : 0, control.facingRight);
    rope->UpdateRope(control.time);
}

void NinjaRopeGadget::EndFrame(ControlState& control)
{
    NinjaRopePhysics* rope = m_pRope.Get();
    if (rope == nullptr)
        return;
    const NinjaRopePhysics::Block& r = rope->GetBlock();
    control.SetMode(kMode_RopeTumble, rope->GetState() == NinjaRopePhysics::kState_Released);
    // The armed flag limits the sound to one per shot, because shooting can stay set for many
    // frames. A miss, a catch or a release disarms it.
    if (r.shooting != 0 && m_rope.fireSoundArmed == 0)
    {
        m_rope.fireSoundArmed = 1;
        m_rope.fireSoundPending = 1;
        // The position is saved because Update plays the sound later, when the creature may have
        // moved.
        m_rope.fireSoundPosition[0] = control.position[0];
        m_rope.fireSoundPosition[1] = control.position[1];
    }
    if (r.missed != 0)
        m_rope.fireSoundArmed = 0;
    if (r.attached != 0)
    {
        // attached stays set through the swing, so this flag keeps the catch sound and effect to
        // one per catch; a release clears it.
        if (m_rope.impactPlayed == 0)
        {
            m_rope.impactPlayed = 1;
            m_rope.impactSoundPending = 1;
            XString effect;
            if (IsRealWorld() && SUCCEEDED(ReadText("ImpactEffect", &effect)) && !effect.IsEmpty())
                EffectsMan::SpawnTransientEffect(effect, kImpactFlags, ToWorld(r.anchor[0], r.anchor[1]), kWhite);
        }
        m_rope.fireSoundArmed = 0;
    }
    if (r.released != 0)
        m_rope.impactPlayed = m_rope.fireSoundArmed = 0;
    // Written from the rope's block after its step, so these values replace what UpdateEnded set
    // earlier in the frame.
    control.SetGadgetFlag(kFlag_LetGo, r.released != 0);
    control.SetGadgetFlag(1, false);
    control.SetGadgetFlag(kFlag_Missed, r.missed != 0);
    control.SetGadgetFlag(kFlag_Caught, r.attached != 0);
    control.SetGadgetFlag(kFlag_Pushed, r.swung != 0);
    // Modes 1 to 3 are off while the rope holds and come back on in the first frame it does not.
    for (uint32_t bit = 1; bit <= 3; ++bit)
        control.SetMode(bit, r.attached == 0);
}
