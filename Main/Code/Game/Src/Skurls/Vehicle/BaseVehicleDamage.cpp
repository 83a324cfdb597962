// How damage reaches a vehicle and how it ends: explosions that hit its parts queued once a
// frame, the damage stage its meshes show, its wreck, its parts destroyed and its sinking.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "XMath/XMathFunctions.h"

#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlSpeechMan.h"
#include "Skurls/Gui/GuiText.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Render/CommentaryMan.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/Rewards/TallyRecords.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehiclePart.h"

namespace
{
constexpr float kHalfPi = 1.57079632679490f;
} // namespace

// The slots fill from the front, so a matching entry is met before the first free slot. When all
// slots hold other explosions the hit is not recorded. With a single part no merging is tried and
// a report takes a slot of its own.
void BaseVehicle::QueueExplosionOnPart(VehiclePart* part, const ExplosionDesc& description)
{
    const float damage = description.ComputeShockDamage(part);
    VehicleBlock& b = m_block;
    for (uint32_t i = 0; i < kQueuedExplosions; ++i)
    {
        ExplosionDesc& entry = b.queued[i];
        if (!entry.IsIdValid())
        {
            entry = description;
            b.queuedDamage[i] = damage;
            return;
        }
        // One explosion over several parts counts once, with its largest damage.
        if (m_parts.size() > 1 && entry.IsSameExplosion(description))
        {
            // An explosion reporting 20, 35 and 30 for three parts ends as one entry of 35.
            // Description and damage are replaced together so that they stay a pair.
            if (damage > b.queuedDamage[i])
            {
                entry = description;
                b.queuedDamage[i] = damage;
            }
            return;
        }
    }
}

// The rider's share of a hit as a whole number, at least 1. With a factor of 0.25, a hit of 30
// gives 7.5 and so 7, while a hit of 2 gives 0.5, which floors to 0 and is raised to 1.
uint32_t BaseVehicle::GetOccupantDamage(float amount) const
{
    const float share = std::floor(m_occupantDamage * amount);
    return share >= 1.0f ? uint32_t(share) : 1u;
}

// Returns -1 for no change: nothing pending, no positive maximum health, or a fraction outside the
// bands. The wreck stage is not chosen here, though its health factor closes the last band; Kill
// sets that stage.
int32_t BaseVehicle::ChooseDamageStage() const
{
    if (GetPendingDamage() < 1 || GetMaxHealth() <= 0)
        return -1;
    // Pending damage already counts. Health 100 of 100 with 40 pending gives 0.6, which picks a
    // stage with factor 0.75 if the next stage's factor is 0.5.
    const float x = float(GetHealth() - GetPendingDamage()) / float(GetMaxHealth());
    // Stage s shows while the health fraction lies in (h[s+1], h[s]].
    for (uint32_t stage = 0; stage < kWreckStage; ++stage)
        if (x <= m_block.stages[stage].healthFactor && x > m_block.stages[stage + 1].healthFactor)
            return int32_t(stage);
    return -1;
}

void BaseVehicle::AddPendingDamage(int32_t amount, uint32_t slot)
{
    if (amount > 0 && !IsSimulationCopy())
    {
        if (IsActive())
        {
            // Damage to the driven vehicle ends the turn.
            NetGame::LogSyncPoint("SignalTurnEnd(BaseVehicle::AddPendingDamage)", uint32_t(GetVehicleIndex()), this);
            if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
                turn->SetDamagePending(true);
            if (BaseTurnEnder* ender = BaseTurnEnder::GetInstance())
                ender->SetResult(3);
        }
        if (TallyMan* tally = TallyMan::GetInstance())
        {
            TallyVehicleDamage record;
            // Judges this hit alone against the health before it: at 50 health, a hit of 50 counts
            // as destroying and one of 49 does not.
            record.m_bDestroyed = amount >= GetHealth();
            record.m_VehicleType = int32_t(GetVehicleType());
            record.m_VehicleIndex = GetVehicleIndex();
            const BaseTurnStats* turn = BaseTurnStats::GetInstance();
            record.m_AttackerTeamIndex = turn != nullptr ? turn->GetAttackerTeam() : -1;
            record.m_Amount = amount;
            tally->OnVehicleDamaged(record);
        }
    }
    if (HasOccupant())
    {
        if (Skurl* occupant = GetOccupant())
        {
            // The share of a hit as large as health rounds up past the signed count in float.
            const uint32_t share = std::min(GetOccupantDamage(float(amount)), uint32_t(INT32_MAX));
            occupant->AddPendingDamage(int32_t(share), 0);
        }
        if (SkurlSpeechMan* speech = SkurlSpeechMan::Get())
            speech->NoteHurtInVehicle();
        // This has to follow the turn-ending step above, which must still find the vehicle active.
        if (IsActive())
            SetWeaponActive(false);
    }
    // Must come before ChooseDamageStage, which works from the pending damage.
    DestructibleEntity::AddPendingDamage(amount, slot);
    const int32_t stage = ChooseDamageStage();
    // Setting the stage already shown would start its particles again on top of the running ones.
    if (stage != -1 && stage != m_block.damageStage)
        SetDamageStage(stage);
}

void BaseVehicle::ClearPendingDamage()
{
    DestructibleEntity::ClearPendingDamage();
    if (HasActivity() && !IsExplosionScheduled())
    {
        SetActivityInterest(2);
        SetActivityState(false);
    }
}

// The stage number is stored in any case, but a mesh is shown only for a living vehicle that is
// not a simulation copy. Otherwise the stage meshes are hidden, their particles stopped, and no
// new ones started.
void BaseVehicle::SetDamageStage(int32_t stage)
{
    m_block.damageStage = stage;
    const bool showing = GetLifeState() == kLife_Alive && !IsSimulationCopy();
    for (uint32_t s = 0; s < kStageCount; ++s)
    {
        BaseMesh* mesh = m_meshes[s].Get();
        const bool shown = showing && int32_t(s) == stage;
        if (mesh != nullptr)
        {
            mesh->SetVisible(shown);
            if (shown)
                mesh->Resume();
        }
        if (!shown)
            for (ParticleSlot& slot : m_block.stages[s].slots)
                StopSlotEffects(slot);
    }
    if (!showing || stage < 0 || stage >= int32_t(kStageCount))
        return;
    StartStageParticles(uint32_t(stage));
    // The events that follow the mesh start again on the new one.
    for (uint32_t event = 0; event < kParticleEventCount; ++event)
    {
        ParticleSlot& slot = m_block.events[event];
        // Effects that are not attached stay where they were placed and need no move. For the
        // others the stop clears the running count and the trigger queues one new effect, which
        // UpdateParticles creates.
        if (slot.attached == 0 || slot.running == 0)
            continue;
        StopSlotEffects(slot);
        TriggerParticleEvent(event);
    }
}

// Sound, animation and particles need a known part, a speed above the threshold and no
// suppression. The notice to the parts at the end goes out regardless and tells each one whether
// it was the part hit.
void BaseVehicle::OnPartImpact(VehiclePart* part, PhysicsEntity* other, int32_t side)
{
    if (!GetStateBit(kBit_ImpactSuppressed) && part != nullptr)
    {
        const float* v = part->GetPreviousVelocityRef();
        const float speed = v != nullptr ? XMath::Sqrt(v[0] * v[0] + v[1] * v[1]) : 0.0f;
        if (speed > m_block.impactThreshold)
        {
            // The upright vehicle sounds its base, an overturned one its body.
            const uint32_t which = std::fabs(m_block.bodyAngle) < kHalfPi ? kSound_BaseImpact : kSound_Impact;
            if (BaseSound* sound = GetSound(which); sound != nullptr && !sound->IsPlaying())
            {
                // Without a positive full speed 20 is used: an impact at 5 then plays with
                // Velocity 0.25, and one at 30 is held to 1.
                const float full = m_block.impactFullSpeed > 0.0f ? m_block.impactFullSpeed : 20.0f;
                sound->SetParameter("Velocity", std::clamp(speed / full, 0.0f, 1.0f));
                PlaySoundAtVehicle(which);
            }
            if (IsHeld())
            {
                RequestChannel(0, GetAnimationIndex(kAnim_Impact), false, 0.0f, 1.0f, 1.0f);
                OnImpactAnimation();
            }
            else if (side >= 1 && side <= 4)
            {
                // Side codes start at 1, so side 3 reads index 2, the bottom event.
                static constexpr uint32_t kSideEvents[4] = {kEvent_CollideTop, kEvent_CollideRight, kEvent_CollideBottom,
                                                            kEvent_CollideLeft};
                TriggerParticleEvent(kSideEvents[side - 1]);
            }
        }
    }
    for (const HuxPtr<VehiclePart>& each : m_parts)
        each->OnPartCollide(each.Get() == part, other, side);
}

bool BaseVehicle::ScheduleExplosion()
{
    // Speech and commentary follow only when the base class accepts the schedule.
    if (!DestructibleEntity::ScheduleExplosion())
        return false;
    // A computer player's copy says nothing and draws nothing from the match's generator.
    if (IsSimulationCopy())
        return true;
    if (HasOccupant())
        if (SkurlSpeechMan* speech = SkurlSpeechMan::Get())
        {
            if (IsDriveableVehicleType(GetVehicleType()))
                speech->OnOccupiedVehicleDestroyed(GetOccupantIndex());
            else
                speech->OnOccupiedStaticGunDestroyed(GetOccupantIndex());
        }
    if (CommentaryMan* commentary = CommentaryMan::GetInstance())
    {
        Gui::Text line(commentary->GetRandomText(kCommentary_VehicleDestroyed));
        line.ReplaceToken("VehicleType", static_cast<const char*>(GetVehicleTypeDisplayName(GetVehicleType())));
        commentary->AddMessage(line.CStr(), false);
    }
    return true;
}

float BaseVehicle::GetExplosionDelay()
{
    float seconds = 0.0f;
    ReadDefinitionFloat("DeathDelaySecs", &seconds);
    return seconds;
}

bool BaseVehicle::FillExplosionDesc(ExplosionDesc& description, const XVector2f& at)
{
    // The vehicle's template comes first, then the values of this explosion overwrite it. The
    // template's epicentre serves as an offset: at (10, 4) with an offset of (0, 2) the blast sits
    // at (10, 6).
    description = m_explosion;
    VehiclePart* main = GetMainPart();
    description.sourceValue = main != nullptr ? main->GetPhysicsBlock().physicsIndex : -1;
    description.attackerTeam = GetTeamIndex();
    description.attackerCreature = GetOccupantIndex();
    description.epicentre[0] = at.x + m_explosion.epicentre[0];
    description.epicentre[1] = at.y + m_explosion.epicentre[1];
    description.ComputeRadius();
    return true;
}

void BaseVehicle::Explode(const XVector2f& at)
{
    if (!IsSimulationCopy())
    {
        if (PostProcessor* post = PostProcessor::GetInstance())
            post->PlayExplosionEffects(m_postProcess.Get());
        // Out whatever the vehicle is playing: a move clip must not seat the rider in the wreck.
        if (Skurl* occupant = GetOccupant())
            occupant->LeaveVehicle(0, true);
        for (const HuxPtr<VehiclePart>& part : m_parts)
            part->SetFloatsOnWater(false);
        ReleaseResources();
        // ReleaseResources spares this sound, so an earlier playback is stopped here before the
        // new one starts.
        StopSoundIfPlaying(kSound_Destruction);
        PlaySoundAtVehicle(kSound_Destruction);
        // The giblets and the explosion mark are hooks the present game leaves empty.
        if (!GetStateBit(kBit_Sinking))
            if (LandscapeMan* land = LandscapeMan::Get())
                land->AddExplosionMark();
    }
    DestructibleEntity::Explode(at);
}

bool BaseVehicle::IsDead()
{
    // A wreck counts as dead even while its life state is alive. TriggerParticleEvent and
    // PlayEffect test this and start nothing on it.
    return GetLifeState() != kLife_Alive || IsWreck();
}

// Leaves a wreck whose parts become debris. DestroyParts is the method that kills the parts and
// passes on to the base class's Kill.
void BaseVehicle::Kill()
{
    DropScriptNames();
    SetDamageStage(int32_t(kWreckStage));
    for (const HuxPtr<VehiclePart>& part : m_parts)
        part->EnterDebrisGroup();
    ReleaseResources();
    if (HasActivity())
    {
        SetActivityInterest(2);
        ReleaseActivity();
    }
    CancelExplosion();
}

void BaseVehicle::DestroyParts()
{
    DropScriptNames();
    // A vehicle that goes lets its rider out, even mid-move.
    if (Skurl* occupant = !IsSimulationCopy() ? GetOccupant() : nullptr)
        occupant->LeaveVehicle(0, true);
    for (const HuxPtr<VehiclePart>& part : m_parts)
    {
        // Parts already dead are pinned too, but not killed a second time.
        part->Pin(part->GetWorldPosition());
        if (part->GetLifeState() == kLife_Alive)
            part->Kill();
    }
    for (const HuxPtr<BaseMesh>& mesh : m_meshes)
        if (mesh)
            mesh->SetVisible(false);
    DestructibleEntity::Kill();
}

void BaseVehicle::Sink()
{
    // Set first because TriggerParticleEvent and PlayEffect refuse new effects under this bit, so
    // none can return after ResetPartEffects has cleared them.
    SetStateBit(kBit_Sinking, true);
    for (const HuxPtr<VehiclePart>& part : m_parts)
    {
        part->SetFloatsOnWater(false);
        part->SetSinking(true);
        part->OnEnterWater();
    }
    if (Skurl* occupant = GetOccupant())
    {
        // The pointer fetched above is kept for the next call, since GetOccupant finds nobody once
        // the occupant index is cleared.
        occupant->LeaveVehicle(0, true);
        occupant->OnStartSinking();
    }
    // Takes back the raised depth that SetWeaponActive gives an active vehicle.
    m_block.meshDepth = m_defaultMeshDepth;
    ReleaseResources();
    ResetPartEffects();
    EnablePartGravity();
}
