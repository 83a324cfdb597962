// The shot family: the chosen equipment selected, the creature turned, the aim brought to the
// shot's angle, the charge to its power, and the gadget given the shot's target, strike
// direction, fuse and magnet mode. The take-shot commands expand the shot into its sequence.
#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AITurnCommandKit.h"
#include "Skurls/AI/AITurnCommands.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/AngledGadget.h"
#include "Skurls/Gadgets/AimWedges.h"
#include "Skurls/Gadgets/FuseTimeHelper.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "XMath/XMathFunctions.h"

using namespace AITurnCommandKit;

namespace
{
constexpr float kAimTolerance = 1e-9f;
constexpr float kLargestFloat = 3.4028235e38f;
// A drop shot aims a little above the body it follows.
constexpr float kAdjustAimRaise = 3.0f;
constexpr float kRadiansToDegrees = 180.0f / 3.14159265358979f;

// Which way an up press turns the helper's angle for the facing (+1 or -1): the current
// wedge's direction and span, mirrored for a helper that follows the facing to the left.
float UpPressSign(const AimAngleHelper* helper, int32_t facing)
{
    if (helper == nullptr)
        return 1.0f;
    const AimAngleHelper::Block& b = helper->GetBlock();
    const AimAngleHelper::Wedge& wedge = AimWedges::At(b.wedges, b.wedgeCount, AimWedges::FloorIndex(b.aimPosition));
    float sign = wedge.direction < 0.0f ? -1.0f : 1.0f;
    if (wedge.max < wedge.min)
        sign = -sign;
    if (b.useFacing != 0 && facing == 0)
        sign = -sign;
    return sign;
}

// Past its wedge's end the helper stops: an aim error that takes the shot there (a shot straight
// up raised past the vertical) is aimed at the end, where the presses can bring it, instead of
// being found standing still short of it and forced. Within reach the angle is the shot's own.
constexpr float kReachTolerance = 1e-3f;
float ReachableAim(const AimAngleHelper* helper, int32_t facing, float wanted)
{
    if (helper == nullptr || helper->GetWedgeCount() == 0)
        return wanted;
    const float reach = helper->GetReachableAngle(facing, wanted);
    const float off = reach - wanted;
    return off > kReachTolerance || off < -kReachTolerance ? reach : wanted;
}

bool IsFollowUpPhase(AIProcessor& processor)
{
    const uint32_t phase = Shots(processor).GetShotPhase();
    return phase == 1 || phase == 2;
}

// The turn's clock has run out: the creature takes no more input, so nothing the aim or the
// charge presses reaches it.
bool HasTurnEndBeenSignalled()
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    return turn != nullptr && turn->IsTurnEndSignalled();
}

// Whether the shot's gadget takes the aim's presses yet: the creature holds the shot's equipment
// (a request made while another creature's gadget was still current, after a creature select,
// was dropped), and a targeting gadget has taken its target's confirm (it resets its aim as it
// takes it, and a press before that is lost).
bool IsGadgetAiming(const AIShot& shot)
{
    const GadgetMan* gadgets = GadgetMan::Get();
    if (gadgets == nullptr)
        return true;
    if (gadgets->GetCurrentEquip() != int32_t(shot.equip))
        return false;
    const auto* angled = dynamic_cast<const AngledGadget*>(gadgets->GetCurrentGadget());
    const int32_t state = angled != nullptr ? angled->GetAngleState() : AngledGadget::kState_Triggered;
    return state < AngledGadget::kState_Two || state > AngledGadget::kState_Four;
}

// A few logic frames for a press to reach the creature and its gadget.
constexpr float kPressReachSecs = 3.0f / 60.0f;

// Whether the turn's clock leaves the time a charge to the power needs (the gadget's
// "PowerUpTime" for a full charge) and the press's way to the gadget: a charge the clock ends
// first leaves the creature charging with no release to come. An untimed turn has the time.
bool HasTimeToCharge(uint32_t equip, float power)
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    const float left = turn != nullptr ? turn->GetTurnTime() : -1.0f;
    if (left < 0.0f)
        return true;
    float powerUpTime = 0.0f;
    if (const HuxScript::Datum* definition = GetEquipDatum(equip))
        HuxScript::ToNumber(definition, "?Gadget.PowerUpTime", &powerUpTime);
    const float charge = powerUpTime > 0.0f && power > 0.0f ? powerUpTime * power : 0.0f;
    return left > charge + kPressReachSecs;
}
} // namespace

void AITurnCommands::DoShot(AIProcessor& processor)
{
    const StepScope step(*this, processor);
    Skurl* skurl = processor.GetCurrentSkurl();
    if (skurl == nullptr)
        return;
    AIPlanStack& plan = processor.GetPlan();
    const uint32_t command = plan.Peek(0);
    GadgetMan* gadgets = GadgetMan::Get();
    const AIShot* shot = ChosenShot(processor);
    switch (command)
    {
    case kAICommand_Shot_SelectEquip:
        SelectEquip(processor, *skurl);
        return;
    case kAICommand_Shot_SetFuseTime:
        plan.Pop(1);
        if (gadgets != nullptr && processor.GetFuseHelper() != nullptr)
            gadgets->SetFuseIndex(processor.GetFuseHelper()->GetIndex());
        return;
    case kAICommand_Shot_TakeShot:
    case kAICommand_Shot_TakeNextShot:
    case 0x5004:
        plan.Pop(1);
        // The shotgun's lists differ by the code; its third code lays none.
        m_shotCommand = command;
        PlanShot(processor);
        m_shotCommand = kAICommand_Shot_TakeShot;
        return;
    case kAICommand_Shot_Aim:
        Aim(processor, *skurl);
        return;
    case kAICommand_Shot_AdjustAim:
        AdjustAim(processor, *skurl);
        return;
    case kAICommand_Shot_PowerUp:
        PowerUp(processor, *skurl);
        return;
    case kAICommand_Shot_FaceShotDirection:
        FaceShotDirection(processor, *skurl);
        return;
    case kAICommand_Shot_Target:
        plan.Pop(1);
        if (gadgets != nullptr && shot != nullptr)
            gadgets->SetTargetPosition(shot->targetPosition);
        return;
    case kAICommand_Shot_SetAirRaidDirection:
        plan.Pop(1);
        if (gadgets != nullptr && shot != nullptr)
            gadgets->SetStrikeDirection(int32_t(shot->airRaidPass));
        return;
    case kAICommand_Shot_SetElectromagnetMode:
    {
        plan.Pop(1);
        const UISettings* settings = UISettings::GetInstance();
        if (settings == nullptr || shot == nullptr || settings->GetAlternateMode() == shot->pullsFriendsOnly)
            return;
        // One press of fuse next turns the magnet round.
        Push(plan, kAICommand_Pad_ReleaseFuseNext);
        Push(plan, kAICommand_Wait_OneUpdate);
        Push(plan, kAICommand_Pad_PressFuseNext);
        return;
    }
    case kAICommand_Shot_SkurlSelectTarget:
        if (gadgets != nullptr && shot != nullptr)
            if (Skurl* target = dynamic_cast<Skurl*>(shot->targetEntity))
                gadgets->BeginSkurlSelect(target->GetTeamIndex(), target->GetTeamMemberIndex());
        plan.Pop(1);
        return;
    default:
        // An unassigned shot code stays where it is.
        return;
    }
}

void AITurnCommands::SelectEquip(AIProcessor& processor, Skurl& skurl)
{
    AIPlanStack& plan = processor.GetPlan();
    const AIShot* shot = ChosenShot(processor);
    if (shot == nullptr)
    {
        plan.Pop(1);
        return;
    }
    // The jet pack goes first; this command stays under it.
    if (skurl.IsJetPackFlying())
    {
        Push(plan, kAICommand_Move_DeactivateJetPack);
        return;
    }
    plan.Pop(1);
    Shots(processor).CraftChosenWeapon();
    const bool onFoot = processor.GetMoveSearch().GetVehicle(shot->launchNode) == -1;
    if (onFoot || shot->equip == kEquip_SkurlSelect || shot->equip == kEquip_SkipGo)
        skurl.RequestCurrentEquip(int32_t(shot->equip), false);
    Push(plan, kAICommand_Wait_AttachGadgetWatcher);
}

void AITurnCommands::Aim(AIProcessor& processor, Skurl& skurl)
{
    AIPlanStack& plan = processor.GetPlan();
    AITurnState& state = processor.GetState();
    if (IsEntering(processor))
    {
        state.aimRefresh = false;
        state.aimStillSecs = 0.0f;
    }
    if (!PassFireHold(processor, m_skipHold))
        return;
    m_skipHold = false;
    AIShot* shot = ChosenShot(processor);
    if (shot == nullptr)
    {
        plan.Pop(1);
        if (IsFollowUpPhase(processor))
            AIMan::Trace("[kAICommand_Shot_Aim] Skipping because we couldn't find a good second shot.\n");
        else
            processor.RedoPlan();
        return;
    }
    AISkurlMan& input = processor.GetInput();
    // With the turn's end signalled the creature takes no more input: its aim has stopped where
    // the turn left it, which is no aim stuck.
    if (HasTurnEndBeenSignalled())
    {
        input.SetButton(AISkurlMan::kButton_Up, 0.0f);
        input.SetButton(AISkurlMan::kButton_Down, 0.0f);
        plan.Pop(1);
        return;
    }
    // The first press waits, at most a fire hold, for the gadget to take it (asked again for the
    // shot's equipment meanwhile).
    if (state.aimRefresh && !IsGadgetAiming(*shot) && state.aimStillSecs < kFireHoldSecs)
    {
        state.aimStillSecs += kLogicStep;
        if (skurl.GetVehicle() == nullptr && GadgetMan::Get() != nullptr &&
            GadgetMan::Get()->GetCurrentEquip() != int32_t(shot->equip))
            skurl.RequestCurrentEquip(int32_t(shot->equip), false);
        return;
    }
    Shots(processor).ApplyShotErrors(*shot);
    GadgetMan* gadgets = GadgetMan::Get();
    const int32_t facing = skurl.IsFacingRight() ? 1 : 0;
    // The shot keeps an elevation; the helper is compared and set in its own angles for the
    // facing (offset included), and the difference is signed so that below zero an up press
    // brings the helper nearer.
    const AimAngleHelper* helper = gadgets != nullptr ? gadgets->GetCurrentAimHelper() : nullptr;
    const float wanted = ReachableAim(helper, facing, AIShotMan::ElevationToAimFor(shot->aimAngle, facing));
    const float current = gadgets != nullptr ? gadgets->GetAimAngle(facing, nullptr) : 0.0f;
    const float difference = (current - wanted) * UpPressSign(helper, facing);
    const float offsetDegrees = shot->nodeAngle * kRadiansToDegrees;
    if (state.aimRefresh)
    {
        state.aimRefresh = false;
        BaseVehicle* vehicle = skurl.GetVehicle();
        if (vehicle != nullptr && vehicle->GetMeshAngle() != shot->nodeAngle)
        {
            AIMan::Trace("[kAICommand_Shot_Aim] WARNING: vehicle angle [%.2f] didn't match shot offset [%.2f] - forcing it!\n",
                         double(vehicle->GetMeshAngle() * kRadiansToDegrees), double(offsetDegrees));
            vehicle->SetRotation(shot->nodeAngle);
            return;
        }
        state.lastAimAngle = kLargestFloat;
        state.aimMoved = false;
        state.aimStillSecs = 0.0f;
        if (difference < -kAimTolerance)
        {
            input.SetButton(AISkurlMan::kButton_Up, 1.0f);
            input.SetButton(AISkurlMan::kButton_Down, 0.0f);
        }
        else if (difference > kAimTolerance)
        {
            input.SetButton(AISkurlMan::kButton_Down, 1.0f);
            input.SetButton(AISkurlMan::kButton_Up, 0.0f);
        }
        return;
    }
    const bool up = input.GetButton(AISkurlMan::kButton_Up) != 0.0f;
    const bool down = input.GetButton(AISkurlMan::kButton_Down) != 0.0f;
    const auto settle = [&]
    {
        input.SetButton(AISkurlMan::kButton_Up, 0.0f);
        input.SetButton(AISkurlMan::kButton_Down, 0.0f);
        if (gadgets != nullptr)
            gadgets->SetAimAngle(facing, wanted - gadgets->GetAngleOffset());
        plan.Pop(1);
    };
    if (!up && !down)
    {
        settle();
        return;
    }
    if (down && difference <= kAimTolerance)
        input.SetButton(AISkurlMan::kButton_Down, 0.0f);
    if (up && difference >= -kAimTolerance)
        input.SetButton(AISkurlMan::kButton_Up, 0.0f);
    // A helper may be slow to take the first press: a gadget that has just taken its target's
    // confirm (an untimed turn has no fire hold before the aim to cover that). Standing still
    // counts as stuck once the helper has moved, or once a fire hold has passed without it.
    if (state.lastAimAngle != kLargestFloat && current != state.lastAimAngle)
        state.aimMoved = true;
    state.aimStillSecs += kLogicStep;
    const bool judged = state.aimMoved || state.aimStillSecs > kFireHoldSecs;
    if (!state.adjustAimActive && judged && current == state.lastAimAngle)
    {
        AIMan::Trace("AI failed to aim properly! Stuck at angle: %.2f - target angle: %.2f (offset %.2f)\n",
                     double(AIShotMan::AimToElevationFor(current, facing)), double(shot->aimAngle),
                     double(offsetDegrees));
        settle();
        return;
    }
    state.lastAimAngle = current;
}

void AITurnCommands::AdjustAim(AIProcessor& processor, Skurl& skurl)
{
    AIPlanStack& plan = processor.GetPlan();
    AITurnState& state = processor.GetState();
    GadgetMan* gadgets = GadgetMan::Get();
    AIShot* shot = ChosenShot(processor);
    if (gadgets == nullptr || gadgets->GetShotsRemaining() <= 0 || shot == nullptr)
    {
        state.adjustAimActive = false;
        plan.Pop(1);
        return;
    }
    shot->launchPosition = skurl.GetWorldPosition();
    if (shot->targetEntity != nullptr)
    {
        const XVector2f at = shot->targetEntity->GetWorldPosition();
        shot->targetPosition = {at.x, at.y + kAdjustAimRaise};
    }
    Shots(processor).SetUpDropShot(*shot, -1);
    m_skipHold = true;
    state.adjustAimActive = true;
    // This command stays under the aim: the gadget's next shot is aimed again.
    Push(plan, kAICommand_Shot_Aim);
}

void AITurnCommands::PowerUp(AIProcessor& processor, Skurl& skurl)
{
    AIPlanStack& plan = processor.GetPlan();
    if (IsEntering(processor))
        m_charging = false;
    if (!PassFireHold(processor, false))
        return;
    const AIShot* shot = ChosenShot(processor);
    if (shot == nullptr)
    {
        plan.Pop(1);
        return;
    }
    AISkurlMan& input = processor.GetInput();
    BaseVehicle* vehicle = skurl.GetVehicle();
    // No charge goes past full: a power the errors pushed above it (or not a number) is full.
    const float wanted = shot->power < 1.0f ? shot->power : 1.0f;
    if (!m_charging)
    {
        // No charge is begun that the turn's clock would end first, nor once it has.
        if (HasTurnEndBeenSignalled() || !HasTimeToCharge(shot->equip, vehicle != nullptr ? 0.0f : wanted))
        {
            AIMan::Trace("[kAICommand_Shot_PowerUp] No time left to charge: the shot is not fired.\n");
            plan.Pop(1);
            return;
        }
        m_charging = true;
        input.SetButton(AISkurlMan::kButton_Fire, 1.0f);
        input.Send();
        return;
    }
    const float charge = vehicle != nullptr ? vehicle->GetWeaponPower() : skurl.GetPower();
    bool held = input.GetButton(AISkurlMan::kButton_Fire) != 0.0f;
    // A charge the gadget never took (its clock ran out first) would never reach the power.
    if (held && HasTurnEndBeenSignalled())
    {
        input.SetButton(AISkurlMan::kButton_Fire, 0.0f);
        input.Send();
        m_charging = false;
        plan.Pop(1);
        return;
    }
    if (held && charge >= wanted)
    {
        input.SetButton(AISkurlMan::kButton_Fire, 0.0f);
        input.Send();
        held = false;
    }
    if (held)
        return;
    if (vehicle == nullptr)
        skurl.SetForcedPower(wanted);
    m_charging = false;
    plan.Pop(1);
}

void AITurnCommands::FaceShotDirection(AIProcessor& processor, Skurl& skurl)
{
    AIPlanStack& plan = processor.GetPlan();
    AITurnState& state = processor.GetState();
    plan.Pop(1);
    const AIShot* shot = ChosenShot(processor);
    if (shot == nullptr)
    {
        if (IsFollowUpPhase(processor))
        {
            AIMan::Trace("[kAICommand_Shot_FaceShotDirection] Skipping because we couldn't find a good second shot.\n");
            state.shotCommitted = true;
        }
        else
            processor.RedoPlan();
        return;
    }
    state.shotCommitted = true;
    const bool right = shot->facing == 1;
    if (skurl.IsFacingRight() == right)
        return;
    Push(plan, kAICommand_Wait_SkurlIdle);
    Push(plan, right ? kAICommand_Wait_FacingRight : kAICommand_Wait_FacingLeft);
    Push(plan, right ? kAICommand_Pad_PressRight : kAICommand_Pad_PressLeft);
}
