// The run-time buffers the game's world layer hangs on its geometry sets (landscape, damage,
// water, girders, blood): element arrays with their counts that are no fields, never archived
// and never cloned. A set frees them when its last reference goes; the renderer may ask to be
// told then (it drops the device copies it made of them), and owns the device textures a set
// keeps, which go back through its release hook.
#pragma once

#include <cstdint>
#include <memory>
#include <new>

class XGeometry;

template <class E> class XSRuntimeBuffer
{
public:
    const E* GetData() const { return m_elements.get(); }
    E* GetData() { return m_elements.get(); }
    uint32_t GetCount() const { return m_count; }
    // count zeroed elements in place of the old ones; false when memory runs out (the buffer
    // is then empty).
    bool Allocate(uint32_t count)
    {
        Free();
        if (count == 0)
            return true;
        m_elements.reset(new (std::nothrow) E[count]());
        if (m_elements == nullptr)
            return false;
        m_count = count;
        return true;
    }
    // Back to empty (null, count 0), giving the memory back.
    void Free()
    {
        m_elements.reset();
        m_count = 0;
    }

private:
    std::unique_ptr<E[]> m_elements;
    uint32_t m_count = 0;
};

// The renderer's uniform ranges of a set: its Metal buffer and the range its next draw takes.
struct XSDrawUniformRanges
{
    void* buffer = nullptr;
    uint32_t next = 0;
};

// Told, when set, each time a set has freed its run-time buffers (the object is still alive).
typedef void (*XSRuntimeBuffersFreedFunc)(XGeometry* set);
void XSSetRuntimeBuffersFreedHook(XSRuntimeBuffersFreedFunc hook);
void XSNotifyRuntimeBuffersFreed(XGeometry* set);

// The device's release of a texture a set made; without one the handle is only forgotten.
typedef void (*XSDeviceTextureReleaseFunc)(void* texture);
void XSSetDeviceTextureReleaseHook(XSDeviceTextureReleaseFunc hook);
// Releases the texture (when not null) through the hook and clears the handle.
void XSReleaseDeviceTexture(void*& texture);
