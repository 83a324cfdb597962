// Whether a gadget's owner is dead or its body is on its way out. A tool that holds its owner up
// (a jet pack, a rope) ends for such an owner as it does for a sinking one: otherwise it would hold
// the turn until its clock ran out.
#pragma once

#include "Skurls/Physics/DestructibleEntity.h"

inline bool IsGadgetOwnerDead(DestructibleEntity* owner)
{
    return owner != nullptr && (owner->IsDead() || owner->GetLifeState() != DestructibleEntity::kLife_Alive);
}
