// DeferredRenderer: the deferred lighting renderer of the world. The application lets it
// follow a display resize while it is active; the exit shuts it down.
#pragma once

#include <cstdint>

class DeferredRenderer
{
public:
    // The renderer, or null while none exists.
    static DeferredRenderer* GetInstance();

    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    // The display changed size: its targets follow.
    void Resize(uint32_t width, uint32_t height);
    void Shutdown();

private:
    bool m_active = false;
};
