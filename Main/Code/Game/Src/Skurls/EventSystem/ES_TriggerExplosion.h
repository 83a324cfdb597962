// ES_TriggerExplosion: the "Explosion" script action. It sets off an explosion of the real world
// built from its arguments (centre, offset, gouge radius, shock and push ranges, damage and
// force, particle and sound) through the round's explosion manager.
#pragma once

#include "Skurls/Explosion/ExplosionDesc.h"
#include "WorldSystem/Events/ES_FunctionKinds.h"
#include "XMath/XVector.h"

class ES_TriggerExplosion : public ES_Actor
{
public:
    ES_TriggerExplosion();
    bool Run() override;
    // The record Run hands the explosion manager.
    ExplosionDesc Describe() const;

    static ES_BaseFunction* Make() { return new ES_TriggerExplosion; }

private:
    XVector2f m_coordinates = {0.0f, 0.0f};
    XVector2f m_shockRange = {1.0f, 10.0f};
    XVector2f m_epicentreOffset = {0.0f, 0.0f};
    float m_radius = 10.0f;
    XVector2f m_shockDamage = {1.0f, 45.0f};
    XVector2f m_pushRange = {1.0f, 20.0f};
    XVector2f m_pushForce = {1.0f, 10.0f};
    float m_pushYOffset = 0.0f;
    XString m_particleName;
    XString m_soundName;
};
