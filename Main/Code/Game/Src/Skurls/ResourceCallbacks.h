// The game's named creation callbacks: the functions bundles name by index through the string
// tables, registered with the graphical resource manager by the application's start-up once the
// tables are loaded. Each adapter turns the manager's callback form into the owning
// subsystem's own hook (the particle service's three for "ParticleInstance", the legacy
// landscape's geometry builder).
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

class IXBaseResourceDescriptor;
class IXGraphicalResourceManager;
class IXResourceInstance;

// Registers every callback under its name; answers how many the manager took (a name the
// string tables do not list, or one already taken, is refused and logged).
uint32_t RegisterResourceCallbacks(IXGraphicalResourceManager* manager);

// "CreateParticleDesc": a custom descriptor gets the particle service's root group as its
// graph and its graph-copy flag; E_FAIL for any other descriptor.
HRESULT CreateParticleDescCallback(IXBaseResourceDescriptor* descriptor);
// "CreateParticleInst": a custom instance's own copy of that group (its content) receives the
// model of the current particle set; E_FAIL for any other instance.
HRESULT CreateParticleInstCallback(IXResourceInstance* instance);
// "DeleteParticleInstance": nothing to undo.
HRESULT DeleteParticleInstanceCallback(IXResourceInstance* instance);
