/*
 * Hands out slices of one shared GPU buffer by moving a fill mark forward, and rewinds that mark
 * once per frame. Take also totals what was requested, refused requests included, and BeginFrame
 * reads the total to decide whether a larger buffer is needed. BeginFrame must run before the
 * first Take, which refuses everything while there is no buffer.
 */
#include "XRender/draw/threaded/XDrawUniformArena.h"

#include <algorithm>

#include "XRender/XRenderModule.h"
#include "XRender/draw/threaded/XDrawBinSet.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"

namespace
{
// Computed in 64 bits so the rounding cannot wrap: 300 becomes 512, and a result too large for 32
// bits becomes UINT32_MAX.
uint32_t AlignUp(uint64_t bytes)
{
    const uint64_t aligned = (bytes + XDrawUniformArena::kAlignment - 1) & ~uint64_t(XDrawUniformArena::kAlignment - 1);
    return aligned > UINT32_MAX ? UINT32_MAX : uint32_t(aligned);
}
} // namespace

XDrawUniformArena& XDrawUniformArena::Get()
{
    static XDrawUniformArena arena;
    return arena;
}

bool XDrawUniformArena::Take(uint32_t size, XMetalUniformRange* range)
{
    const uint32_t taken = AlignUp(size);
    m_asked = AlignUp(uint64_t(m_asked) + taken);
    HMetalDevice* device = HMetalDevice::GetInstance();
    if (m_pBuffer == nullptr || m_generation != device->GetGeneration() || size == 0 ||
        uint64_t(m_used) + taken > m_capacity)
    {
        ++m_refused;
        return false;
    }
    range->buffer = m_pBuffer;
    range->offset = m_used;
    range->length = size;
    m_used += taken;
    return true;
}

void XDrawUniformArena::BeginFrame()
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    const uint32_t asked = m_asked;
    m_used = 0;
    m_asked = 0;
    // A buffer of a device shut down since is gone with it.
    if (m_pBuffer != nullptr && m_generation != device->GetGeneration())
    {
        m_pBuffer = nullptr;
        m_capacity = 0;
    }
    if (!device->IsInitialised() || (m_pBuffer != nullptr && asked <= m_capacity))
        return;
    // A frame that asked for 102400 bytes of a 65536-byte buffer leads to one of 153600.
    const uint32_t size = std::max(kInitialSize, AlignUp(uint64_t(asked) + asked / 2));
    HMetalBuffer* grown = device->CreateBuffer(nullptr, size, 0);
    if (grown == nullptr)
    {
        // The old buffer, if there is one, stays in use with its old capacity.
        XRenderLogError("XDrawUniformArena: no buffer of %u bytes for the uniforms of further placements", size);
        return;
    }
    // The commands of earlier frames hold the old buffer for as long as they need it.
    device->ReleaseTexture(m_pBuffer);
    m_pBuffer = grown;
    m_capacity = size;
    m_generation = device->GetGeneration();
}

void XDrawBeginPlacementFrame()
{
    XDrawAdvancePlacementFrame();
    XDrawUniformArena::Get().BeginFrame();
}
