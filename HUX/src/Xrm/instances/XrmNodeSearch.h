// The node look-ups the resources make in their own graphs, through the scene's search action:
// a node by name, or by a path of names joined by '|' (each found below the node that matched
// the one before), the start node included. The graph is only read; what is found is held by
// the graph, not by the caller.
#pragma once

#include "XBase/HuxPtr.h"

class IXSearchAction;
class XContainer;

// A new search action made by class id, or null when the scene actions are not linked.
HuxPtr<IXSearchAction> XrmMakeSearchAction();
// What search finds for name below and including root, or null (no action, no root, no name,
// or nothing found).
XContainer* XrmSearchNode(IXSearchAction* search, XContainer* root, const char* name);
