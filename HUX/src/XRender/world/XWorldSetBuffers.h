// The vertex and index buffers the landscape and water handlers draw from, made from the set's
// run-time data: made on first use, and made again whenever the set is marked changed or its
// counts have outgrown them. A buffer is made again in place rather than written over, so a
// frame still in flight keeps reading the bytes it was drawn with. Counts are checked against
// the data the set holds: only whole elements that exist are uploaded.
#pragma once

#include <cstdint>

class HMetalBuffer;

// What a set asks of one of its buffers.
struct XWorldBufferRequest
{
    const void* data = nullptr;
    // Elements the set's count says, and the bytes of one.
    uint32_t count = 0;
    uint32_t elementBytes = 0;
    // Elements its data holds.
    uint32_t available = 0;
};

// The buffer in slot (made or made again as above), or null without a device or elements;
// elements receives how many it holds, made whether it was made (again) by this call. refresh:
// the set is marked changed.
HMetalBuffer* XWorldSetBuffer(void** slot, const XWorldBufferRequest& request, bool refresh,
                              uint32_t* elements, bool* made = nullptr);

// Which indices of an index buffer a set's draws read: runs of `group` indices of which the
// first `drawn` are drawn (a landscape cell draws six of its seven; water draws triangles).
struct XWorldIndexPattern
{
    uint32_t group = 1;
    uint32_t drawn = 1;
};

// How many of the count indices (of elementBytes each, 2 or 4) may be drawn against vertexCount
// vertices: all of them, or the whole groups before the first whose drawn indices name a
// vertex past the last. Indices come from the game's data: one past the vertices would send
// the GPU past the vertex buffer.
uint32_t XWorldDrawableIndices(const void* indices, uint32_t count, uint32_t elementBytes,
                               XWorldIndexPattern pattern, uint32_t vertexCount);
