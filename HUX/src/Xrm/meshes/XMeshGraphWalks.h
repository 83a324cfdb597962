// The walks a mesh instance makes over its graph, each a plain scene action with the default
// traversal and one or two handlers of its own: the copy decision of the graph clone, the
// groups with child selectors, the tint colour given to every geometry set, and the look-ups
// of a shader instance by name and of every programmable shape. Main thread only; the actions
// live as long as mesh records do.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"

class XConstColorSet;
class XContainer;
class XGroup;
class XPsShaderInstance;
class XPsShape;

// The decision of the graph clone for one object under the MeshFlags in *meshFlags (a
// uint16_t): 1 copies uniforms of one float or vector, transforms, skinned shapes and skins,
// and, as the flags ask, geometry sets, constant colour sets, texture maps and generators.
uint32_t XMeshCopyDecision(XContainer* object, void* meshFlags);

// Appends every group of the graph whose core is a child selector and whose name does not
// begin with '$' (a reference held on each).
void XMeshCollectSelectorGroups(XContainer* root, std::vector<HuxPtr<XGroup>>* groups);
// Every geometry set of the graph takes the colour set (counted) and loses bit 24.
void XMeshApplyTint(XContainer* root, XConstColorSet* tint);
// The first shader instance of that name in the graph, or null.
XPsShaderInstance* XMeshFindShaderInstance(XContainer* root, const char* name);
// Every programmable shape of the graph, in walk order.
void XMeshCollectPsShapes(XContainer* root, std::vector<XPsShape*>* shapes);

// The walks' actions are made on first use; the mesh records count themselves in and out, and
// the last one out releases them.
void XMeshWalksAddUser();
void XMeshWalksRemoveUser();
