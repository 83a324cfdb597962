// Where the game geometry handlers find what lies above the renderer: the texture maps of loaded
// graphical resources ("DamagedLand", "WaterBump", ...) and the scene script whose passes the
// frame runs. The graphical resource manager installs both when it is made and takes them out
// when it goes; without them a resource texture stays unset and no pass is the occluder pass.
// Also the release of the Metal objects the handlers hang on the game's sets.
#pragma once

class HMetalTexture;
class IXMetalRenderContext;
class SceneScript;
class XTextureMap;

// The texture map of the loaded resource of that name with a reference the caller releases, or
// null (no such resource, or not loaded).
typedef XTextureMap* (*XWorldTextureResourceLookup)(const char* name);
// The current scene script, no reference added, or null.
typedef SceneScript* (*XWorldSceneScriptLookup)();

// Null takes a lookup out.
void XWorldSetTextureResourceLookup(XWorldTextureResourceLookup lookup);
XWorldTextureResourceLookup XWorldGetTextureResourceLookup();
void XWorldSetSceneScriptLookup(XWorldSceneScriptLookup lookup);
XWorldSceneScriptLookup XWorldGetSceneScriptLookup();
SceneScript* XWorldFindSceneScript();

// The Metal texture of the map's image; null without a map, an image or a Metal texture.
HMetalTexture* XWorldTextureOfMap(XTextureMap* map);
// The Metal texture of the image of the loaded resource's texture map; null when the resource
// is missing or not loaded, or its image has no Metal texture.
HMetalTexture* XWorldFindResourceTexture(const char* name);
// The Metal texture of the image of the render context's render texture of that name; null
// without a context, a texture of that name or a Metal texture.
HMetalTexture* XWorldFindRenderTexture(IXMetalRenderContext* context, const char* name);

// The game sets hand the Metal objects the handlers made for them back to the device when their
// run-time buffers go, and the sets' device textures and rings go through the device's release.
// Every handler calls it.
void XWorldInstallReleaseHooks();
