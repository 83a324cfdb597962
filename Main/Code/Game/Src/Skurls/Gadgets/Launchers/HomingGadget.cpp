/*
 * Adds a target-picking stage in front of the projectile launcher and passes the picked point to
 * the payload. State Two opens targeting on the shared TargetHelper, Three polls it until it ends
 * in a choice or a cancel, and Four waits for the confirmed flag before the inherited aim,
 * power-up and launch run. FillSpawnDesc then reads the point back from the helper. The block
 * m_homing holds only a sound waiting to be played, which OnState3 posts and Update consumes.
 */
#include "Skurls/Gadgets/Launchers/HomingGadget.h"

#include <cstring>

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "Skurls/Gadgets/GadgetWatcher.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_HomingGadget = {0xDA34B180, 0x09CD, 0x8538, {0x5A, 0x2C, 0xF7, 0x9E, 0xC2, 0x38, 0x9B, 0x44}};

HUX_GAME_CLASS_RECORD(HomingGadget, XEntityClass, ProjectileGadget)

IXUnknown* HomingGadget::Create()
{
    return static_cast<IXSerializable*>(new HomingGadget);
}

HomingGadget::HomingGadget(HuxClass* record) : ProjectileGadget(record != nullptr ? record : GetStaticClass())
{
    // Clears the padding bytes as well as the fields, so the block that goes into snapshots holds
    // no indeterminate bytes.
    std::memset(&m_homing, 0, sizeof(m_homing));
}

HUX_SNAPSHOT_BLOCK_DEFINE(HomingGadget, ProjectileGadget, &m_homing)

void HomingGadget::Initialise()
{
    ProjectileGadget::Initialise();
    // Drops a target sound still waiting from an earlier life of the object, which the next Update
    // would otherwise play.
    std::memset(&m_homing, 0, sizeof(m_homing));
}

// The sound is posted by OnState3 and played here, on a later update, at the position stored with
// it. Clearing the flag afterwards makes it play once for one choice. The base's return value is
// passed on untouched.
float HomingGadget::Update(float gameTime)
{
    const float next = ProjectileGadget::Update(gameTime);
    if (IsRealWorld() && m_homing.targetSoundPending != 0)
    {
        XString sound;
        ReadText("TargetSound", &sound);
        SoundMan::PlaySoundAt(sound, {m_homing.targetSoundPosition[0], m_homing.targetSoundPosition[1]});
        m_homing.targetSoundPending = 0;
    }
    return next;
}

// The speech call needs both the speech manager and the turn stats; with either one absent it is
// skipped and the base equip still runs.
void HomingGadget::Equip(ControlState* control)
{
    if (SkurlSpeechMan* speech = SkurlSpeechMan::Get())
        if (const BaseTurnStats* turn = BaseTurnStats::GetInstance())
            speech->OnHomingWeapon(turn->GetCurrentSkurl());
    ProjectileGadget::Equip(control);
}

// The base goes first because it looks for kState_Firing to complete a use that was cut off
// mid-volley. Setting Idle before that call would hide the state from it and the use would not
// complete there.
void HomingGadget::Unequip(ControlState* control)
{
    ProjectileGadget::Unequip(control);
    if (TargetHelper* target = GetTargetHelper())
        target->EndTargeting();
    SetState(nullptr, kState_Idle);
}

void HomingGadget::UpdateControl(ControlState& control)
{
    if (TargetHelper* target = GetTargetHelper())
        target->UpdateCursorPosition();
    ProjectileGadget::UpdateControl(control);
}

// The launcher's sequence with the target states in front of the aiming and no after-launch
// state: the launch goes straight to the reset or the shutdown.
void HomingGadget::AdvanceState(ControlState* control)
{
    // From Ready the path is Two, Three, Four, Triggered, Six, Firing, then ResetDelay and Ready
    // again while deployments are left, or Shutdown and Idle when none are.
    switch (GetAngleState())
    {
    case kState_Ready: SetState(control, kState_Two); break;
    case kState_Two: SetState(control, kState_Three); break;
    case kState_Three: SetState(control, kState_Four); break;
    case kState_Four: SetState(control, kState_Triggered); break;
    case kState_Triggered:
        SetState(control, kState_Six);
        m_launch.power = 0.0f;
        break;
    case kState_Six: SetState(control, kState_Firing); break;
    case kState_Firing: SetState(control, HasDeploymentsLeft() ? kState_ResetDelay : kState_Shutdown); break;
    case kState_ResetDelay: SetState(control, kState_Ready); break;
    // Targeting is closed here for a sequence that runs to its end; Unequip closes it for one that
    // is cut short.
    case kState_Shutdown:
        SetState(control, kState_Idle);
        if (TargetHelper* target = GetTargetHelper())
            target->EndTargeting();
        break;
    default: break;
    }
}

// Clears modes 1 to 3, the ones that let the owner move. The target states call it after the base
// step, so that its result stands over whatever that step set.
void HomingGadget::BlockMovement(ControlState& control)
{
    for (uint32_t bit = 1; bit <= 3; ++bit)
        control.SetMode(bit, false);
}

// Opens targeting with this gadget's callback as the judge of a point, then leaves for state Three
// within the same call. Without a helper the state still advances, but OnState3 then has nothing
// to poll and stays where it is.
void HomingGadget::OnState2(ControlState& control)
{
    if (TargetHelper* target = GetTargetHelper())
        target->StartTargeting(&m_callback, IsChainedChild(), false, -1);
    ProjectileGadget::OnState2(control);
    AdvanceState(&control);
    BlockMovement(control);
}

void HomingGadget::OnState3(ControlState& control)
{
    ProjectileGadget::OnState3(control);
    TargetHelper* target = GetTargetHelper();
    // UpdateTargeting is polled only while the gadget can deploy, and a true result covers both a
    // choice and a cancel, so the cancel has to be sorted out first.
    if (target != nullptr && CanDeploy(control) && target->UpdateTargeting())
    {
        // A cancel puts the gadget away and returns before the watcher or the turn stats hear of a
        // deployment.
        if (target->WasCancelledByInput())
        {
            Unequip(&control);
            return;
        }
        if (GadgetWatcher* watcher = GetWatcher())
            watcher->OnDeployed();
        if (IsRealWorld())
            if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
                turn->SetTargetChosen(true);
        AdvanceState(&control);
        if (IsRealWorld())
        {
            // The point is copied into the block, so Update can play the sound there without
            // asking the helper again.
            const XVector2f at = target->GetTargetPosition();
            m_homing.targetSoundPending = 1;
            m_homing.targetSoundPosition[0] = at.x;
            m_homing.targetSoundPosition[1] = at.y;
        }
    }
    BlockMovement(control);
}

void HomingGadget::OnState4(ControlState& control)
{
    const TargetHelper* target = GetTargetHelper();
    // Once the target is confirmed the base step is skipped for this call. The input is reset
    // before the advance because OnTriggered comes next and reads the fire input's level, so a
    // press still held in the record could start the launch.
    if (target != nullptr && target->GetBlock().confirmed != 0)
    {
        UpdateAimPose();
        ResetInput();
        AdvanceState(&control);
        return;
    }
    ProjectileGadget::OnState4(control);
}

void HomingGadget::FillSpawnDesc(PayloadSpawnDesc* description, const ControlState& control, int32_t simulationIndex,
                                 float fuseTime)
{
    ProjectileGadget::FillSpawnDesc(description, control, simulationIndex, fuseTime);
    // Written after the base fill, so the base cannot overwrite it. With no helper the description
    // keeps the value it had.
    if (TargetHelper* target = GetTargetHelper(); target != nullptr && description != nullptr)
        description->TargetPosition = target->GetTargetPosition();
}
