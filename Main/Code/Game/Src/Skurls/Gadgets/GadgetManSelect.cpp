// The gadget manager's selection: which equipment may become current, the switch between
// gadgets, the hand-over, deselect and re-equip requests a gadget raises, and the end of a turn.
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Creature/SkurlSelectHelper.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Gadgets/GadgetKinds.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Payload/PayloadMan.h"

namespace
{
// Gadget flags bit 5: the gadget changed the equipment.
constexpr uint32_t kGadgetFlag_EquipChanged = 5;
// Status bit 8: the owner is ready (a vehicle clears it while it is entered or left).
constexpr uint32_t kStatus_OwnerReady = 8;

bool IsWeaponChangeAllowed()
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    return turn == nullptr || turn->IsWeaponChangeAllowed();
}

bool IsRetreating()
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    return turn != nullptr && turn->IsRetreating();
}
} // namespace

// Step 1, the real world's checks: a payload of the last request still flying, a weapon already
// deployed this turn, and a gadget in use that chains or refuses the new one.
bool GadgetMan::PassesRealWorldChecks(int32_t equip, ControlState* control)
{
    const uint32_t requested = uint32_t(m_block.requestedEquip);
    if (m_block.requestedEquip != kEquip_Nothing)
    {
        const uint32_t payload = GetEquipPayloadKind(requested);
        PayloadMan* payloads = PayloadMan::Get();
        if (payload != 0 && payload != 88 && payloads != nullptr && !payloads->IsPayloadKindReady(payload))
            return false;
    }
    const bool staticGun = IsStaticGunEquip(uint32_t(equip));
    if (!IsWeaponChangeAllowed())
    {
        if (!staticGun)
            return false;
        if (control != nullptr && control->TestStatus(kStatus_OwnerReady))
            return false;
    }
    BaseGadget* current = GetCurrentGadget();
    if (current == nullptr || IsVehicleWeaponEquip(uint32_t(equip)) || staticGun)
        return true;
    if (current->CanChainTo(uint32_t(equip)))
        return true; // the caller chains it
    return !current->HasBeenUsed() || current->HandleEquipRequest(uint32_t(equip), control);
}

// Equipment indices come from input, replays and peers: one outside the table, or whose kind is
// past the gadget table, is refused and changes nothing.
bool GadgetMan::SelectEquip(int32_t equip, ControlState* control)
{
    if (equip < 0 || equip >= int32_t(kEquipSlots))
        return false;
    const uint32_t kind = GetEquipGadgetKind(uint32_t(equip));
    if (kind >= kKindCount)
        return false;
    const bool simulated = m_simulationIndex != -1;
    if (!simulated)
    {
        if (!PassesRealWorldChecks(equip, control))
            return false;
        BaseGadget* current = GetCurrentGadget();
        if (current != nullptr && !IsVehicleWeaponEquip(uint32_t(equip)) && !IsStaticGunEquip(uint32_t(equip)) &&
            current->CanChainTo(uint32_t(equip)))
        {
            SwitchAimHelper(equip, kind);
            current->StartChainedGadget(uint32_t(equip));
            m_block.requestedEquip = equip;
            return true;
        }
    }
    m_block.knockoutFlag = 0;
    if (BaseGadget* current = GetCurrentGadget())
        current->Unequip(control);
    m_block.requestedEquip = equip;
    const int32_t formerEquip = m_block.currentEquip;
    m_block.currentKind = kind;
    m_block.currentEquip = equip;
    BaseGadget* gadget = GetCurrentGadget();
    if (gadget != nullptr)
    {
        SwitchAimHelper(equip, kind);
        if (!simulated || formerEquip != equip)
            gadget->SetUp(uint32_t(equip), GetEquipDatum(uint32_t(equip)));
        gadget->Equip(control);
        if (simulated)
            gadget->ResetInput();
    }
    return true;
}

void GadgetMan::UpdateControl(ControlState& control)
{
    if (m_enabled == 0)
        return;
    BaseGadget* gadget = GetCurrentGadget();
    if (gadget != nullptr && (!IsSelectingSkurl() || m_block.currentKind == 14))
        gadget->UpdateControl(control);
    if (m_simulationIndex != -1)
        return;
    HandOver(control);
    gadget = GetCurrentGadget();
    if (gadget != nullptr && gadget->IsDeselectRequested())
    {
        // Read before the unequip, which lets go of the chained gadget.
        const uint32_t chainedKind = gadget->GetChainedKind();
        const uint32_t chainedEquip = gadget->GetChainedEquipIndex();
        gadget->Unequip(&control);
        if (chainedKind < kKindCount && chainedEquip < kEquipSlots && IsValidEquip(chainedEquip) && !IsRetreating())
            ReselectKind(control, chainedKind, false);
        else
            ResetToNothing();
    }
    gadget = GetCurrentGadget();
    if (gadget != nullptr && gadget->WantsReequip(&control))
    {
        gadget->Unequip(&control);
        ReselectKind(control, m_block.currentKind, true);
    }
}

// A gadget that hands over gives way to its chained gadget, which may hand over in turn; the walk
// ends at a gadget already passed (a chain leading back).
void GadgetMan::HandOver(ControlState& control)
{
    uint32_t passed = 0;
    for (BaseGadget* gadget = GetCurrentGadget(); gadget != nullptr && gadget->IsHandingOver();
         gadget = GetCurrentGadget())
    {
        if ((passed & (1u << m_block.currentKind)) != 0)
            break;
        passed |= 1u << m_block.currentKind;
        const uint32_t chained = gadget->GetChainedKind();
        if (chained >= kKindCount)
        {
            gadget->Unequip(nullptr);
            ResetToNothing();
            ForgetAimHelper();
            return;
        }
        const BaseGadget* next = GetGadget(chained);
        const uint32_t equip = next != nullptr ? next->GetEquipIndex() : uint32_t(kEquip_Nothing);
        gadget->Unequip(&control);
        m_block.currentKind = chained;
        m_block.currentEquip = int32_t(equip);
        if (chained != 0)
            SwitchAimHelper(int32_t(equip), chained);
    }
}

void GadgetMan::ReselectKind(ControlState& control, uint32_t kind, bool resetup)
{
    BaseGadget* gadget = GetGadget(kind);
    if (gadget == nullptr)
    {
        ResetToNothing();
        return;
    }
    const uint32_t equip = gadget->GetEquipIndex();
    const int32_t team = control.teamIndex;
    bool reselect = false;
    bool decided = false;
    if (MatchSpec::GetDisableWeaponsEndTurn())
    {
        if (IsVehicleWeaponEquip(equip) || IsStaticGunEquip(equip))
            reselect = decided = true;
        else if (team == -1)
            decided = true;
    }
    else if (team == -1)
        decided = true;
    if (!decided)
    {
        const TeamLogic* teams = TeamLogic::Get();
        const bool inTable = team >= 0 && team < int32_t(TeamLogic::kMaxTeams) && equip < kEquipSlots;
        reselect = teams != nullptr && inTable && teams->GetAmmo(uint32_t(team), equip) != 0 &&
                   teams->GetDelay(uint32_t(team), equip) == 0;
    }
    if (!reselect)
    {
        ResetToNothing();
        return;
    }
    m_block.currentKind = kind;
    gadget->SetUp(equip, GetEquipDatum(equip));
    gadget->Equip(nullptr);
    control.SetGadgetFlag(kGadgetFlag_EquipChanged, resetup);
}

void GadgetMan::OnTurnEnding()
{
    if (PayloadMan* payloads = PayloadMan::Get())
        payloads->OnEndingTurn();
    if (BaseGadget* gadget = GetGadget(m_block.currentKind))
        gadget->Cancel();
    if (m_block.currentKind == 0)
        return;
    DropCurrentGadget();
}

void GadgetMan::DropCurrentGadget()
{
    BaseGadget* gadget = GetCurrentGadget();
    if (gadget == nullptr)
        return;
    gadget->Unequip(nullptr);
    ResetToNothing();
    ForgetAimHelper();
}

void GadgetMan::OnRoundEnding()
{
    for (BaseGadget* gadget : m_gadgets)
        if (gadget != nullptr && (static_cast<TaskObject*>(gadget)->GetFlags() & kTaskFlag_Running) != 0)
            gadget->OnRoundEnding();
}

void GadgetMan::NotifyTurnEnding()
{
    if (BaseGadget* gadget = GetCurrentGadget())
        gadget->OnTurnEndSignalled();
}

// ---- the payload hooks ----

void GadgetMan::OnPayloadsRoundStart()
{
    if (PayloadMan* payloads = PayloadMan::Get())
        payloads->TriggerAll();
}

void GadgetMan::OnPayloadsRoundEvent(int32_t)
{
    if (PayloadMan* payloads = PayloadMan::Get())
        payloads->OnRoundClosing();
}

void GadgetMan::OnKnockoutCycle()
{
    m_block.knockoutFlag = 1;
    if (PayloadMan* payloads = PayloadMan::Get())
        payloads->OnNextTurn();
}
