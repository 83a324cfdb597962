// The vehicle definitions: one datum tree per vehicle type 0..8, read once from
// "scripts:/Scripts/Vehicles/<type name>.txt" with "Defaults.txt" merged in key by key, named for
// the type and numbered in the definition registry after the equipment. The vehicle manager
// loads them when it initialises; a type whose file cannot be read gets an empty datum that
// takes every default, so each type always has a definition.
#pragma once

#include <cstdint>

namespace HuxScript
{
class Datum;
}

// The first call reads the ten files; every later call does nothing.
void LoadVehicleDefinitions();
// The table emptied (last type first) and the call count back to 0: the program's exit, and a
// test that loads another data set.
void ReleaseVehicleDefinitions();
// Calls of LoadVehicleDefinitions since the last release.
uint32_t GetVehicleDefinitionLoadCount();
// The definition of type 0..8; null before loading and past 8. The caller does not own it.
const HuxScript::Datum* GetVehicleDefinition(uint32_t type);

// The render layer a particle entry's "?Layer" names, matched exactly against the renderer's
// layer names in order; empty, null or unmatched text is "FWDP_Transparent:ParticlesFront".
uint32_t GetVehicleEffectLayer(const char* name);
// The pass every vehicle mesh draws in.
constexpr const char* kVehicleMeshPass = "FWDP_Transparent:WS_RenderGeometry_GameMID_Behind_GUI";
