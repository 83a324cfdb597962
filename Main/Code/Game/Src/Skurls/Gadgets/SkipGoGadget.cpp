/*
 * Turns one fire press into a completed use and a skipped turn. The input handler only stores
 * events in m_skip; UpdateControl reads them once a control step and, when the gadget may deploy,
 * calls Skip. Skip leaves a pending flag and a position in the same block, and the next Update
 * plays the accept sound from them. Initialise has to run before Equip, because it draws the
 * handler id that Equip puts on the input node and Unequip takes off again.
 */
#include "Skurls/Gadgets/SkipGoGadget.h"

#include <cstring>

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Stats/StatsMan.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_SkipGoGadget = {0xC1BF7A38, 0x78C0, 0xCB62, {0x15, 0x84, 0x18, 0x84, 0xA9, 0x9A, 0xD7, 0xC8}};

HUX_GAME_CLASS_RECORD(SkipGoGadget, XEntityClass, BaseGadget)

// The handler id is drawn on this machine: a load keeps the live one.
HUX_SNAPSHOT_BLOCK_DEFINE_KEEPING(SkipGoGadget, BaseGadget, &m_skip, m_skip.handlerId)

IXUnknown* SkipGoGadget::Create()
{
    return static_cast<IXSerializable*>(new SkipGoGadget);
}

SkipGoGadget::SkipGoGadget(HuxClass* record) : BaseGadget(record != nullptr ? record : GetStaticClass())
{
    // The padding keeps the allocation fill.
    std::memset(static_cast<void*>(&m_skip), 0xCD, sizeof(m_skip));
    m_skip.fireValue = m_skip.defaultFireValue = 0.0f;
    m_skip.fireState = 0;
    m_skip.validMask = 255;
    m_skip.handlerId = 0;
    m_skip.acceptPending = 0;
    m_skip.acceptPosition[0] = m_skip.acceptPosition[1] = 0.0f;
    m_skip.silenced = 0;
}

SkipGoGadget::~SkipGoGadget()
{
    // Id 0 means no handler was registered. The registration holds a raw pointer to this gadget,
    // so it must go before the object does.
    if (m_skip.handlerId != 0)
        LogicalGuiInput::UnregisterHandler(kHandlerName, m_skip.handlerId, this);
}

void SkipGoGadget::Initialise()
{
    BaseGadget::Initialise();
    // A repeated Initialise drops the old registration first; drawing a new id over it would leave
    // the old handler registered with no id to remove it by.
    if (m_skip.handlerId != 0)
        LogicalGuiInput::UnregisterHandler(kHandlerName, m_skip.handlerId, this);
    m_skip.handlerId = LogicalGuiInput::NewHandlerId();
    LogicalGuiInput::RegisterHandler(kHandlerName, m_skip.handlerId, &OnSkipInput, this);
    if (IsRealWorld() && !m_pSkipSound)
        m_pSkipSound.Attach(BaseSound::Create("", this));
    m_skip.acceptPending = 0;
    m_skip.silenced = 0;
}

int32_t SkipGoGadget::OnSkipInput(void* context, int32_t kind, int32_t action, float value)
{
    static_cast<SkipGoGadget*>(context)->HandleSkipInput(kind, action, value);
    return 0;
}

void SkipGoGadget::HandleSkipInput(int32_t kind, int32_t actionIndex, float value)
{
    if (kind == InputChannelBits::kEvent_Clear)
    {
        // Keeps the low three bits and drops the rest, among them the two that TakeFire tests:
        // 0xA1 becomes 0x01, which is no longer a press.
        m_skip.fireState &= 0x07;
        return;
    }
    if (kind == InputChannelBits::kEvent_Reset)
    {
        m_skip.fireValue = m_skip.defaultFireValue;
        m_skip.fireState = 0;
        m_skip.validMask = 255;
        return;
    }
    if (kind < InputChannelBits::kEvent_Value || kind > InputChannelBits::kEvent_ReleasedNegative)
        return;
    // A negative index is refused before the lookup, so it cannot match a negative lookup result.
    if (actionIndex < 0 || actionIndex != FindInputAction(kFireAction))
        return;
    m_skip.fireState = InputChannelBits::Apply(m_skip.fireState, kind);
    m_skip.fireValue = value;
}

void SkipGoGadget::ReadDefinitionKeys()
{
    BaseGadget::ReadDefinitionKeys();
    ReadText("SkipSound", &m_skipSound);
    ReadText("AcceptSound", &m_acceptSound);
    if (m_pSkipSound && IsInUse())
        m_pSkipSound->SetEventName(m_skipSound);
}

void SkipGoGadget::Equip(ControlState* control)
{
    BaseGadget::Equip(control);
    // Emptied first, so a name from an earlier equip cannot survive, whatever ReadText does for an
    // absent key.
    m_skipSound = XString();
    m_acceptSound = XString();
    ReadText("SkipSound", &m_skipSound);
    ReadText("AcceptSound", &m_acceptSound);
    if (m_pSkipSound)
    {
        m_pSkipSound->SetEventName(m_skipSound);
        // Without a control state the sound is only named; UpdateSkipSound starts it on a later
        // control step if the owner is still and on foot.
        if (control != nullptr)
        {
            const XVector2f at = GetOwnerWorldPosition();
            m_pSkipSound->PlayAt(at.x, at.y, 0);
        }
    }
    if (IsRealWorld())
        LogicalGuiInput::AddHandlerToNode(kInputNode, kHandlerName, m_skip.handlerId);
}

void SkipGoGadget::Unequip(ControlState* control)
{
    if (IsRealWorld())
        LogicalGuiInput::RemoveHandlerFromNode(kInputNode, kHandlerName, m_skip.handlerId);
    if (m_pSkipSound)
        m_pSkipSound->StopNow();
    BaseGadget::Unequip(control);
}

void SkipGoGadget::PostSnapshotLoad()
{
    BaseGadget::PostSnapshotLoad();
    // Its handler follows the gadget's own: a skip already made leaves the gadget equipped and
    // listening (the release of its press still comes), which its block cannot tell.
    if (IsRealWorld())
        ListenAfterLoad(kHandlerName, m_skip.handlerId);
}

void SkipGoGadget::OnRoundEnding()
{
    if (m_pSkipSound)
        m_pSkipSound->StopNow();
    // Without this flag UpdateSkipSound would start the sound again on the next control step.
    // Initialise clears it, Equip does not.
    m_skip.silenced = 1;
}

float SkipGoGadget::Update(float gameTime)
{
    BaseGadget::Update(gameTime);
    if (IsRealWorld() && m_skip.acceptPending != 0)
    {
        if (m_pSkipSound)
            m_pSkipSound->Stop(1);
        if (!m_acceptSound.IsEmpty())
            SoundMan::PlaySoundAt(m_acceptSound, {m_skip.acceptPosition[0], m_skip.acceptPosition[1]});
        m_skip.acceptPending = 0;
    }
    // The base's own interval is dropped for a fixed step, so a pending accept sound waits no
    // longer than that.
    return kLogicStep;
}

// Gives -1 when the control state names a vehicle but the manager or the vehicle cannot be found;
// it does not fall back to the owner.
int32_t SkipGoGadget::FindSkipper(const ControlState& control) const
{
    if (control.vehicleIndex != -1)
    {
        const VehicleMan* vehicles = VehicleMan::Get();
        const BaseVehicle* vehicle = vehicles != nullptr ? vehicles->GetVehicle(uint32_t(control.vehicleIndex)) : nullptr;
        return vehicle != nullptr ? vehicle->GetOccupantIndex() : -1;
    }
    return GetSkurlId();
}

void SkipGoGadget::UpdateSkipSound(const ControlState& control)
{
    if (!m_pSkipSound)
        return;
    const bool moving = control.TestStatus(7) || control.TestStatus(3) || control.TestStatus(4) ||
                        control.TestStatus(1) || control.TestStatus(9);
    const XVector2f at = GetOwnerWorldPosition();
    // Moving stops the sound in any case. Standing still starts it only on foot; in a vehicle a
    // sound already playing goes on and just follows the owner.
    if (moving)
        m_pSkipSound->Stop(0);
    else if (control.vehicleIndex == -1 && !m_pSkipSound->IsPlaying() && m_skip.silenced == 0)
        m_pSkipSound->PlayAt(at.x, at.y, 0);
    if (m_pSkipSound->IsPlaying())
        m_pSkipSound->SetPosition(at.x, at.y);
}

void SkipGoGadget::ClearFire()
{
    m_skip.fireValue = 0.0f;
    m_skip.fireState = 0;
    // Bit 0 must be set for TakeFire to accept the gadget's own input, so clearing a press also
    // leaves the gadget ready for the next one.
    m_skip.validMask |= 1u;
}

bool SkipGoGadget::TakeFire(const ControlState& control)
{
    // The skip's own input, or the gadget's fire the touch controls and computer players press.
    const bool own = (m_skip.validMask & 1u) != 0 && (m_skip.fireState & 0xA0) != 0;
    // 0xA0 covers bits 5 and 7, and either is enough: a state of 0x20 or 0x80 fires, 0x07 does
    // not. In a vehicle no input is needed at all.
    const bool fired = control.vehicleIndex != -1 || own || IsFirePressed();
    if (fired)
    {
        ClearFire();
        ConsumeFire();
    }
    return fired;
}

void SkipGoGadget::UpdateControl(ControlState& control)
{
    BaseGadget::UpdateControl(control);
    const bool canDeploy = CanDeploy(control);
    const int32_t skipper = FindSkipper(control);
    if (control.vehicleIndex == -1 && canDeploy)
        UpdateAimPose();
    UpdateSkipSound(control);
    // Taken before the deploy test, so a press made while the gadget cannot deploy is used up and
    // does not fire later, once it can.
    const bool fired = TakeFire(control);
    if (!canDeploy)
        return;
    if (fired)
        Skip(skipper);
    ClearFire();
}

void SkipGoGadget::Skip(int32_t skipper)
{
    const bool real = IsRealWorld();
    if (real)
        if (SkurlSpeechMan* speech = SkurlSpeechMan::Get())
            speech->Say(skipper, SkurlSpeechMan::kSkip, 1);
    RecordDeployment();
    RecordWeaponFired();
    // Stored before OnCompletion, so the accept sound plays where the skip was made even if the
    // owner has moved by the next Update. A trial sets the flag too, but Update plays sounds only
    // in the real world.
    const XVector2f at = GetOwnerWorldPosition();
    m_skip.acceptPending = 1;
    m_skip.acceptPosition[0] = at.x;
    m_skip.acceptPosition[1] = at.y;
    OnCompletion();
    // Whatever the completion asked, a skip ends the turn. Only the real skip is counted: a
    // computer player's trial writes no match statistic.
    if (!real)
        return;
    if (BaseTurnEnder* ender = BaseTurnEnder::GetInstance())
        ender->SetResult(kSkippedResult);
    if (StatsMan* statistics = StatsMan::GetInstance())
        statistics->AddSkips(1);
}
