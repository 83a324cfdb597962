// The walks a mesh instance makes over its graph: the copy of the graph (the conservative clone
// with the mesh's copy decision), and two plain scene actions with the default traversal and a
// handler of their own, which collect the groups with child selectors and give every geometry
// set the tint colour. Main thread only; the plain actions live as long as mesh records do.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"

class XConstColorSet;
class XContainer;
class XGroup;
class IXSerializable;

// The decision of the graph clone for one object under the MeshFlags in *meshFlags (a
// uint16_t): 1 copies uniforms of one float or vector, transforms, skinned shapes and skins,
// and, as the flags ask, geometry sets, constant colour sets, texture maps and generators.
int32_t XMeshCopyDecision(XContainer* object, void* meshFlags);
// The graph as the instance gets it: its own copies where the flags ask, the rest shared; one
// reference for the caller; null for no graph.
HuxPtr<IXSerializable> XMeshCopyGraph(IXSerializable* graph, uint16_t meshFlags);

// Appends every group of the graph whose core is a child selector and whose name does not
// begin with '$' (a reference held on each).
void XMeshCollectSelectorGroups(XContainer* root, std::vector<HuxPtr<XGroup>>* groups);
// Every geometry set of the graph takes the colour set (counted) and loses bit 24.
void XMeshApplyTint(XContainer* root, XConstColorSet* tint);

// The walks' actions are made on first use; the mesh records count themselves in and out, and
// the last one out releases them.
void XMeshWalksAddUser();
void XMeshWalksRemoveUser();
