/*
 * Runs the numbered use sequence of an aimed gadget, from equip through shot, reset delay and
 * shutdown delay to completion. On each control step UpdateControl calls the handler for
 * m_sequence.angleState, and handlers move on through AdvanceState, which is empty here, so a
 * subclass supplies the order of states. Deadlines are kept in m_sequence as absolute control
 * times. Nothing is drawn here: the code leaves bits in m_presentation, which RenderUpdate acts on
 * and clears.
 */
#include "Skurls/Gadgets/AngledGadget.h"

#include <cstdio>

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"
#include "Xrm/meshes/XMeshInstance.h"

const CLSID CLSID_AngledGadget = {0x6E2C91B4, 0x3A07, 0x4D58, {0x9F, 0x1B, 0x72, 0xC4, 0x0E, 0xA3, 0x58, 0xD6}};

HUX_GAME_CLASS_RECORD(AngledGadget, XEntityClass, BaseGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(AngledGadget, BaseGadget, &m_sequence)

namespace
{
const char* const kMuzzlePrefix = "MuzzleHux";
const char* const kCartridgePrefix = "CartridgeHux";
// The fire action's event-17 and event-18 edges.
constexpr uint8_t kFireEdges = 0x18;
constexpr uint8_t kFireEnabled = 0x01;
} // namespace

IXUnknown* AngledGadget::Create()
{
    return static_cast<IXSerializable*>(new AngledGadget);
}

AngledGadget::AngledGadget(HuxClass* record) : BaseGadget(record != nullptr ? record : GetStaticClass())
{
    // A muzzleVehicle of -1 means the shot did not come from a vehicle; PresentShot looks up the
    // owner's poser only then.
    m_sequence = SequenceBlock{kState_Idle, 0.0f, 0.0f, -1, 0.0f};
}

AngledGadget::~AngledGadget() = default;

// ---- task slots ----

void AngledGadget::Initialise()
{
    m_sequence = SequenceBlock{kState_Idle, 0.0f, 0.0f, -1, 0.0f};
    m_cartridgeIndex = 0;
    m_angled.muzzleMeshName = "";
    m_angled.muzzleLocator = "";
    m_angled.cartridgeMeshName = "";
    m_angled.cartridgeLocator = "";
    SetState(nullptr, kState_Idle);
    BaseGadget::Initialise();
}

void AngledGadget::ReleaseReferences()
{
    m_muzzle.mesh.Reset();
    // Cleared together with the mesh, because PresentShot dereferences the mesh on the strength of
    // loaded alone.
    m_muzzle.loaded = false;
    for (MeshRecord& cartridge : m_cartridges)
    {
        cartridge.mesh.Reset();
        cartridge.loaded = false;
    }
    BaseGadget::ReleaseReferences();
}

void AngledGadget::PostSnapshotLoad()
{
    BaseGadget::PostSnapshotLoad();
    // The loaded sequence says nothing of what was on screen: start from nothing shown.
    if (IsRealWorld())
        m_presentation |= kPresent_HideAfterLoad;
}

// ---- set-up, equip and unequip ----

void AngledGadget::SetUp(uint32_t equipIndex, const HuxScript::Datum* definition)
{
    BaseGadget::SetUp(equipIndex, definition);
    ReadKeys();
}

void AngledGadget::ReadDefinitionKeys()
{
    // BaseGadget::SetUp does not come through here, so SetUp calls ReadKeys itself; this path
    // serves PostSnapshotLoad and TakeUseFrom.
    BaseGadget::ReadDefinitionKeys();
    ReadKeys();
}

void AngledGadget::ReadKeys()
{
    AngledSettings& s = m_angled;
    ReadBool("AllowAimBetweenShots", &s.allowAimBetweenShots);
    ReadFloat("ResetDelaySecs", &s.resetDelay);
    ReadBool("HideOnCompletion", &s.hideOnCompletion);
    ReadFloat("WeaponShutdownDelay", &s.shutdownDelay);
    char key[kKeyPathSize];
    std::snprintf(key, sizeof(key), "%s.Mesh", kMuzzlePrefix);
    ReadText(key, &s.muzzleMeshName);
    std::snprintf(key, sizeof(key), "%s.Locator", kMuzzlePrefix);
    ReadText(key, &s.muzzleLocator);
    std::snprintf(key, sizeof(key), "%s.Mesh", kCartridgePrefix);
    ReadText(key, &s.cartridgeMeshName);
    std::snprintf(key, sizeof(key), "%s.Locator", kCartridgePrefix);
    ReadText(key, &s.cartridgeLocator);
}

void AngledGadget::Equip(ControlState* control)
{
    BaseGadget::Equip(control);
    SetState(control, kState_Ready);
    m_sequence.stateDeadline = 0.0f;
    m_sequence.nextShotTime = 0.0f;
    m_sequence.shutdownTime = 0.0f;
    if (IsRealWorld())
    {
        // A hide still pending from an unequip in this frame would hide the new meshes.
        m_presentation = kPresent_Load;
        LogicalGuiInput::EnableNode(kInputNode);
    }
}

void AngledGadget::Unequip(ControlState* control)
{
    // A use cut off mid-volley still completes, so the turn hears of it.
    if (m_sequence.angleState == kState_Firing)
        OnCompletion();
    SetState(control, kState_Idle);
    // Added to the bits already pending: RenderUpdate handles a load and a shot before the hide,
    // so the frame still ends with the meshes hidden.
    if (IsRealWorld())
        m_presentation |= kPresent_HideUnequipped;
    BaseGadget::Unequip(control);
}

void AngledGadget::OnTurnEndSignalled()
{
    // The states not named here are left to run on, among them a volley in progress and both
    // delays.
    const int32_t state = m_sequence.angleState;
    if (state == kState_Ready || state == kState_Two || state == kState_Triggered)
        SetState(nullptr, kState_Idle);
}

// ---- the state dispatch ----

void AngledGadget::UpdateControl(ControlState& control)
{
    BaseGadget::UpdateControl(control);
    // Tested before the dispatch on each step, so sinking cuts into whatever state the sequence is
    // in and OnActivated runs in this same step.
    if (control.TestStatus(kStatus_OwnerSinking))
        SetState(&control, kState_Activated);
    switch (m_sequence.angleState)
    {
    case kState_Ready:
        UpdateAimPose();
        if (control.TestStatus(kStatus_OwnerReady))
            OnReady(control);
        break;
    case kState_Two:
        OnState2(control);
        break;
    case kState_Three:
        OnState3(control);
        break;
    case kState_Four:
        OnState4(control);
        break;
    case kState_Triggered:
        OnTriggered(control);
        break;
    case kState_Six:
        // A chained child's trigger belongs to its parent.
        if (IsChainedChild())
            SetState(&control, kState_Firing);
        else
            OnState6(control);
        break;
    case kState_Firing:
        OnFiring(control);
        break;
    case kState_Activated:
        OnActivated(control);
        break;
    case kState_ResetDelay:
        OnResetDelay(control);
        break;
    case kState_Shutdown:
        OnShutdown(control);
        break;
    default:
        break;
    }
    // Read after the switch, so the flag follows the state a handler has just moved to, not the
    // one the step began with.
    control.SetGadgetFlag(kGadgetFlag_Firing, m_sequence.angleState == kState_Firing);
}

// ---- the states' own behaviour ----

void AngledGadget::AdvanceState(ControlState*) {}

void AngledGadget::OnReady(ControlState&)
{
    UpdateAimPose();
}

void AngledGadget::OnState2(ControlState&)
{
    UpdateAimPose();
}

void AngledGadget::OnState3(ControlState&)
{
    UpdateAimPose();
}

void AngledGadget::OnState4(ControlState& control)
{
    UpdateAimPose();
    const InputRecord& input = GetInput();
    // Either edge bit will do (0x18 is bits 3 and 4) if bit 0 of the enable mask is set. The input
    // is reset before advancing so that the next state does not see the same press.
    if ((input.states[kInput_Fire] & kFireEdges) != 0 && (input.enableMask & kFireEnabled) != 0)
    {
        ResetInput();
        AdvanceState(&control);
    }
}

void AngledGadget::OnTriggered(ControlState& control)
{
    UpdateAimPose();
    ReportAimToControl(control, false);
}

void AngledGadget::OnState6(ControlState& control)
{
    control.SetMode(1, false);
    control.SetMode(2, false);
    control.SetMode(3, false);
    // The qualified name bypasses a subclass's override of OnTriggered.
    AngledGadget::OnTriggered(control);
}

void AngledGadget::OnFiring(ControlState& control)
{
    UpdateAimPose();
    if (m_angled.allowAimBetweenShots)
        ReportAimToControl(control, false);
}

void AngledGadget::OnActivated(ControlState& control)
{
    AdvanceState(&control);
}

void AngledGadget::OnShot(ControlState& control)
{
    // Set ahead of the branch so both paths get the delay: a shot at 12.0 with a delay of 0.5 lets
    // OnResetDelay advance from 12.5 on.
    m_sequence.nextShotTime = control.time + m_angled.resetDelay;
    // A gadget in shutdown is not advanced, since that would end the state before its delay had
    // run and OnShutdown had called OnCompletion.
    if (ManagesOwnShots())
    {
        // The gun counts its own bullets and keeps the turn's flags itself.
        if (m_sequence.angleState != kState_Shutdown)
            AdvanceState(&control);
        return;
    }
    if (IsRealWorld())
    {
        if (StatsMan* stats = StatsMan::GetInstance())
            stats->AddShots(1);
        if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
        {
            if (!HasDeploymentsLeft())
                turn->SetFiring(true);
            turn->SetTurnClockRunning(true);
        }
    }
    AdvanceState(&control);
    if (m_angled.hideOnCompletion)
        ResetOwnerPose();
}

void AngledGadget::OnResetDelay(ControlState& control)
{
    ReportAimToControl(control, false);
    if (control.time >= m_sequence.nextShotTime)
    {
        m_sequence.nextShotTime = 0.0f;
        OnResetDelayOver();
        AdvanceState(&control);
    }
}

void AngledGadget::OnShutdown(ControlState& control)
{
    // The test is strict, unlike the reset delay's, so even a delay of 0 lasts until a step with a
    // later time. OnCompletion comes last and so runs after the subclass has chosen the next
    // state.
    if (control.time > m_sequence.shutdownTime)
    {
        m_sequence.shutdownTime = 0.0f;
        AdvanceState(&control);
        OnCompletion();
    }
}

void AngledGadget::SetState(ControlState* control, int32_t state)
{
    m_sequence.angleState = state;
    if (state == kState_Shutdown)
        m_sequence.shutdownTime = (control != nullptr ? control->time : 0.0f) + m_angled.shutdownDelay;
    else if (state == kState_Triggered)
        ResetInput();
}

void AngledGadget::ShowShot(ControlState& control)
{
    if (!IsRealWorld())
        return;
    // Copied now because RenderUpdate, which shows the shot later, is given no ControlState.
    m_sequence.muzzleVehicle = control.vehicleIndex;
    m_presentation |= kPresent_Shot;
}
