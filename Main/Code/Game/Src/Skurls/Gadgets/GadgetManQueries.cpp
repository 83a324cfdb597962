// What the gadget manager passes through for the computer players and the turn logic: the aim,
// fuse and creature-selection helpers, and figures of the gadget an equipment uses. Each adds
// nothing to the helper or gadget it asks, and answers the neutral value without one.
#include "Skurls/AI/AIPayloadMan.h"
#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Creature/SkurlSelectHelper.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Gadgets/FuseTimeHelper.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gadgets/Melee/PunchGadget.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Gadgets/Tools/JetPackGadget.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/PayloadMan.h"
#include "XTask/BaseTask.h"

namespace
{
// An index into the manager's gadget table; GetJetPackMaxSpeed checks the class of what it finds
// there, so a wrong number gives a zero speed limit.
constexpr uint32_t kGadgetKind_JetPack = 5;
// The gadget an equipment uses; null for kind 0 and outside the table.
BaseGadget* GadgetOf(const GadgetMan& man, int32_t equip)
{
    // The range test comes before the cast, because -1 cast to unsigned would be 4294967295. Kind
    // 0 stands for no gadget, and GetGadget turns a kind of 30 or more into null, so callers have
    // one null case to handle.
    const uint32_t kind = equip >= 0 && equip < int32_t(GadgetMan::kEquipSlots) ? GetEquipGadgetKind(uint32_t(equip)) : 0;
    return kind != 0 ? man.GetGadget(kind) : nullptr;
}

// The payload manager when the equipment has a payload kind (its blast is the payload's); else null.
PayloadMan* PayloadManFor(int32_t equip)
{
    // A negative index counts as having no payload and never reaches the table lookup.
    const uint32_t kind = equip >= 0 ? GetEquipPayloadKind(uint32_t(equip)) : kPayload_None;
    // Both end values of the payload kinds mean no payload. Null also comes back while no payload
    // manager exists, and the blast figures then fall back to the gadget's own.
    return kind != kPayload_None && kind != kPayload_Max ? PayloadMan::Get() : nullptr;
}

// Tests the class record before the cast, so null and gadgets of other classes give null, while
// classes derived from PunchGadget pass. The static_cast is valid only after that test.
const PunchGadget* AsPunch(const BaseGadget* gadget)
{
    if (gadget == nullptr)
        return nullptr;
    HuxClass* record = const_cast<BaseGadget*>(gadget)->GetClass();
    return BaseTask::ClassDerivesFrom(record, PunchGadget::GetStaticClass()) ? static_cast<const PunchGadget*>(gadget)
                                                                             : nullptr;
}
} // namespace

// ---- aim and fuse ----

float GadgetMan::GetAimAngle(int32_t facing, XVector2f* direction) const
{
    // Without a current helper the angle is 0 and the direction is left unwritten, so a caller
    // that reads it must set it beforehand.
    return m_pCurrentAimHelper != nullptr ? m_pCurrentAimHelper->GetAimAngle(facing, direction) : 0.0f;
}

float GadgetMan::GetAngleOffset() const
{
    return m_pCurrentAimHelper != nullptr ? m_pCurrentAimHelper->GetAngleOffset() : 0.0f;
}

void GadgetMan::SetAimAngle(int32_t facing, float degrees)
{
    if (m_pCurrentAimHelper != nullptr)
        m_pCurrentAimHelper->SetAimAngle(facing, degrees);
}

void GadgetMan::SetFuseIndex(uint32_t index)
{
    if (m_pFuseHelper != nullptr)
        m_pFuseHelper->SetIndex(index);
}

// ---- figures by equipment ----

XVector2f GadgetMan::GetPunchTargetPoint(int32_t equip, const XVector2f& position, int32_t facingRight) const
{
    // Goes by the equipment's kind, so the gadget asked need not be the current one.
    const PunchGadget* punch = AsPunch(GadgetOf(*this, equip));
    return punch != nullptr ? punch->GetTargetCentre(position, facingRight) : position;
}

XVector2f GadgetMan::GetPunchOffset(int32_t equip) const
{
    const PunchGadget* punch = AsPunch(GadgetOf(*this, equip));
    if (punch == nullptr)
        return {0.0f, 0.0f};
    // The offset is returned as the settings hold it, with no facing applied; GetPunchTargetPoint
    // is the one that takes a facing.
    const float* offset = punch->GetPunchSettings().targetOffset;
    return {offset[0], offset[1]};
}

bool GadgetMan::HasLaserSight(int32_t equip) const
{
    BaseGadget* gadget = GadgetOf(*this, equip);
    return gadget != nullptr && gadget->HasLaserSight();
}

// An equipment with a payload kind blasts as its payload does, the others as their gadget.
float GadgetMan::GetBlastReach(int32_t equip) const
{
    // Once a payload manager is found its figure is final, even when it is zero. For equip -1 both
    // lookups give null and the reach is 0.
    if (PayloadMan* payloads = PayloadManFor(equip))
        return payloads->GetEquipExplosionRadius(uint32_t(equip));
    const BaseGadget* gadget = GadgetOf(*this, equip);
    return gadget != nullptr ? gadget->GetBlastReach() : 0.0f;
}

float GadgetMan::GetBlastDamage(int32_t equip) const
{
    // The source is chosen as in GetBlastReach; keep the two alike, or reach and damage could
    // describe different explosions.
    if (PayloadMan* payloads = PayloadManFor(equip))
        return payloads->GetEquipMaxDamage(uint32_t(equip));
    const BaseGadget* gadget = GadgetOf(*this, equip);
    return gadget != nullptr ? gadget->GetBlastDamage() : 0.0f;
}

// ---- the creature selection ----

bool GadgetMan::IsSelectingSkurl() const
{
    // A missing helper reads as state 0, so a true result also proves that the helper exists.
    // While this is true, UpdateControl holds back the current gadget's step, except for kind 14.
    const int32_t state = m_pSelectHelper != nullptr ? m_pSelectHelper->GetState() : 0;
    return state == 2 || state == 3;
}

void GadgetMan::BeginSkurlSelect(int32_t team, int32_t member)
{
    if (m_pSelectHelper != nullptr)
        m_pSelectHelper->Begin(team, member);
}

void GadgetMan::BeginSkurlSelectImmediate(int32_t team, int32_t member)
{
    if (m_pSelectHelper == nullptr)
        return;
    // The bit must be up while Begin runs and is then put back as found: if clear before, it ends
    // clear; if SetSkurlSelectEnabled had raised it, it stays up.
    const bool former = (m_pSelectHelper->GetModeFlags() & SkurlSelectHelper::kMode_Immediate) != 0;
    m_pSelectHelper->SetModeFlags(SkurlSelectHelper::kMode_Immediate, true);
    m_pSelectHelper->Begin(team, member);
    m_pSelectHelper->SetModeFlags(SkurlSelectHelper::kMode_Immediate, former);
}

void GadgetMan::SetSkurlSelectEnabled(bool on)
{
    // Switching off clears both bits, whichever call raised them.
    if (m_pSelectHelper != nullptr)
        m_pSelectHelper->SetModeFlags(SkurlSelectHelper::kMode_Immediate | SkurlSelectHelper::kMode_Second, on);
}

bool GadgetMan::UpdateSkurlSelect()
{
    return m_pSelectHelper != nullptr && m_pSelectHelper->UpdateSelection();
}

bool GadgetMan::ConfirmSkurlSelect()
{
    return m_pSelectHelper != nullptr && m_pSelectHelper->Confirm();
}

void GadgetMan::EndSkurlSelect()
{
    if (m_pSelectHelper != nullptr)
        m_pSelectHelper->End();
}

Skurl* GadgetMan::GetSelectedSkurl() const
{
    // The helper needs no null check of its own here, as IsSelectingSkurl is false without one.
    return IsSelectingSkurl() ? m_pSelectHelper->GetSelectedSkurl() : nullptr;
}

// ---- the target helper ----

bool GadgetMan::IsTargeting() const
{
    return m_pTargetHelper != nullptr && m_pTargetHelper->IsTargeting();
}

XVector2f GadgetMan::GetJetPackMaxSpeed() const
{
    // The cast gives null for an empty slot as well as for a gadget of another class, so both
    // answer zero.
    const auto* jetPack = dynamic_cast<const JetPackGadget*>(GetGadget(kGadgetKind_JetPack));
    return jetPack != nullptr ? jetPack->GetMaxSpeedVector() : XVector2f{0.0f, 0.0f};
}

bool GadgetMan::IsTargetConfirmPending() const
{
    return m_pTargetHelper != nullptr && m_pTargetHelper->IsConfirmPending();
}

void GadgetMan::MaskTargetSteering(uint8_t* up, uint8_t* down, uint8_t* left, uint8_t* right) const
{
    // Without a helper the four flags keep the values the caller gave them.
    if (m_pTargetHelper != nullptr)
        m_pTargetHelper->MaskSteeringInputs(up, down, left, right);
}

void GadgetMan::SetTargetInput(uint32_t action, float value)
{
    if (m_pTargetHelper != nullptr)
        m_pTargetHelper->SetInputValue(action, value);
}

void GadgetMan::SetTargetPosition(const XVector2f& position)
{
    // Without a helper the position is dropped, not kept for later.
    if (m_pTargetHelper != nullptr)
        m_pTargetHelper->SetTargetPosition(position);
}

void GadgetMan::SetStrikeDirection(int32_t direction)
{
    if (m_pTargetHelper != nullptr)
        m_pTargetHelper->SetStrikeDirection(direction);
}

bool GadgetMan::ExplodeEquipmentAt(uint32_t equip, const XVector2f& at)
{
    // Index -1 marks the match's own manager, which therefore never looks up a simulation's
    // payloads and answers false.
    AIPayloadMan* payloads = m_simulationIndex != -1 ? AISimulationManager::GetPayloadMan(m_simulationIndex) : nullptr;
    return payloads != nullptr && payloads->ExplodeAt(equip, at);
}
