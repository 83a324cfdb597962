/*
 * Builds an explosion record from the script's arguments and hands it to the explosion manager.
 * Building is kept apart from triggering, so the record can be had without setting anything off;
 * with no manager the run still succeeds.
 */
#include "Skurls/EventSystem/ES_TriggerExplosion.h"

#include "Skurls/Explosion/ExplosionMan.h"

ES_TriggerExplosion::ES_TriggerExplosion()
{
    SetFunctionName("Explosion");
    AddArgument("ExplosionCoordinates", "XVector2f", &m_coordinates, 8);
    AddArgument("ShockRange", "XVector2f", &m_shockRange, 8);
    AddArgument("EpicentreOffset", "XVector2f", &m_epicentreOffset, 8);
    AddArgument("Radius", "float32", &m_radius, 4);
    AddArgument("ShockDamage", "XVector2f", &m_shockDamage, 8);
    AddArgument("PushRange", "XVector2f", &m_pushRange, 8);
    AddArgument("PushForce", "XVector2f", &m_pushForce, 8);
    AddArgument("PushYOffset", "float32", &m_pushYOffset, 4);
    AddArgument("ParticleName", "XString", &m_particleName, 8);
    AddArgument("SoundName", "XString", &m_soundName, 8);
    // The two names get their defaults here, while the other arguments have theirs in the class.
    m_particleName = "PFX_MediumExplosion";
    m_soundName = "Skurls/Weapons/Explosion";
}

ExplosionDesc ES_TriggerExplosion::Describe() const
{
    ExplosionDesc description;
    // Scripts give world coordinates (y up); the record holds landscape ones (y down).
    description.epicentre[0] = m_coordinates.x + m_epicentreOffset.x;
    // Only the coordinate changes sign; the offset is added as given. A coordinate of 100 with an
    // offset of 5 gives -95.
    description.epicentre[1] = m_epicentreOffset.y - m_coordinates.y;
    description.pushYOffset = m_pushYOffset;
    description.landGougeRadius = m_radius;
    description.shockRangeMin = m_shockRange.x;
    description.shockRangeMax = m_shockRange.y;
    // As the definitions' keys fill them: the minimum is the far end's, the maximum the near's.
    description.shockDamageFar = m_shockDamage.x;
    // With the default pair of 1 and 45, damage is 45 near the centre and 1 at the far end.
    description.shockDamageNear = m_shockDamage.y;
    description.pushRangeMin = m_pushRange.x;
    description.pushRangeMax = m_pushRange.y;
    description.pushForceFar = m_pushForce.x;
    description.pushForceNear = m_pushForce.y;
    description.SetParticleName(m_particleName);
    description.SetSoundName(m_soundName);
    description.SetSimulationIndex(-1);
    // Kept after the assignments above, so that it works on a filled record.
    description.ComputeRadius();
    return description;
}

bool ES_TriggerExplosion::Run()
{
    if (ExplosionMan* explosions = ExplosionMan::GetInstance())
        explosions->TriggerExplosion(Describe());
    return true;
}
