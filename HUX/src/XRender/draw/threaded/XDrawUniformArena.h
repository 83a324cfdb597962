// XDrawUniformArena: where the uniforms of a shape's further placements in a frame go. A shape
// has one uniform buffer of its own, which the GPU reads only when the frame's commands run, so
// a second draw of the shape in the frame cannot write there without changing the first; each
// further placement takes a range of this one shared buffer instead. Ranges are taken in turn on
// the render thread while the bins are drawn and given back all at once when the next frame
// begins; the buffer is made once and grown only then, when a frame asked for more than it held.
// One per process, like the device it takes its buffer from.
#pragma once

#include <cstdint>

#include "XRender/draw/XMetalShapeDraw.h"

class HMetalBuffer;

class XDrawUniformArena
{
public:
    // Ranges start at multiples of this, the strictest offset a uniform buffer is bound at.
    static constexpr uint32_t kAlignment = 256;
    static constexpr uint32_t kInitialSize = 64 * 1024;

    static XDrawUniformArena& Get();

    // A range of size bytes for this frame; false, counted, when the buffer has no room (or
    // there is none: no device, or no frame has begun).
    bool Take(uint32_t size, XMetalUniformRange* range);
    // The ranges start over; the buffer is made (or grown by half again past what the last
    // frame asked for) when the device is up. Render thread, outside drawing.
    void BeginFrame();

    uint32_t GetCapacity() const { return m_capacity; }
    uint32_t GetUsed() const { return m_used; }
    // Ranges refused since the process began.
    uint32_t GetRefused() const { return m_refused; }

private:
    XDrawUniformArena() = default;

    HMetalBuffer* m_pBuffer = nullptr;
    // The device run the buffer belongs to: one shut down has freed it.
    uint32_t m_generation = 0;
    uint32_t m_capacity = 0;
    uint32_t m_used = 0;
    // Bytes the frame asked for, given or not.
    uint32_t m_asked = 0;
    uint32_t m_refused = 0;
};

// A new frame of placements: every shape's own draw record may be placed again, and the
// uniform ranges of further placements start over. The render manager calls it at the start of
// each frame, before the producers run.
void XDrawBeginPlacementFrame();
