// The game's named creation callbacks: the functions bundles name by index through the string
// tables, registered with the graphical resource manager by the application's start-up once the
// tables are loaded. Each adapter turns the manager's callback form into the owning
// subsystem's own hook (the particle service's three for "ParticleInstance"); the owners of
// the world's, the landscape's, the rendering's and the rope's callbacks keep them in their
// own files.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

class IXBaseResourceDescriptor;
class IXGraphSet;
class IXGraphicalResourceManager;
class IXResourceInstance;

// Registers every callback under its name, in the bundles' order: the first eight through the
// manager given (the application's), the rest through the manager's singleton. Answers how many
// the managers took (a name the string tables do not list, or one already taken, is refused and
// logged).
uint32_t RegisterResourceCallbacks(IXGraphicalResourceManager* manager);

// "CreateParticleDesc": a custom descriptor gets the particle service's root group as its
// graph and its graph-copy flag; E_FAIL for any other descriptor.
HRESULT CreateParticleDescCallback(IXBaseResourceDescriptor* descriptor);
// "CreateParticleInst": a custom instance's own copy of that group (its content) receives the
// model of the current particle set; E_FAIL for any other instance.
HRESULT CreateParticleInstCallback(IXResourceInstance* instance);
// "DeleteParticleInstance": nothing to undo.
HRESULT DeleteParticleInstanceCallback(IXResourceInstance* instance);
// "CreateAntiAliasGeometry": the instance's root group is looked up; nothing else is needed.
HRESULT CreateAntiAliasGeometryCallback(IXResourceInstance* instance);
// "CreateInstancedGeometry": nothing to add.
HRESULT CreateInstancedGeometryCallback(IXGraphSet* graphs);
// "CreateRootNode": a custom descriptor gets a new interior node as its graph; E_FAIL for any
// other descriptor or when the node cannot be made.
HRESULT CreateRootNodeCallback(IXBaseResourceDescriptor* descriptor);
