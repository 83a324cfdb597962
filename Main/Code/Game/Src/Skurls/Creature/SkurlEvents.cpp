// The creature's damage, death and turn events: pending damage and its application, the
// explosions that reach it, its three ways to die, poison, surrender, victory, and what the
// creature manager tells it at the start and end of its turn and of the retreat.
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Explosion/ExplosionDesc.h"

void Skurl::OnTurnStart() {}

void Skurl::OnTurnBegins() {}

void Skurl::OnTurnEnd() {}

bool Skurl::IsTurnActive()
{
    return false;
}

void Skurl::OnRetreatStart() {}

void Skurl::OnRetreatEnd() {}

void Skurl::Poison(int32_t amount)
{
    (void)amount;
}

void Skurl::PoisonTick() {}

void Skurl::Cure() {}

void Skurl::ResetPushFriction() {}

void Skurl::SetSurrendered(bool on)
{
    (void)on;
}

void Skurl::SetVictorious(bool on)
{
    (void)on;
}

bool Skurl::KamikazeDeath()
{
    return true;
}

void Skurl::ClearPendingDamage()
{
    PhysicsEntity::ClearPendingDamage();
}

void Skurl::ApplyDamage(int32_t amount, uint32_t slot, int32_t simulationIndex)
{
    PhysicsEntity::ApplyDamage(amount, slot, simulationIndex);
}

void Skurl::AddPendingDamage(int32_t amount, uint32_t slot)
{
    PhysicsEntity::AddPendingDamage(amount, slot);
}

void Skurl::ApplyPendingDamage()
{
    PhysicsEntity::ApplyPendingDamage();
}

bool Skurl::ScheduleExplosion()
{
    return PhysicsEntity::ScheduleExplosion();
}

float Skurl::GetExplosionDelay()
{
    return PhysicsEntity::GetExplosionDelay();
}

bool Skurl::FillExplosionDesc(ExplosionDesc& description, const XVector2f& at)
{
    return PhysicsEntity::FillExplosionDesc(description, at);
}

bool Skurl::IsDead()
{
    return PhysicsEntity::IsDead();
}

bool Skurl::IsExplosionScheduled()
{
    return PhysicsEntity::IsExplosionScheduled();
}

bool Skurl::IsExplosionSuppressed()
{
    return PhysicsEntity::IsExplosionSuppressed();
}

void Skurl::Kill()
{
    PhysicsEntity::Kill();
}

void Skurl::ApplyExplosion(const ExplosionDesc& description)
{
    PhysicsEntity::ApplyExplosion(description);
}

void Skurl::ReceiveExplosion(const ExplosionDesc& description)
{
    PhysicsEntity::ReceiveExplosion(description);
}

void Skurl::OnStartSinking()
{
    PhysicsEntity::OnStartSinking();
}
