// The copy of a graph a custom resource instance shows when its descriptor asks for one of its
// own: every container reached through a container reference is copied field by field, except
// objects of the shared class (or derived from it), which the copy keeps sharing; an object
// reached twice is copied once. The scene clone action's copy-everything mode, for the one use
// the resources make of it.
#pragma once

class HuxClass;
class IXSerializable;

// The copy of root with one reference for the caller; null when root is null or a copy cannot
// be made. shared may be null.
IXSerializable* XrmCloneGraph(IXSerializable* root, HuxClass* shared);
