/*
 * Lets the player choose which creature carries on, with the choosing itself left to
 * SkurlSelectHelper. UpdateControl moves the block's state from waiting to selecting once the
 * helper reports a choice in progress, and to done when the helper has finished or time is nearly
 * out. An equip request can end the choice early; cancelling, unequipping or the end of the turn
 * also leads to done. FinishSelecting completes the use and leaves the accept sound's position for
 * the next Update to play.
 */
#include "Skurls/Gadgets/SkurlSelectGadget.h"

#include <cstring>

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Creature/SkurlSelectHelper.h"
#include "Skurls/Gadgets/GadgetWatcher.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkurlSelectGadget = {0x1CBB36CF, 0x36F3, 0x53C9, {0x8A, 0x9C, 0xDF, 0x98, 0x4E, 0x23, 0x0D, 0xB1}};

HUX_GAME_CLASS_RECORD(SkurlSelectGadget, XEntityClass, BaseGadget)

HUX_SNAPSHOT_BLOCK_DEFINE(SkurlSelectGadget, BaseGadget, &m_select)

namespace
{
constexpr uint32_t kStatus_OnGround = 0;
constexpr uint32_t kStatus_Jumping = 3;
constexpr uint32_t kStatus_Falling = 4;
constexpr uint32_t kStatus_Sinking = 9;

// Switches mode bits 1, 2 and 3 together: off while selecting, on again when done.
void SetMoveModes(ControlState& control, bool on)
{
    for (uint32_t bit = 1; bit <= 3; ++bit)
        control.SetMode(bit, on);
}

// The choice leaves the turn's weapon choice open, as a tool in use does: its start was counted
// as a deployment, which closed it, and the creature that carries on has still to pick its weapon
// (its request would be refused for good).
void SetTargetChosen()
{
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
    {
        turn->SetTargetChosen(true);
        turn->SetWeaponChangeAllowed(true);
    }
}

// The manager's current creature; a manager that keeps no creatures of its own (a stand-in)
// leaves it to the turn's creature id.
Skurl* CurrentSkurl()
{
    // A missing manager, no current creature and one that is not a Skurl all end in the lookup by
    // the turn's creature id; the result may still be null.
    SkurlMan* creatures = SkurlMan::GetInstance();
    if (Skurl* current = creatures != nullptr ? dynamic_cast<Skurl*>(creatures->GetCurrentSkurl()) : nullptr)
        return current;
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    return turn != nullptr ? Skurl::FindLive(turn->GetCurrentSkurl(), -1) : nullptr;
}
} // namespace

IXUnknown* SkurlSelectGadget::Create()
{
    return static_cast<IXSerializable*>(new SkurlSelectGadget);
}

SkurlSelectGadget::SkurlSelectGadget(HuxClass* record) : BaseGadget(record != nullptr ? record : GetStaticClass())
{
    std::memset(static_cast<void*>(&m_select), 0, sizeof(m_select));
}

SkurlSelectGadget::~SkurlSelectGadget() = default;

void SkurlSelectGadget::Initialise()
{
    BaseGadget::Initialise();
    if (IsRealWorld())
        if (SkurlSelectHelper* helper = GetSelectHelper())
            helper->SetModeFlags(SkurlSelectHelper::kMode_Immediate | SkurlSelectHelper::kMode_Second, false);
    m_select.acceptSoundPending = 0;
    m_select.acceptSoundPosition[0] = m_select.acceptSoundPosition[1] = 0.0f;
}

float SkurlSelectGadget::Update(float gameTime)
{
    const float next = BaseGadget::Update(gameTime);
    if (IsRealWorld() && m_select.acceptSoundPending != 0)
    {
        SoundMan::PlaySoundAt(m_acceptSound, {m_select.acceptSoundPosition[0], m_select.acceptSoundPosition[1]});
        m_select.acceptSoundPending = 0;
    }
    return next;
}

void SkurlSelectGadget::Equip(ControlState* control)
{
    BaseGadget::Equip(control);
    // Equipping starts a fresh choice even if the last one ended in done. The helper's mode flags
    // are cleared before Begin so that none carries over from an earlier selection.
    m_select.state = kState_Waiting;
    m_select.reserved = 0;
    if (SkurlSelectHelper* helper = GetSelectHelper())
    {
        helper->SetModeFlags(SkurlSelectHelper::kMode_Immediate | SkurlSelectHelper::kMode_Second, false);
        helper->Begin(GetTeamIndex(), GetTeamMemberIndex());
    }
    ReadSelectKeys();
}

void SkurlSelectGadget::ReadDefinitionKeys()
{
    BaseGadget::ReadDefinitionKeys();
    ReadSelectKeys();
}

void SkurlSelectGadget::ReadSelectKeys()
{
    ReadFloat("OnDeploymentTimeBonus", &m_timeBonus);
    ReadText("AcceptSound", &m_acceptSound);
}

bool SkurlSelectGadget::IsHelperChoosing() const
{
    const SkurlSelectHelper* helper = GetSelectHelper();
    // Relies on the order of the helper's states: choosing and whatever comes after it count,
    // earlier states and a missing helper do not.
    return helper != nullptr && helper->GetState() >= SkurlSelectHelper::kState_Choosing;
}

void SkurlSelectGadget::EndHelper()
{
    if (SkurlSelectHelper* helper = GetSelectHelper())
        helper->End();
}

void SkurlSelectGadget::Cancel()
{
    if (IsHelperChoosing())
        EndHelper();
    BaseGadget::Cancel();
    // Cancelling does not reopen the weapon choice, unlike Unequip and the end of the turn, which
    // call SetTargetChosen.
    m_select.state = kState_Done;
}

void SkurlSelectGadget::Unequip(ControlState* control)
{
    BaseGadget::Unequip(control);
    EndHelper();
    SetTargetChosen();
    m_select.state = kState_Done;
}

void SkurlSelectGadget::OnTurnEndSignalled()
{
    // A choice already over is left alone, so a late signal does not end the helper or reopen the
    // weapon choice a second time.
    if (m_select.state == kState_Done)
        return;
    EndHelper();
    SetTargetChosen();
    m_select.state = kState_Done;
}

XString SkurlSelectGadget::GetDebugText()
{
    return XString(m_select.state == kState_Selecting ? kStatusText : "");
}

bool SkurlSelectGadget::MayFinish(const ControlState& control) const
{
    // Falling refuses before anything else. After that, being on the ground outweighs jumping:
    // with bits 0 and 3 both set the answer is yes, with only bit 3 it depends on
    // canDeployWhileJumping, and with neither it is yes.
    if (control.TestStatus(kStatus_Falling))
        return false;
    return control.TestStatus(kStatus_OnGround) || !control.TestStatus(kStatus_Jumping) ||
           GetSettings().canDeployWhileJumping;
}

void SkurlSelectGadget::UpdateControl(ControlState& control)
{
    BaseGadget::UpdateControl(control);
    SkurlSelectHelper* helper = GetSelectHelper();
    if (!IsRealWorld() || helper == nullptr)
        return;
    // The use is not completed here: the owner is lost.
    if (control.TestStatus(kStatus_Sinking))
        m_select.state = kState_Done;
    // The helper is stepped while the gadget can deploy or once it has been used, so a choice
    // under way goes on even if CanDeploy then refuses. Otherwise this stays false and the waiting
    // state holds.
    bool choosing = false;
    if (CanDeploy(control) || HasBeenUsed())
        choosing = helper->UpdateSelection();
    switch (m_select.state)
    {
    case kState_Done:
        // Repeated on every control step, because Cancel, OnTurnEndSignalled and the sinking test
        // above set the state without giving the modes back.
        SetMoveModes(control, true);
        break;
    case kState_Selecting:
        UpdateSelecting(control);
        break;
    case kState_Waiting:
        if (choosing)
            BeginSelecting(control);
        break;
    default:
        break;
    }
}

void SkurlSelectGadget::BeginSelecting(ControlState& control)
{
    // The state changes first; UpdateSelecting takes over on the next control step, not in this
    // one.
    m_select.state = kState_Selecting;
    if (GadgetWatcher* watcher = GetWatcher())
        watcher->OnDeployed();
    SetMoveModes(control, false);
    // The bonus is added to the turn's whole time: 45 with a bonus of 5 becomes 50. A bonus of 0
    // or less changes nothing.
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // An untimed turn's clock (below 0) stays untimed.
    if (m_timeBonus > 0.0f && turn != nullptr && turn->GetTurnTime() >= 0.0f)
        turn->SetTurnTime(turn->GetTurnTime() + m_timeBonus);
    RecordDeployment();
    RecordWeaponFired();
    // The clock keeps running while the player chooses, although the deployment stopped it.
    if (turn != nullptr)
    {
        turn->SetTurnClockRunning(true);
        turn->SetGadgetBusy(true);
    }
}

void SkurlSelectGadget::UpdateSelecting(ControlState& control)
{
    // Only a timed turn runs out: an untimed turn's clock reads below 0.
    BaseTurnStats* turn = BaseTurnStats::GetInstance();
    // With no turn statistics the value is -1, which reads as untimed and never forces the end.
    const float left = turn != nullptr ? turn->GetTurnTimeLeft() : -1.0f;
    // The last second ends the choice whatever the owner is doing, without asking MayFinish: 0.8
    // finishes even in a fall, while 1.2 goes on to the tests below.
    if (left >= 0.0f && left <= 1.0f)
    {
        FinishSelecting(control);
        return;
    }
    SetTargetChosen();
    SetMoveModes(control, false);
    // The use stays open until the helper has left choosing and the owner is in a state that may
    // finish.
    if (!MayFinish(control) || IsHelperChoosing())
        return;
    if (turn != nullptr)
        turn->SetGadgetBusy(true);
    FinishSelecting(control);
}

void SkurlSelectGadget::FinishSelecting(ControlState& control)
{
    if (GadgetWatcher* watcher = GetWatcher())
        watcher->OnDeployed();
    // Set before OnCompletion, so a turn-end signal raised while completing finds the choice over
    // and returns at once.
    m_select.state = kState_Done;
    ResetOwnerPose();
    XVector2f at{control.position[0], control.position[1]};
    const XVector2f world = LegacyLandscape::LandscapeToWorld(at);
    m_select.acceptSoundPending = 1;
    m_select.acceptSoundPosition[0] = world.x;
    m_select.acceptSoundPosition[1] = world.y;
    SetMoveModes(control, true);
    OnCompletion();
    // Looked up after OnCompletion, so a change of current creature made there is seen, and the
    // vehicle below is that creature's, not necessarily the owner's.
    Skurl* current = CurrentSkurl();
    if (current == nullptr || !current->IsInVehicle())
        return;
    if (BaseVehicle* vehicle = current->GetVehicle())
    {
        SetTargetChosen();
        // The vehicle gives up its driver's controls before its gun is handed back.
        vehicle->ReleaseControl();
        vehicle->SetWeaponActive(true);
    }
}

bool SkurlSelectGadget::HandleEquipRequest(uint32_t equipIndex, ControlState* control)
{
    // Refused without a control state or while the owner may not finish; the choice then goes on
    // untouched.
    if (control == nullptr || !MayFinish(*control))
        return false;
    // A choice already over has completed its use: only the weapon changes hands.
    if (m_select.state != kState_Done)
    {
        if (SkurlSelectHelper* helper = GetSelectHelper())
            helper->Confirm();
        FinishSelecting(*control);
    }
    ResetUseCount();
    // Asked only after the choice is finished, so the weapon goes to whichever creature is current
    // by then. The result is false even when the request was passed on, so callers cannot tell
    // that from a refusal.
    if (Skurl* current = CurrentSkurl())
        current->RequestCurrentEquip(int32_t(equipIndex), false);
    return false;
}
