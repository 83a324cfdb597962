// The world resources the front end draws with, started right after the UI system: the world
// resource manager on the UI data with the UI's texture callbacks, the world system on its data
// root, the UI's output in the game's GUI layers, the kind of resource the front end always
// keeps loaded, and the game's logical display "Destruction" that the damage and collision
// passes draw for.
#pragma once

class WSRM_Resource;

// True once everything stands; false (nothing more done) without the world system, when the
// UI data holds no resource, or when the world system cannot start.
bool StartUiWorldResources();

// The world resource manager's texture callbacks for UI textures: a texture resource's file is
// decoded by the UI resource manager into the resource (texture, size, image record, atlas
// regions) and the texture gets the engine's default sampler. Null for another kind of
// resource or a file that does not open.
WSRM_Resource* LoadUiTexture(WSRM_Resource* resource);
// The image record is let go when there is one, else the texture itself.
void ReleaseUiTexture(WSRM_Resource* resource);
// The resource read again from its file, when the file opens.
void ReloadUiResource(WSRM_Resource* resource);
