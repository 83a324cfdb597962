// The node look-ups the graph-based instances make in their own graphs: a node by name, or by
// a path of names joined by '|' (each found below the previous one), depth first through the
// interior nodes' "Children", a node before its children; and a node's matrix under the root,
// composed from the matrix cores of the groups above it, innermost first, each transform
// brought up to date. The walks only read the graph and look again on every call.
#pragma once

#include "XMath/XMatrixTypes.h"
#include "XBase/HuxTypes.h"

class XContainer;

// The first node with that name (or at the end of that path) below and including root, or null.
XContainer* XrmFindNode(XContainer* root, const char* name);
// The accumulated matrix of node under root, the matrix cores of root and of every group down
// to the node's parent taken in; E_FAIL when node is not below root.
HRESULT XrmNodeMatrix(XContainer* root, XContainer* node, XMatrix43f* matrix);
