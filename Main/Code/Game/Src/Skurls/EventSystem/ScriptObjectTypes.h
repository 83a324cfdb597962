// The type numbers of the game objects mission scripts make and name: each spawner's objects
// are registered under its own type, and the inventory edit takes a team or a creature id; and
// those of the run-time scene nodes scripts name.
// They are the built-in numbers of the type registry, fixed whether or not it is loaded.
#pragma once

#include <cstdint>

namespace ScriptObjectTypes
{
constexpr uint16_t kSkurl = 13003;
constexpr uint16_t kTeam = 13007;
constexpr uint16_t kVehicle = 13018;
constexpr uint16_t kCrate = 13019;
constexpr uint16_t kMine = 13020;
constexpr uint16_t kBarrel = 13022;
constexpr uint16_t kTarget = 13023;
constexpr uint16_t kNodeTrigger = 2016;
constexpr uint16_t kNodeParticle = 2017;
constexpr uint16_t kNodeHUXObject = 2018;
constexpr uint16_t kNodeSound = 2020;
constexpr uint16_t kNodeText = 2021;
} // namespace ScriptObjectTypes
