// The working of a gadget while it is the current one: equip, the per-frame control, deployment
// conditions and records, payload completion, unequip, chaining, explosions, the trail effect,
// the replay cues and the aim pose.
#include <cstring>

#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "Skurls/Creature/SkurlTracker.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Gadgets/FuseTimeHelper.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Gadgets/GadgetWatcher.h"
#include "Skurls/Gadgets/TargetHelper.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "Skurls/Vehicle/VehiclePart.h"

namespace
{
// False is also the answer when no turn ender exists, so every caller here then carries on as if
// the turn were still running.
bool TurnHasResult(int32_t result)
{
    const BaseTurnEnder* ender = BaseTurnEnder::GetInstance();
    return ender != nullptr && ender->HasResult(result);
}

SkurlHUDGadgetIcon* GadgetIcon()
{
    SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    return hud != nullptr ? hud->GetGadgetIcon() : nullptr;
}
} // namespace

// ---- owner and world ----

int32_t BaseGadget::GetSkurlId() const
{
    // Minus one stands for "no creature": no team logic, or either team index negative. Callers
    // compare against it before using the id as an unsigned index.
    const TeamLogic* teams = TeamLogic::Get();
    if (teams == nullptr || m_block.teamIndex < 0 || m_block.teamMemberIndex < 0)
        return -1;
    return teams->GetSkurlId(m_block.teamIndex, m_block.teamMemberIndex);
}

// The vehicle takes precedence over the creature. Once a vehicle index is set, a vehicle that
// cannot be found gives null and does not fall back to the creature. The lookups use this gadget's
// simulation index, so a trial finds the owner in its own world.
DestructibleEntity* BaseGadget::GetOwner() const
{
    if (m_block.vehicleIndex != -1)
    {
        const VehicleMan* vehicles = VehicleMan::Get();
        BaseVehicle* vehicle =
            vehicles != nullptr ? vehicles->GetVehicle(uint32_t(m_block.vehicleIndex), m_simulationIndex) : nullptr;
        return vehicle != nullptr ? vehicle->GetPart(0) : nullptr;
    }
    const int32_t creature = GetSkurlId();
    SkurlMan* creatures = SkurlMan::GetInstance();
    if (creature < 0 || creatures == nullptr)
        return nullptr;
    // A creature that is gone gives a null pointer, which the cast passes through as null.
    return dynamic_cast<DestructibleEntity*>(creatures->GetSkurl(uint32_t(creature), m_simulationIndex));
}

// Without an owner the result is the world origin, which looks the same as an owner standing at 0,
// 0. A caller that must tell the two apart has to ask GetOwner first.
XVector2f BaseGadget::GetOwnerWorldPosition() const
{
    DestructibleEntity* owner = GetOwner();
    return owner != nullptr ? owner->GetWorldPosition() : XVector2f{0.0f, 0.0f};
}

SkurlPoser* BaseGadget::GetOwnerPoser() const
{
    // Posing belongs to the real gadget that heads the chain. A simulated gadget, a chained child
    // or one without an owner gets null, which turns the pose requests built on this method into
    // no-ops.
    if (const_cast<BaseGadget*>(this)->IsSimulated() != 0 || IsChainedChild() || GetOwner() == nullptr)
        return nullptr;
    const SkurlTracker* tracker = SkurlTracker::Get();
    const int32_t creature = GetSkurlId();
    return tracker != nullptr && creature >= 0 ? tracker->GetPoser(uint32_t(creature)) : nullptr;
}

int32_t BaseGadget::GetOwnerAllianceIndex() const
{
    DestructibleEntity* owner = GetOwner();
    return owner != nullptr ? owner->GetAllianceIndex() : -1;
}

bool BaseGadget::IsOwnerEntity(DestructibleEntity* entity) const
{
    // Ownership is decided by collision group: 2 to 6 are matched by creature index, 18 and 19 by
    // vehicle. Every other group, and an entity that is no physics body, is not the owner.
    auto* body = dynamic_cast<PhysicsEntity*>(entity);
    if (body == nullptr)
        return false;
    const int32_t group = body->GetCollisionGroup();
    // The test against -1 comes first because a gadget without a creature would otherwise match a
    // body whose own index is -1.
    if (group >= 2 && group <= 6)
        return GetSkurlId() != -1 && body->GetSkurlIndex() == GetSkurlId();
    if ((group == 18 || group == 19) && m_block.vehicleIndex != -1)
    {
        // Any part of the vehicle the gadget is fired from, not only its main part.
        const VehicleMan* vehicles = VehicleMan::Get();
        BaseVehicle* vehicle =
            vehicles != nullptr ? vehicles->GetVehicle(uint32_t(m_block.vehicleIndex), m_simulationIndex) : nullptr;
        return vehicle != nullptr && vehicle->IsSelfOrPart(body->GetPhysicsIndex(0));
    }
    return false;
}

bool BaseGadget::IsDamagePending() const
{
    const BaseTurnStats* stats = BaseTurnStats::GetInstance();
    return stats != nullptr && stats->IsDamagePending();
}

PhysicsMan* BaseGadget::GetPhysicsMan() const
{
    // A simulated gadget uses its simulation's manager. If that simulation has none, or the index
    // is -1, the live manager is returned, so a caller cannot take the result as proof of a
    // simulated world. GetGadgetMan follows the same rule.
    if (m_simulationIndex != -1)
        if (PhysicsMan* simulated = AISimulationManager::GetPhysicsMan(m_simulationIndex))
            return simulated;
    return PhysicsMan::Get();
}

GadgetMan* BaseGadget::GetGadgetMan() const
{
    if (m_simulationIndex != -1)
        if (GadgetMan* simulated = AISimulationManager::GetGadgetMan(m_simulationIndex))
            return simulated;
    return GadgetMan::GetInstance();
}

void BaseGadget::ResetOwnerPose()
{
    if (SkurlPoser* poser = GetOwnerPoser())
        poser->ClearGadget();
}

void BaseGadget::RequestPoseState(int32_t phase)
{
    SkurlPoser* poser = GetOwnerPoser();
    if (poser == nullptr)
        return;
    // Phases without a case, such as 2, 3 and 5, leave the pose as it is.
    switch (phase)
    {
    case 0:
        poser->StartDraw();
        break;
    case 1:
        poser->StartHold();
        break;
    case 4:
        poser->StartPreFire();
        break;
    case 6:
        poser->StartPreLoop();
        break;
    case 7:
        poser->StartLoop();
        break;
    case 8:
        poser->StartLeftRight();
        break;
    default:
        break;
    }
}

void BaseGadget::RequestVehiclePose()
{
    // A vehicle owner fires through its vehicle, which plays its own fire effects.
    if (m_block.vehicleIndex != -1)
    {
        const VehicleMan* vehicles = VehicleMan::Get();
        if (BaseVehicle* vehicle =
                vehicles != nullptr ? vehicles->GetVehicle(uint32_t(m_block.vehicleIndex), m_simulationIndex) : nullptr)
            vehicle->QueueFire();
        // Returning even when the vehicle was not found keeps a vehicle gadget from playing the
        // fire pose on a creature.
        return;
    }
    if (SkurlPoser* poser = GetOwnerPoser())
        poser->Fire();
}

HRESULT BaseGadget::AttachMeshToOwner(BaseMesh* mesh, const char* locator)
{
    // Failure is the normal answer for simulated gadgets and chained children, which have no
    // poser.
    SkurlPoser* poser = GetOwnerPoser();
    return poser != nullptr ? poser->AttachBaseMesh(mesh, locator, 0) : E_FAIL;
}

XVector3f BaseGadget::GetOwnerLocatorPosition(const char* locator)
{
    // The zeros remain the answer when there is no poser to ask.
    float at[3] = {0.0f, 0.0f, 0.0f};
    if (const SkurlPoser* poser = GetOwnerPoser())
        poser->GetGadgetLocatorPosition(locator, at);
    return {at[0], at[1], at[2]};
}

void BaseGadget::StopEquipSound()
{
    if (IsRealWorld() && m_pEquipSound && m_pEquipSound->IsPlaying())
        m_pEquipSound->Stop(1);
}

void BaseGadget::HideGadgetIcon()
{
    if (SkurlHUDGadgetIcon* icon = GadgetIcon())
        icon->SetVisible(false);
}

BaseGadget* BaseGadget::GetChainedGadget() const
{
    // The link to a chained gadget is stored as a kind and looked up in the table on each call.
    // The range check keeps a kind outside the table from indexing past its end.
    if (m_pGadgetTable == nullptr || m_block.chainedKind >= kGadgetKinds)
        return nullptr;
    return m_pGadgetTable[m_block.chainedKind];
}

// ---- activity record ----

void BaseGadget::AddActivity()
{
    ActivityMan* activities = ActivityMan::GetInstance();
    if (!IsRealWorld() || activities == nullptr)
        return;
    // An earlier record is removed before a new one is added, so the gadget holds at most one
    // activity and the overwritten id is not left registered.
    if (m_block.activityId != -1)
        activities->RemoveActivity(m_block.activityId);
    m_block.activityId = activities->AddActivity(uint64_t(GetHandle()));
}

void BaseGadget::SetActivityActive(bool busy)
{
    if (ActivityMan* activities = ActivityMan::GetInstance(); activities != nullptr && IsRealWorld())
        activities->SetActive(m_block.activityId, busy, "");
}

void BaseGadget::ReleaseActivity()
{
    ActivityMan* activities = ActivityMan::GetInstance();
    // The id is set back to -1 at the end, so a second release does nothing.
    if (!IsRealWorld() || activities == nullptr || m_block.activityId == -1)
        return;
    activities->SetActive(m_block.activityId, false, "");
    activities->RemoveActivity(m_block.activityId);
    m_block.activityId = -1;
}

// ---- equip and the control step ----

void BaseGadget::Equip(ControlState* control)
{
    // A serial is drawn here and again at the end of Unequip, so both ends of a use mark the
    // gadget with a number from the manager of its own world.
    if (GadgetMan* gadgets = GetGadgetMan())
        m_block.equipSerial = gadgets->NextEquipSerial();
    // Fields that hold -1 leave the stored owner alone. StartChainedGadget passes no control at
    // all, so the owner it set just before stays in force.
    if (control != nullptr)
    {
        if (control->vehicleIndex != -1)
            m_block.vehicleIndex = control->vehicleIndex;
        if (control->skurlIndex != -1)
        {
            m_block.teamIndex = control->teamIndex;
            m_block.teamMemberIndex = control->teamMemberIndex;
        }
        m_block.ownerEntityId = control->ownerEntityId;
    }
    Resume();
    // Read by the next UpdateAimPose that finds a poser, which passes it on to SetHeldGadget and
    // clears it.
    m_block.posePending = 1;
    // With the last aim at zero, the first real control step reports a change as soon as the aim
    // helper gives anything but 0, 0.
    m_block.lastAim[0] = m_block.lastAim[1] = 0.0f;
    m_block.flags |= kFlag_InUse;
    // The target helper is not set up here but in the next UpdateControl, which by then has filled
    // in a missing owner from the control.
    m_block.targetingPending = 1;
    const bool real = IsRealWorld();
    if (control != nullptr)
    {
        // The event name is tested so that a gadget without an equip sound plays nothing. A sound
        // still running is stopped first, so equipping again starts it from the beginning.
        if (real && m_pEquipSound && !m_pEquipSound->GetEventName().IsEmpty())
        {
            if (m_pEquipSound->IsPlaying())
                m_pEquipSound->Stop(1);
            const XVector2f at = GetOwnerWorldPosition();
            m_pEquipSound->PlayAt(at.x, at.y, 0);
        }
        control->SetMode(26, m_settings.allowTargetsInsideHiddenBuildings);
    }
    if (real)
    {
        HideGadgetIcon();
        // Paired with the removal in Unequip, which must use the same node, name and handler id.
        LogicalGuiInput::AddHandlerToNode(kInputNode, kInputHandlerName, m_block.inputHandlerId);
    }
}

// The order of the steps matters. The owner is settled before anything asks for its position or
// poser, and movement is granted before the chained gadget steps with the same control. The last
// mask then keeps modes 1, 2 and 3 only where modes 23, 24 and 25 are set as well: mode 2 granted
// without mode 24 ends up off.
void BaseGadget::UpdateControl(ControlState& control)
{
    const bool real = IsRealWorld();
    const BaseTurnStats* stats = BaseTurnStats::GetInstance();
    // 1. Fire pressed during the hot seat is dropped. The hot seat holds the real creature only:
    // a computer player's trial, most of which are run during it, fires in its own world.
    if (real && stats != nullptr && stats->IsInHotSeat())
    {
        // Value and state are both cleared, so neither a held nor a newly pressed fire survives.
        // The mask bit is cut to eight bits, so an action number must stay below 8 to have an
        // effect.
        for (uint32_t action : {uint32_t(kInput_Fire), uint32_t(kInput_AltFire)})
        {
            m_block.input.values[action] = 0.0f;
            m_block.input.states[action] = 0;
            m_block.input.enableMask |= uint8_t(1u << action);
        }
    }
    // 2. The owner, from the control when it cannot be found in this world.
    control.ResetCommands();
    // Only a missing owner is replaced. While the stored one resolves, the control's indices are
    // ignored, though the entity id below is refreshed on every step.
    if (GetOwner() == nullptr)
    {
        if (control.vehicleIndex != -1)
            m_block.vehicleIndex = control.vehicleIndex;
        if (control.skurlIndex != -1)
        {
            m_block.teamIndex = control.teamIndex;
            m_block.teamMemberIndex = control.teamMemberIndex;
        }
    }
    m_block.ownerEntityId = control.ownerEntityId;
    // 3. A sinking owner lets go of its pose.
    if (control.TestStatus(9))
        ResetOwnerPose();
    // 4. Chaining no longer allowed: the chained gadget is released to stand on its own.
    if (HasChainedGadget() && m_block.chainingAllowed == 0)
    {
        if (BaseGadget* chained = GetChainedGadget())
            chained->m_block.flags &= uint8_t(~kFlag_ChainedChild);
        // This flag has two readers: Unequip, which then leaves the released gadget equipped, and
        // UpdateChainedGadget of a parent, which takes over the link to it.
        m_block.flags |= kFlag_HandOver;
    }
    // 5. At most one new scatter sample a frame.
    if (real)
        for (RandomSample& sample : m_block.scatterSamples)
            if (!sample.IsHeld())
            {
                // Drawing stops after one sample, so an empty set fills over several frames: three
                // empty samples take three real steps. GetAimJitter takes from the held samples in
                // the same order.
                sample.Draw();
                break;
            }
    if (real)
    {
        // 6, 7. The equip sound follows the owner; the payloads' claims; the aim direction.
        if (m_pEquipSound && m_pEquipSound->IsPlaying())
        {
            const XVector2f at = GetOwnerWorldPosition();
            m_pEquipSound->SetPosition(at.x, at.y);
        }
        UpdatePayloadControlFlags(control);
        // Without an aim helper the aim stays at zero. The comparison is exact, so even the
        // smallest movement raises flag 13, while a resting aim does not.
        XVector2f aim{0.0f, 0.0f};
        if (m_pAimHelper != nullptr)
            m_pAimHelper->GetAimAngle(control.facingRight, &aim);
        if (aim.x != m_block.lastAim[0] || aim.y != m_block.lastAim[1])
        {
            m_block.lastAim[0] = aim.x;
            m_block.lastAim[1] = aim.y;
            control.SetGadgetFlag(13, true);
        }
    }
    // 8. Targeting starts on the first frame after equipping.
    if (m_block.targetingPending != 0)
    {
        // Cleared before the helper is tested, so this block runs once per equip even for a gadget
        // without targeting.
        m_block.targetingPending = 0;
        if (m_pTargetHelper != nullptr)
        {
            m_pTargetHelper->SetUp(m_pGadgetSection, GetOwnerWorldPosition());
            m_pTargetHelper->SetDeadzone(m_settings.deadzoneWidth, m_settings.deadzoneHeight);
            m_pTargetHelper->SetTrackingSpeed(m_settings.trackingSpeed);
        }
        // The team's memory is the player's: a simulated use leaves it alone.
        UISettings* memory = real ? UISettings::GetInstance() : nullptr;
        if (m_block.equipIndex != kEquip_None && memory != nullptr)
        {
            if (m_pFuseHelper != nullptr)
                memory->SetFuseSetting(int32_t(m_pFuseHelper->GetIndex()));
            if (m_pAimHelper != nullptr)
                memory->SetAimValue(m_pAimHelper->GetAimPosition());
        }
    }
    // 9. The turn ending.
    if (TurnHasResult(kFlowResult_Over))
    {
        // The pose goes in both cases, but only the Over result reaches OnTurnEndSignalled; a
        // restart does not.
        ResetOwnerPose();
        OnTurnEndSignalled();
    }
    else if (TurnHasResult(kFlowResult_Restart))
        ResetOwnerPose();
    // 10, 11. Movement granted while firing, unless the payload is not ready.
    PayloadMan* payloads = PayloadMan::Get();
    // A gadget that does not wait for its payload never counts as waiting, and neither does one
    // when there is no payload manager to ask.
    const bool waiting =
        m_settings.waitsForPayload && payloads != nullptr && !payloads->IsPayloadKindReady(GetPayloadKind());
    // RecordDeployment marks the weapon as used once the deployment limit is reached, and that
    // ends this grant even while the turn still counts as firing.
    if (stats != nullptr && stats->IsFiring() && !stats->HasUsedWeapon() && !waiting)
        for (uint32_t bit : {1u, 2u, 3u})
            control.SetMode(bit, true);
    // 12. The chained gadget's own step.
    UpdateChainedGadget(control);
    // 13. The live payloads may claim the movement inputs.
    for (uint32_t bit : {1u, 2u, 3u})
        control.SetMode(bit, control.TestMode(bit) && control.TestMode(bit + 22));
    // 14.
    if (IsChainedChild() && m_pAimHelper != nullptr)
        m_pAimHelper->SetShowReticle(false);
}

// ---- deployment ----

bool BaseGadget::CheckDeployConditions(const ControlState& control) const
{
    // Each condition can refuse on its own. Status 0 is set on the ground, so a jumping owner
    // needs permission both to jump and to be in the air: with canDeployWhileJumping true but
    // canDeployWhileInAir false, the last test still refuses.
    if (!m_settings.canDeployWhileJumping && control.TestStatus(3))
        return false;
    if (!m_settings.canDeployWhileFallingFast && control.TestStatus(1))
        return false;
    if (!m_settings.canDeployWhileFalling && control.TestStatus(4))
        return false;
    if (!m_settings.canDeployWhileInAir && !control.TestStatus(0))
        return false;
    return true;
}

bool BaseGadget::HasDeploymentsLeft()
{
    // The readiness of the current payload is asked in the real world only; a trial is held back
    // by the turn result and the count alone.
    if (IsRealWorld())
    {
        const GadgetMan* gadgets = GadgetMan::GetInstance();
        if (gadgets != nullptr && !gadgets->IsCurrentPayloadReady())
            return false;
    }
    // The count is the number of uses already made. With a limit of 2, counts 0 and 1 allow
    // another deployment and 2 refuses.
    return !TurnHasResult(kFlowResult_Over) && m_block.useCount < m_block.deploymentLimit;
}

bool BaseGadget::CanDeploy(const ControlState& control)
{
    // A chained child skips the movement conditions but is still bound by its own deployment
    // limit.
    if (!IsChainedChild() && !CheckDeployConditions(control))
        return false;
    return HasDeploymentsLeft();
}

bool BaseGadget::WantsReequip(const ControlState* control) const
{
    if ((m_block.flags & kFlag_Reequip) == 0)
        return false;
    // The request stays pending until the owner is on the ground, unless the gadget may be
    // equipped again in the air. No control means there is nothing to wait for.
    return control == nullptr || control->TestStatus(0) || m_settings.allowReEquipWhenOffGround;
}

void BaseGadget::RecordDeployment()
{
    // The payload counts start again with each deployment. The use count is not reset here,
    // because it has to add up over the whole use.
    m_block.expectedPayloads = 0;
    m_block.launchedPayloads = 0;
    m_block.finishedPayloads = 0;
    m_block.activeCount = 0;
    const bool real = IsRealWorld();
    BaseTurnStats* stats = BaseTurnStats::GetInstance();
    if (real && stats != nullptr)
    {
        stats->SetWeaponChangeAllowed(false);
        stats->SetFiring(true);
        stats->SetTargetChosen(false);
    }
    // Only the first deployment records the equipment on the creature. The test relies on the
    // count before it is raised below, so this block must stay above the increment.
    if (real && m_block.equipIndex != kEquip_Nothing && m_block.useCount == 0 && stats != nullptr)
    {
        SkurlMan* creatures = SkurlMan::GetInstance();
        const int32_t current = stats->GetCurrentSkurl();
        if (creatures != nullptr && current >= 0)
            if (auto* creature = dynamic_cast<Skurl*>(creatures->GetSkurl(uint32_t(current))))
                creature->SetLastFiredEquip(int32_t(m_block.equipIndex));
    }
    // Raised before the limit is compared. With a limit of 2, the first deployment brings the
    // count to 1 and leaves the weapon unused, and the second brings it to 2 and marks it as used.
    m_block.useCount += 1;
    if (real && stats != nullptr && m_block.useCount >= m_block.deploymentLimit)
        stats->SetUsedWeapon(true);
    if (real)
    {
        PlayDeploymentSound(nullptr);
        if (m_settings.startReplayOnDeployment)
            CaptureOwnerPosition();
        else if (ReplayMan* replay = ReplayMan::GetInstance())
            replay->MarkDeployment();
        if (SkurlSpeechMan* speech = SkurlSpeechMan::Get())
        {
            // The count already includes this deployment, so a gadget that speaks once still has
            // its lines on the first shot and passes empty ones from the second on.
            const bool silent = m_settings.speechOnceOnly && m_block.useCount > 1;
            speech->SetWeaponLines(silent ? "" : static_cast<const char*>(m_settings.deploymentSpeech),
                                   silent ? "" : static_cast<const char*>(m_settings.noDamageSpeech));
            speech->OnGadgetFired();
        }
        if (stats != nullptr)
        {
            // The turn clock stands still from here until OnCompletion sets it running again.
            stats->SetTurnClockRunning(false);
            stats->SetGadgetBusy(true);
        }
        // With a chained gadget the icon shows that gadget's equipment, so it stays visible.
        if (!HasChainedGadget())
            HideGadgetIcon();
    }
    if (m_pWatcher != nullptr)
        m_pWatcher->OnDeployed();
}

void BaseGadget::RecordWeaponFired()
{
    TeamLogic* teams = TeamLogic::Get();
    // Only a count of exactly 1 passes, so this must run after RecordDeployment has raised it. A
    // gadget with several shots therefore costs one round of ammunition and sends one tally event
    // for the whole use, not one per shot.
    if (!IsRealWorld() || m_block.equipIndex == kEquip_Nothing || teams == nullptr || m_block.useCount != 1)
        return;
    teams->UseCurrentTeamAmmo(m_block.equipIndex, 1);
    if (TallyMan* tally = TallyMan::GetInstance())
    {
        TallyGameEvent fired;
        fired.m_Kind = 5;
        fired.m_SkurlID = GetSkurlId();
        fired.m_TeamIndex = GetTeamIndex();
        fired.m_EquipIndex = int32_t(m_block.equipIndex);
        tally->OnGameEvent(fired);
    }
}

uint32_t BaseGadget::GetPayloadKind() const
{
    return GetEquipPayloadKind(m_block.equipIndex);
}

// ---- completion and unequip ----

void BaseGadget::OnCompletion()
{
    NetGame::LogSyncPoint("SignalTurnEnd(BaseGadget::OnCompletion)", m_block.equipIndex, this);
    // The match rule outranks the gadget's own setting: with it on, every completion asks for a
    // re-equip, and neither the end of the turn nor the retreat is requested.
    const uint32_t action = MatchSpec::GetDisableWeaponsEndTurn() ? uint32_t(kCompletion_Reequip)
                                                                  : m_settings.completionAction;
    const bool real = IsRealWorld();
    BaseTurnStats* stats = BaseTurnStats::GetInstance();
    if (real && stats != nullptr)
    {
        stats->SetTurnClockRunning(true);
        if (action == kCompletion_EndOfTurn)
        {
            if (BaseTurnEnder* ender = BaseTurnEnder::GetInstance())
                ender->SetResult(kFlowResult_Over);
        }
        else if (action == kCompletion_RetreatTime)
            stats->SetRetreatRequested(true);
        // If the chained gadget has already been used, the used mark stays, so finishing this
        // gadget does not hand the weapon use back.
        if (!IsChainedGadgetInUse())
            stats->SetUsedWeapon(false);
        if (m_settings.undeployWhenComplete)
            stats->SetFiring(false);
    }
    if (m_pAimHelper != nullptr)
        m_pAimHelper->Deactivate();
    if (m_pTargetHelper != nullptr)
        m_pTargetHelper->OnCompletion();
    // A re-equip request turns into a deselect when a gadget is chained. The flags are only
    // requests: the gadget is not unequipped here.
    if (action == kCompletion_Deselect)
        m_block.flags |= kFlag_Deselect;
    else if (action == kCompletion_Reequip)
        m_block.flags |= HasChainedGadget() ? kFlag_Deselect : kFlag_Reequip;
    // The removal pose is skipped when the gadget is about to be equipped again, as the owner goes
    // on holding it.
    if ((m_block.flags & kFlag_Reequip) == 0)
        if (SkurlPoser* poser = GetOwnerPoser())
            poser->StartGadgetRemoval();
    if (real && m_settings.stopDeploymentSound)
        StopDeploymentSound();
    // Cleared before the watcher is told, so a watcher that looks at the gadget finds it no longer
    // in use.
    m_block.flags &= uint8_t(~kFlag_InUse);
    if (m_pWatcher != nullptr)
        m_pWatcher->OnFinished();
}

void BaseGadget::Unequip(ControlState*)
{
    Pause();
    m_block.flags &= uint8_t(~(kFlag_InUse | kFlag_Deselect | kFlag_Reequip));
    const bool real = IsRealWorld();
    // The pose has to be cleared before SetOwner takes the owner away, because GetOwnerPoser finds
    // nothing without one. A child leaves the pose to the gadget that heads the chain.
    if (real)
    {
        if (!IsChainedChild())
            ResetOwnerPose();
        ReleaseActivity();
    }
    if (m_pAimHelper != nullptr)
        m_pAimHelper->Deactivate();
    SetOwner(-1, -1, -1);
    if (HasChainedGadget())
    {
        // After a hand-over the chained gadget goes on by itself, so only the link to it is
        // dropped. Otherwise it is unequipped too, and through the same call so is whatever is
        // chained below it.
        if ((m_block.flags & kFlag_HandOver) == 0)
            if (BaseGadget* chained = GetChainedGadget())
                chained->Unequip(nullptr);
        m_block.chainedKind = kChained_None;
    }
    // These two flags are cleared last because the steps above still read them.
    m_block.flags &= uint8_t(~(kFlag_HandOver | kFlag_ChainedChild));
    if (m_settings.stopSoundOnReset)
        StopDeploymentSound();
    if (real)
    {
        LogicalGuiInput::RemoveHandlerFromNode(kInputNode, kInputHandlerName, m_block.inputHandlerId);
        HideGadgetIcon();
        StopEquipSound();
    }
    // The trail is stopped here but released with a delay, in contrast to an immediate release.
    StopLoopSound(false);
    StopSounds();
    if (GadgetMan* gadgets = GetGadgetMan())
        m_block.equipSerial = gadgets->NextEquipSerial();
}

// ---- chaining ----

uint32_t BaseGadget::GetChainedEquipIndex() const
{
    const BaseGadget* chained = GetChainedGadget();
    return chained != nullptr ? chained->GetEquipIndex() : kEquip_None;
}

bool BaseGadget::IsChainedGadgetInUse() const
{
    const BaseGadget* chained = GetChainedGadget();
    // A chained gadget that has been used but released from the child flag no longer counts, since
    // it stands on its own.
    return chained != nullptr && chained->IsChainedChild() && chained->HasBeenUsed();
}

void BaseGadget::StartChainedGadget(uint32_t equipIndex)
{
    const uint32_t kind = GetEquipGadgetKind(equipIndex);
    // The previous child is unequipped while the old link still leads to it. Only then is the new
    // kind stored, which GetChainedGadget needs for the lookup that follows.
    if (HasChainedGadget())
        if (BaseGadget* previous = GetChainedGadget())
            previous->Unequip(nullptr);
    m_block.chainedKind = kind;
    BaseGadget* chained = GetChainedGadget();
    // A gadget chained under itself, or under its own child, would update itself without end.
    if (chained == this || (chained != nullptr && chained->GetChainedGadget() == this))
    {
        GameLog("BaseGadget: equipment %u (kind %u) cannot be chained under its own gadget", equipIndex, kind);
        chained = nullptr;
    }
    if (chained == nullptr)
    {
        m_block.chainedKind = kChained_None;
        return;
    }
    // Owner, equipment and child flag are all in place before Equip runs. The team comes from this
    // gadget, while the child keeps its own vehicle index.
    chained->SetOwner(m_block.teamIndex, m_block.teamMemberIndex, chained->m_block.vehicleIndex);
    chained->SetUp(equipIndex, GetEquipDatum(equipIndex));
    chained->m_block.flags |= kFlag_ChainedChild;
    // With no control, the child plays no equip sound and does not set mode 26, but its input
    // handler is still registered in the real world.
    chained->Equip(nullptr);
    if (IsRealWorld())
        if (SkurlHUDGadgetIcon* icon = GadgetIcon())
        {
            icon->SetEquipment(equipIndex);
            icon->SetVisible(true);
        }
}

void BaseGadget::UpdateChainedGadget(ControlState& control)
{
    BaseGadget* chained = HasChainedGadget() ? GetChainedGadget() : nullptr;
    if (chained == nullptr)
        return;
    // The child steps first, so a use or a hand-over during this frame is acted on at once.
    chained->UpdateControl(control);
    auto hasChaining = [](const BaseGadget* gadget) {
        return gadget->m_pDefinition && gadget->m_pDefinition->Find("Gadget.Chaining") != nullptr;
    };
    // A used gadget that can carry chains itself goes on alone.
    if (chained->HasBeenUsed() && hasChaining(chained))
    {
        chained->m_block.flags &= uint8_t(~kFlag_ChainedChild);
        m_block.flags |= kFlag_HandOver;
    }
    // Follow the hand-overs down the chain; a link back to this gadget ends it.
    while (chained != nullptr && chained->IsHandingOver())
    {
        // The next kind must be read before Unequip, which resets the link. Take this gadget
        // chained to A and A to B: when A hands over, B's kind is saved, A is unequipped while its
        // hand-over flag spares B, and this gadget is then linked straight to B.
        const uint32_t next = chained->m_block.chainedKind;
        chained->Unequip(nullptr);
        m_block.chainedKind = next;
        chained = HasChainedGadget() ? GetChainedGadget() : nullptr;
        if (chained == this)
        {
            m_block.chainedKind = kChained_None;
            chained = nullptr;
        }
    }
    if (chained == nullptr)
        return;
    // A released gadget is kept under this link only if its definition has a chaining section. One
    // that was released without it is unequipped here, as is one that asked to be deselected.
    if (chained->IsDeselectRequested() || (!chained->IsChainedChild() && !hasChaining(chained)))
    {
        chained->Unequip(nullptr);
        m_block.chainedKind = kChained_None;
        if (IsRealWorld())
            HideGadgetIcon();
    }
}

// ---- explosions ----

const ExplosionDesc& BaseGadget::SetupExplosionDesc(const XVector2f& position, bool newId)
{
    NetGame::LogSyncPoint("BaseGadget::SetupExplosionDesc", m_block.equipIndex, this);
    // The block's own description is filled in and returned by reference, so the next call that
    // prepares an explosion changes what the caller sees.
    ExplosionDesc& explosion = m_block.explosion;
    explosion.sourceValue = m_block.ownerEntityId;
    explosion.attackerTeam = m_block.teamIndex;
    explosion.attackerCreature = GetSkurlId();
    explosion.attackerExtra = m_block.vehicleIndex;
    // World to landscape: y flips.
    explosion.epicentre[0] = position.x + m_settings.explosionOffset[0];
    // The offset is added before the sign is turned: a height of 10 with an offset of 2 gives -12.
    explosion.epicentre[1] = -(position.y + m_settings.explosionOffset[1]);
    if (newId)
        explosion.SetSimulationIndex(m_simulationIndex);
    NetGame::LogSyncPoint("BaseGadget::SetupExplosionDesc", m_block.equipIndex, this);
    return explosion;
}

const ExplosionDesc& BaseGadget::PrepareBlastAt(const XVector2f& position)
{
    // Only the position and the falling damage are written. The attacker fields keep what was last
    // stored in the shared description.
    ExplosionDesc& explosion = m_block.explosion;
    explosion.epicentre[0] = position.x + m_settings.explosionOffset[0];
    explosion.epicentre[1] = -(position.y + m_settings.explosionOffset[1]);
    explosion.fallingDamage = m_settings.fallingDamageOnBlasted;
    return explosion;
}

void BaseGadget::TriggerExplosionAt(const XVector2f& position)
{
    // Working on a copy leaves the gadget's stored description unchanged. The copy is given the
    // gadget's simulation index before it is triggered, and the screen effects further down are
    // kept to the real world.
    ExplosionDesc copy = m_block.explosion;
    copy.sourceValue = m_block.ownerEntityId;
    copy.attackerTeam = m_block.teamIndex;
    copy.attackerCreature = GetSkurlId();
    copy.epicentre[0] = position.x + m_settings.explosionOffset[0];
    copy.epicentre[1] = -(position.y + m_settings.explosionOffset[1]);
    copy.SetSimulationIndex(m_simulationIndex);
    if (ExplosionMan* explosions = ExplosionMan::GetInstance())
        explosions->TriggerExplosion(copy);
    if (IsRealWorld())
        if (PostProcessor* post = PostProcessor::GetInstance())
            post->PlayExplosionEffects(m_pPostProcessSection);
}

// ---- the trail effect ----

int32_t BaseGadget::StartLoopSound(ControlState* control)
{
    if (!IsRealWorld())
        return m_block.trailEffectId;
    // Despite the method's name, this drives the trail effect. It is created on the first call and
    // kept by id; a failed creation leaves -1, so the next call tries again.
    if (m_block.trailEffectId == -1)
    {
        if (m_settings.trailEffect.IsEmpty())
            return -1;
        static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        m_block.trailEffectId = EffectsMan::CreateEffect(static_cast<const char*>(m_settings.trailEffect), 3, kWhite);
        if (m_block.trailEffectId == -1)
            return -1;
    }
    XVector2f at = GetOwnerWorldPosition();
    // No control counts as facing right. The sideways offset is mirrored with the facing: 0.5
    // stays 0.5 to the right and becomes -0.5 to the left, while the height offset is the same for
    // both.
    const bool facingLeft = control != nullptr && control->facingRight == 0;
    at.x += facingLeft ? -m_settings.trailOffset[0] : m_settings.trailOffset[0];
    at.y += m_settings.trailOffset[1];
    // The effect is started once; later calls only move it, so calling this every frame makes the
    // trail follow the owner.
    if (m_block.trailStarted == 0)
    {
        EffectsMan::StartEffectAt(m_block.trailEffectId, at, 1);
        m_block.trailStarted = 1;
    }
    else
        EffectsMan::SetEffectPosition(m_block.trailEffectId, at);
    return m_block.trailEffectId;
}

void BaseGadget::StopLoopSound(bool immediate)
{
    if (!IsRealWorld() || m_block.trailEffectId == -1)
        return;
    // Stopped before it is released, since the id is given up either way. Setting it to -1 makes a
    // second stop harmless and lets the next StartLoopSound create a new effect.
    EffectsMan::StopEffect(m_block.trailEffectId, 1);
    if (immediate)
        EffectsMan::ReleaseEffect(m_block.trailEffectId);
    else
        EffectsMan::ReleaseEffectDelayed(m_block.trailEffectId);
    m_block.trailEffectId = -1;
    m_block.trailStarted = 0;
}

// ---- replay cues and the aim pose ----

float BaseGadget::Update(float gameTime)
{
    // The AI's trials are no part of the match's replay: their cues are dropped.
    if (!IsRealWorld())
    {
        m_block.ownerCaptured = 0;
        m_block.firstLaunchCue = 0;
    }
    else if (ReplayMan* replay = ReplayMan::GetInstance())
    {
        // Each cue is recorded once and then cleared. This one uses the position captured earlier,
        // the launch cue below the owner's position at the time of recording. Without a replay
        // manager both stay pending.
        if (m_block.ownerCaptured != 0)
        {
            const XVector2f at{m_block.capturedPosition[0], m_block.capturedPosition[1]};
            replay->RecordEvent(kReplayEvent_GadgetUsed, ReplayMan::PackPosition(at), uint32_t(GetSkurlId()), m_block.equipIndex);
            if (BaseTurnStats* stats = BaseTurnStats::GetInstance())
                stats->SetReplayable(true);
            m_block.ownerCaptured = 0;
        }
        if (m_block.firstLaunchCue != 0)
        {
            m_block.firstLaunchCue = 0;
            replay->RecordEvent(kReplayEvent_Target, ReplayMan::PackPosition(GetOwnerWorldPosition()), uint32_t(GetSkurlId()),
                                m_block.equipIndex);
        }
    }
    return BaseEntity::Update(gameTime);
}

void BaseGadget::UpdateAimPose()
{
    SkurlPoser* poser = GetOwnerPoser();
    if (poser == nullptr)
        return;
    // The pending mark is true on the first call after Equip only. It is cleared after the poser
    // has received it, so a call without a poser does not use it up.
    poser->SetHeldGadget(GetPoserId(), m_block.posePending != 0);
    m_block.posePending = 0;
    if (m_pAimHelper != nullptr)
    {
        const char* name = nullptr;
        float blend = 0.0f;
        m_pAimHelper->GetAnimationBlend(&name, &blend);
        poser->SetAimFraction(blend);
    }
}

void BaseGadget::ReportAimToControl(ControlState& control, bool withFraction)
{
    if (m_pAimHelper == nullptr)
        return;
    // The helper is updated first so that the blend read below belongs to this frame's control.
    m_pAimHelper->Update(&control);
    const char* name = nullptr;
    float blend = 0.0f;
    m_pAimHelper->GetAnimationBlend(&name, &blend);
    // Request bit 4's parameter is the command half's fifth word.
    control.SetRequest(4, true);
    // The bits of the float are copied, not its value converted to a whole number, so a reader has
    // to copy them back into a float.
    std::memcpy(&control.gadgetWord26, &blend, sizeof(blend));
    // A value that is not a number is unequal to itself, so this comparison keeps it out of
    // newAimValue.
    if (withFraction && blend == blend)
    {
        control.SetRequest(17, true);
        control.newAimValue = blend;
    }
}

float BaseGadget::GetAimJitter()
{
    // Takes the first sample held. UpdateControl refills at most one per real step and none for a
    // simulated gadget, so the samples can run out; the fixed 0.5 then keeps the result defined.
    for (RandomSample& sample : m_block.scatterSamples)
        if (sample.IsHeld())
            return sample.TakeFloat();
    return 0.5f;
}
