/*
 * Each query goes through one process-wide table of function pointers, g_pSource, which SetSource
 * can swap. A caller gets a texture from Find and hands it back to the getters, which ask
 * whichever source is installed at that moment. A texture found through one source should
 * therefore not be queried after another is installed.
 */
#include "WorldSystem/Utility/WS_EditorTexture.h"

#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Texture.h"

namespace
{
// Acquiring prepares the texture: its first user makes its GPU side through the game's texture
// callbacks, later ones count.
WSRM_Texture* FindWorldTexture(XID id)
{
    WSRM_Texture* texture = WSRM_System::GetInstance()->GetTexture(id);
    // Two lookups of one index acquire its texture twice, so a node should keep the pointer it
    // found.
    if (texture != nullptr)
        texture->Acquire();
    return texture;
}

constexpr WS_EditorTexture::Source kWorldResources = {
    &FindWorldTexture,
    [](const WSRM_Texture* texture) { return static_cast<HMetalTexture*>(texture->GetAPIHandle()); },
    [](const WSRM_Texture* texture) { return texture->GetWidth(); },
    [](const WSRM_Texture* texture) { return texture->GetHeight(); },
    [](const WSRM_Texture* texture) { return texture->GetNormalisedUV(); },
    [](const WSRM_Texture* texture) { return texture->IsSubImage(); },
};

// Initialised from a constant address, so it is valid before any dynamic initialiser runs.
const WS_EditorTexture::Source* g_pSource = &kWorldResources;
constexpr float kWholePage[4] = {0.0f, 0.0f, 1.0f, 1.0f};
} // namespace

namespace WS_EditorTexture
{
const Source* WorldResources()
{
    return &kWorldResources;
}

const Source* SetSource(const Source* source)
{
    // Only the pointer is stored, so the table must outlive its time as the source.
    const Source* previous = g_pSource;
    g_pSource = source;
    return previous;
}

XID MakeID(uint16_t index)
{
    return XID(g_XIDTypeNumbers.RM_TYPE_TEXTURE, index);
}

WSRM_Texture* Find(uint16_t index)
{
    return g_pSource != nullptr ? g_pSource->find(MakeID(index)) : nullptr;
}

HMetalTexture* GetAPIHandle(const WSRM_Texture* texture)
{
    return texture != nullptr && g_pSource != nullptr ? g_pSource->getAPIHandle(texture) : nullptr;
}

uint32_t GetWidth(const WSRM_Texture* texture)
{
    return texture != nullptr && g_pSource != nullptr ? g_pSource->getWidth(texture) : 0;
}

uint32_t GetHeight(const WSRM_Texture* texture)
{
    return texture != nullptr && g_pSource != nullptr ? g_pSource->getHeight(texture) : 0;
}

const float* GetNormalisedUV(const WSRM_Texture* texture)
{
    return texture != nullptr && g_pSource != nullptr ? g_pSource->getNormalisedUV(texture) : kWholePage;
}

bool IsSubImage(const WSRM_Texture* texture)
{
    // isSubImage is the one entry that may be null; the others are called unchecked.
    return texture != nullptr && g_pSource != nullptr && g_pSource->isSubImage != nullptr &&
           g_pSource->isSubImage(texture);
}
} // namespace WS_EditorTexture
