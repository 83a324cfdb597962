// What the world's GPU passes share when they build their engine objects: the render
// pipeline's script and surfaces, an orthographic camera over a pass's viewport with the world's
// origin in its middle, program and texture references, and a shape hung under (or taken from)
// the root group of the resource instance the render scene made for it.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"

class IXResourceInstance;
class IXSerializable;
class SceneScript;
class XCamera;
class XGroup;
class XContainer;
class XPsProgReference;
class XPsShape;
class XPsTextureReference;
class XTextureMap;
struct SceneViewport;

namespace WS_GpuObjects
{
// The render manager's scene script, or null.
SceneScript* CurrentScript();
// The render context's texture of that surface, or null.
XTextureMap* FindSurface(const char* name);
// The GPU texture of the map's image, or null while it has none.
void* DeviceTexture(XTextureMap* map);
// The camera made when missing, projecting the viewport one unit a pixel about its middle;
// false when none can be made.
bool FitCamera(HuxPtr<XCamera>* camera, const SceneViewport& viewport);
HuxPtr<XPsProgReference> Program(const char* name, uint32_t type);
HuxPtr<XPsTextureReference> TextureReference(const char* parameter, XTextureMap* map);
// Appended to an array field of a container (the array takes a reference).
void Append(XContainer* owner, uint32_t fieldOffset, XContainer* item);
// The root group of an instance the render scene made from a graph; null for any other.
XGroup* RootGroup(IXResourceInstance* parent);
// The shape under the instance's root group; false when the instance has none.
bool Hang(IXResourceInstance* parent, XPsShape* shape);
void Unhang(IXResourceInstance* parent, XPsShape* shape);
} // namespace WS_GpuObjects
