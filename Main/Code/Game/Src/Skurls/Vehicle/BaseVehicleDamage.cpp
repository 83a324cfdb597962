// How damage reaches a vehicle and how it ends: explosions that hit its parts queued once a
// frame, the damage stage its meshes show, its wreck, its parts destroyed and its sinking.
#include <algorithm>
#include <cmath>

#include "Skurls/Creature/Skurl.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/Rewards/TallyRecords.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehiclePart.h"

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
            if (damage > b.queuedDamage[i])
            {
                entry = description;
                b.queuedDamage[i] = damage;
            }
            return;
        }
    }
}

uint32_t BaseVehicle::GetOccupantDamage(float amount) const
{
    const float share = std::floor(m_occupantDamage * amount);
    return share >= 1.0f ? uint32_t(share) : 1u;
}

int32_t BaseVehicle::ChooseDamageStage() const
{
    if (GetPendingDamage() < 1 || GetMaxHealth() <= 0)
        return -1;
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
            occupant->AddPendingDamage(int32_t(GetOccupantDamage(float(amount))), 0);
        if (IsActive())
            SetWeaponActive(false);
    }
    DestructibleEntity::AddPendingDamage(amount, slot);
    const int32_t stage = ChooseDamageStage();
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

void BaseVehicle::SetDamageStage(int32_t stage)
{
    m_block.damageStage = stage;
    const bool showing = GetLifeState() == kLife_Alive && !IsSimulationCopy();
    for (uint32_t s = 0; s < kStageCount; ++s)
    {
        BaseMesh* mesh = m_meshes[s].Get();
        if (mesh == nullptr)
            continue;
        const bool shown = showing && int32_t(s) == stage;
        mesh->SetVisible(shown);
        if (shown)
            mesh->Resume();
    }
}

void BaseVehicle::OnPartImpact(VehiclePart* part, PhysicsEntity* other, int32_t side)
{
    for (const HuxPtr<VehiclePart>& each : m_parts)
        each->OnPartCollide(each.Get() == part, other, side);
}

bool BaseVehicle::IsDead()
{
    return GetLifeState() != kLife_Alive || IsWreck();
}

void BaseVehicle::Kill()
{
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
    for (const HuxPtr<VehiclePart>& part : m_parts)
    {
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
    SetStateBit(kBit_Sinking, true);
    for (const HuxPtr<VehiclePart>& part : m_parts)
    {
        part->SetFloatsOnWater(false);
        part->SetSinking(true);
        part->OnEnterWater();
    }
    m_block.meshDepth = m_defaultMeshDepth;
    ReleaseResources();
    ResetPartEffects();
    EnablePartGravity();
}
