// AIShotScoringContext: what the scoring of one tested shot works from (the level's weights, the
// shooter, the equipment's gadget section, the launch node) and the counts it gathers on the
// way, handed between the scoring's steps. Only the shot tester's scoring files include it.
#pragma once

#include <cstdint>

#include "Skurls/AI/AIShotCharacter.h"
#include "XMath/XVector.h"

namespace HuxScript
{
class Datum;
}
class AIMan;
class Skurl;
struct AIMoveNode;
struct AIShot;

struct AIShotScoringContext
{
    const AIShotCharacter* c = nullptr;
    AIMan* service = nullptr;
    Skurl* shooter = nullptr;
    Skurl* bully = nullptr;
    const AIMoveNode* node = nullptr;
    const HuxScript::Datum* gadget = nullptr;
    XVector2f shooterPosition{0.0f, 0.0f};
    uint32_t equip = 0;

    // The per-hit factors of the situation.
    float longshot = 0.0f;
    float overhead = 0.0f;
    float bendy = 0.0f;
    float illegalArc = 0.0f;
    float range = 0.0f;
    float unpredictability = 1.0f;

    // The counts of the recorded hits.
    uint32_t enemiesHurt = 0;
    uint32_t friendsHurt = 0;
    uint32_t kills = 0;
    uint32_t cratesHit = 0;
    uint32_t drumsHit = 0;
    uint32_t enemySentries = 0;
    uint32_t ownSentries = 0;
    uint32_t enemyVehicles = 0;
    uint32_t friendlyVehicles = 0;

    uint32_t flags = 0;

    float Weight(AIShotCharacterKey key) const { return c->Get(key); }
    // A weight that divides: one not above 0 (or not a number) answers 0 and its term is off.
    float Divisor(AIShotCharacterKey key) const;
};

// The shot's gadget value, or the fallback when the section lacks it.
float ReadGadgetValue(const HuxScript::Datum* gadget, const char* key, float fallback);
// The shooter whose turn it is (null without the service).
Skurl* GetScoringShooter();
// A creature neither dead nor without health.
bool IsInPlay(Skurl* creature);
