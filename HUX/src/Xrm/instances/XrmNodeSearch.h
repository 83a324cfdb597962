// The node look-ups the resources make in their own graphs, through the scene's search action:
// a node by name, or by a path of names joined by '|' (each found below the node that matched
// the one before), the start node included. The graph is only read; what is found is held by
// the graph, not by the caller. Also finding and taking out a child among a node's children.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XBase/HuxTypes.h"

class IXSearchAction;
class IXSerializable;
class XContainer;
class XInteriorNode;

// A new search action made by class id, or null when the scene actions are not linked.
HuxPtr<IXSearchAction> XrmMakeSearchAction();
// What search finds for name below and including root, or null (no action, no root, no name,
// or nothing found).
XContainer* XrmSearchNode(IXSearchAction* search, XContainer* root, const char* name);

// Where child first stands among the parent's children, or -1.
int32_t XrmIndexOfChild(XInteriorNode* parent, IXSerializable* child);
// Takes the first place child holds out of the parent's children; E_FAIL for a null parent or a
// child not among them.
HRESULT XrmRemoveChild(XInteriorNode* parent, IXSerializable* child);
