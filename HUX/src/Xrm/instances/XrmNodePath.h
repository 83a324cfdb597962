// The node look-up the graph-based instances make in their own graphs, the name walk of the
// scene search: a node by name, or by a path of names joined by '|' (each found below the node
// that matched the one before), depth first through the interior nodes' "Children", a node
// before its children. It only reads the graph.
#pragma once

class XContainer;

// The first node with that name (or at the end of that path) below and including root, or null.
XContainer* XrmFindNode(XContainer* root, const char* name);
