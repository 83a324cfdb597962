// The type numbers of the game objects mission scripts make and name: each spawner's objects
// are registered under its own type, and the inventory edit takes a team or a creature id.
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
} // namespace ScriptObjectTypes
