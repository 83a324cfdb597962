// How damage reaches a vehicle and how it ends: explosions that hit its parts queued once a
// frame, the damage stage its meshes show, its wreck, its parts destroyed and its sinking.
#include "Skurls/Explosion/ExplosionDesc.h"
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
