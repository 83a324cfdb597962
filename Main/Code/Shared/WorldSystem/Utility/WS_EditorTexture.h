// WS_EditorTexture: the world textures that nodes draw their editor icons with (kind
// RM_TYPE_TEXTURE, fixed indices: 1000 decal and placement, 1006 dressing, 1001 the others). The world
// resource system owns them and prepares each on first use; the nodes keep the texture they
// found and ask it for its GPU texture, size and texture coordinates. The lookup goes through a
// source: the world resource system's from the start (the texture of that id, acquired once per
// lookup); tests install their own.
#pragma once

#include <cstdint>

#include "WorldSystem/Ids/XID.h"

class HMetalTexture;
class WSRM_Texture;

namespace WS_EditorTexture
{
// The resource system's answers, each given the texture its find returned.
struct Source
{
    // The texture resource of that id, looked up and prepared; null when there is none.
    WSRM_Texture* (*find)(XID id);
    // Its GPU texture, null until it has one.
    HMetalTexture* (*getAPIHandle)(const WSRM_Texture* texture);
    uint32_t (*getWidth)(const WSRM_Texture* texture);
    uint32_t (*getHeight)(const WSRM_Texture* texture);
    // Left, top, right, bottom in the texture page, 0 to 1.
    const float* (*getNormalisedUV)(const WSRM_Texture* texture);
    // The texture is one image of an atlas page (null: never).
    bool (*isSubImage)(const WSRM_Texture* texture);
};

// The world resource system's textures: the source installed from the start.
const Source* WorldResources();
// Installs the source (null: none); answers the one it replaces. Process-wide.
const Source* SetSource(const Source* source);

// The icon texture of kind RM_TYPE_TEXTURE with that index, prepared; null without a source or
// resource.
WSRM_Texture* Find(uint16_t index);
// The id Find looks up.
XID MakeID(uint16_t index);
// For a null texture: null, 0, 0 and (0, 0, 1, 1).
HMetalTexture* GetAPIHandle(const WSRM_Texture* texture);
uint32_t GetWidth(const WSRM_Texture* texture);
uint32_t GetHeight(const WSRM_Texture* texture);
const float* GetNormalisedUV(const WSRM_Texture* texture);
bool IsSubImage(const WSRM_Texture* texture);
} // namespace WS_EditorTexture
