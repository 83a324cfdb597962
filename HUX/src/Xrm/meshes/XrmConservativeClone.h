// The copy a mesh instance makes of its mesh's graph: a decision function names the objects
// that must be copied (1) or copied with everything below them (3); every object on the way
// from the root to a copied one is copied as well, and the sub-graphs off those ways stay
// shared with the source. An object reached twice is copied once; a cycle through objects left
// shared is walked once. The scene clone actions' conservative mode, for the one use the
// resources make of it.
#pragma once

#include <cstdint>

class IXSerializable;
class XContainer;

// 0 share (unless something below is copied), 1 copy, 3 copy it and everything below; any
// other value counts as 0.
typedef uint32_t (*XrmCloneDecision)(XContainer* object, void* user);

// The copy of root (root itself when nothing had to be copied) with one reference for the
// caller; null when root is null or no decision function is given.
IXSerializable* XrmConservativeClone(IXSerializable* root, XrmCloneDecision decide, void* user);
