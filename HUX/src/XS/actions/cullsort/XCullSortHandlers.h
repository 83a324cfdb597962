// The cull-sort handlers, one per kind of node the two cull-sort tables name
// ("XCullSortAction_Methods", "XThreadedCullSortAction_Methods"). The shared ones keep the walk
// state of XCullSortActionBase (matrices, detail ranges, skins, sort keys); the shape, light
// and particle handlers of each action file or hand on what survives. Each receives the
// action's base part and the node.
#pragma once

#include "XCtr/XActionHandler.h"

// Shared: groups, cores, transforms, skins and shaders.
HRESULT XCullSortGroup(XActionBase* action, XContainer* node);
HRESULT XCullSortMatrix(XActionBase* action, XContainer* node);
HRESULT XCullSortDetailSwitch(XActionBase* action, XContainer* node);
HRESULT XCullSortDetail(XActionBase* action, XContainer* node);
HRESULT XCullSortBone(XActionBase* action, XContainer* node);
HRESULT XCullSortSkin(XActionBase* action, XContainer* node);
// Brings the bone block up to date for the frame, then handles the node as the action handles
// XPsShape.
HRESULT XCullSortPsSkinShape(XActionBase* action, XContainer* node);
// The high half of the sort key from the shader instance's serial number.
HRESULT XCullSortShaderFold(XActionBase* action, XContainer* node);
HRESULT XCullSortParticleSet(XActionBase* action, XContainer* node);

// XCullSortAction's own.
HRESULT XCullSortPsShape(XActionBase* action, XContainer* node);
HRESULT XCullSortShape(XActionBase* action, XContainer* node);
HRESULT XCullSortLightScope(XActionBase* action, XContainer* node);
HRESULT XCullSortLight(XActionBase* action, XContainer* node);
HRESULT XCullSortParticleEffect(XActionBase* action, XContainer* node);
HRESULT XCullSortParticleEmitter(XActionBase* action, XContainer* node);

// The sort key's high half for a shader instance's serial number: the low 16 bits of
// n xor (n >> 16), so shapes sharing an instance share a key.
constexpr uint32_t XCullSortShaderKey(uint32_t serial)
{
    return ((serial ^ (serial >> 16)) & 0xFFFFu) << 16;
}
