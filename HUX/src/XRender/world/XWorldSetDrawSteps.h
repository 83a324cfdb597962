// The steps the landscape, water and girder handlers take alike in a draw: the damage textures
// a set draws over, the range of its own uniform buffer a draw writes, and the upload and
// binding of an indexed set's vertex and index buffers. Templates take any set with the fields
// they name.
#pragma once

#include <cstdint>

#include "XRender/world/XWorldDrawStates.h"
#include "XRender/world/XWorldResources.h"
#include "XRender/world/XWorldSetBuffers.h"

class XContainer;
struct XSDrawUniformRanges;
struct XWorldDrawContext;

// The damage surface and the damaged-land picture: the fragment index the library gives each,
// and the texture of each it has an index for.
template <class Set>
void XWorldResolveDamageTextures(Set* set, const char* library, IXMetalRenderContext* context)
{
    set->m_samplerHandleDamage = XWorldTextureIndex(library, "sDamage");
    if (set->m_samplerHandleDamage != -1)
        set->m_damageTexture = XWorldFindRenderTexture(context, "DRS_FullSurfaceColor");
    set->m_samplerHandleDamagedLand = XWorldTextureIndex(library, "sDamagedLand");
    if (set->m_samplerHandleDamagedLand != -1)
        set->m_damagedLandTexture = XWorldFindResourceTexture("DamagedLand");
}

template <class Set> void XWorldBindDamageTextures(HMetalRenderEncoder* encoder, const Set* set)
{
    XWorldBindTexture(encoder, static_cast<HMetalTexture*>(set->m_damageTexture), set->m_samplerHandleDamage);
    XWorldBindTexture(encoder, static_cast<HMetalTexture*>(set->m_damagedLandTexture),
                      set->m_samplerHandleDamagedLand);
}

// A range of a set's uniform buffer, filled from the shape's buffer, for the set's values.
struct XWorldSetUniforms
{
    uint8_t* block = nullptr;
    // The bytes of the library's layout.
    uint32_t capacity = 0;
    HMetalBuffer* buffer = nullptr;
    uint32_t offset = 0;
};

// The next range of the set's buffer for the record's shape (its buffer made when missing);
// false when the shape has no uniform buffer.
bool XWorldTakeSetUniforms(const XWorldDrawContext& context, XSDrawUniformRanges* ranges,
                           XWorldSetUniforms* uniforms);

// An indexed set's buffers as a draw uses them.
struct XWorldIndexedBuffers
{
    HMetalBuffer* vertices = nullptr;
    HMetalBuffer* indices = nullptr;
    uint32_t indexCount = 0;
};

// Both buffers of the set (made again when it is marked changed; the mark is then cleared), the
// vertex buffer lent to the record. Whenever either buffer is made, the indices the draws may
// read are worked out into drawableIndices (pattern: which of them are drawn); the index count
// answered never passes them. True when the draw goes on (not preparing, an encoder, and
// vertices and indices to draw), the vertex buffer then bound at index 0.
bool XWorldPrepareIndexedSet(const XWorldDrawContext& context, XContainer* set, void** vertexSlot,
                             const XWorldBufferRequest& vertices, void** indexSlot,
                             const XWorldBufferRequest& indices, XWorldIndexPattern pattern,
                             uint32_t* drawableIndices, XWorldIndexedBuffers* buffers);
