// What the creature placer needs of the round's creatures: a creature's team and slot through
// the team logic, and its body (a physics entity of the creature manager's list, by id) when the
// creature manager has one. Creatures without a body are still counted and given their turns.
#pragma once

#include <cstdint>

#include "Skurls/Landscape/LandscapeMan.h"
#include "XMath/XVector.h"

class PhysicsEntity;

namespace PlacerCreatures
{
// The creature's team and slot; false without team logic or for an unknown id.
bool TeamAndSlot(int32_t creature, uint32_t* team, uint32_t* slot);
// The number of creatures of the round, in id order (16 at most).
uint32_t Count();
// The creature's body, or null.
PhysicsEntity* Body(int32_t creature);
// The body's height (its collision extent), 0 without one.
float Height(PhysicsEntity* body);
// Puts the body at the world position, where it may drown from then on; nothing without a body.
void MoveTo(PhysicsEntity* body, const XVector2f& world);
// The body's wait for its placement is over where it stands: the water there drowns it from now
// on, as any other; nothing without a body.
void EndWait(PhysicsEntity* body);
// The teleport-in effect and sound at the world position.
void TeleportIn(const XVector2f& world);
// A placed creature that starts hidden never takes a turn (and stays hidden); any other runs
// again where it was put.
void Reveal(uint32_t team, uint32_t slot, PhysicsEntity* body);
// A fort world whose fort data is ready: creatures appear inside their side's spawn area.
bool IsFortMode();
// The spawn area of the creature's alliance (alliances 0 and 1 only); false without one.
bool GetFortArea(int32_t creature, PlacementArea* area);
// The world point lies inside one of the creature's alliance's spawn rectangles, bounds
// included; false for other alliances.
bool IsInFortArea(int32_t creature, const XVector2f& world);
} // namespace PlacerCreatures
