// The world resources the front end draws with, started right after the UI system: the world
// resource system on the UI data with the UI's texture callbacks, the world system on its data
// root, the UI's output in the game's GUI layers, the prefab files read into memory, and the
// game's logical display "Destruction" that the damage and collision passes draw for.
#pragma once

class WSRM_Resource;

// True once everything stands; false (nothing more done) without the world system, when the
// world resource system cannot start on the UI data, or when the world system cannot start.
bool StartUiWorldResources();

// The world resource system's callbacks for world textures. Load: the texture's file is decoded
// by the UI resource manager into the texture (renderer texture with a point or linear sampler,
// size, image record); an image of an archive atlas takes its page's texture and its place on
// the page instead. Answers the resource, or null for another kind of resource or a file that
// does not open.
void* LoadUiTexture(WSRM_Resource* resource);
// The image record is let go when there is one, the atlas page's use when the texture is a
// sub-image, else the renderer texture itself.
void ReleaseUiTexture(WSRM_Resource* resource);
// The texture's extra data read again beside its file (its collision rectangles), when the file
// opens; another kind of resource reads its file again.
void ReloadUiResource(WSRM_Resource* resource);
