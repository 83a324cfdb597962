// The world's node classes by XID type number: what a scene graph makes when a document or the
// level generator names a type. Types whose class does not exist (the theme's, 2007, and any
// number outside the node range) make nothing.
#pragma once

#include <cstdint>

class WS_SGNodeBase;

// A new node of the class registered for the type, reset; null for a type without one or
// without memory.
WS_SGNodeBase* WS_MakeNodeOfType(uint16_t type);
