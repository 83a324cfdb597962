// BaseRenderer: what the game's full-screen renderers share with the application: an active
// flag, and a resize to the display's size and a shutdown, which the application calls (the
// resize only while the renderer is active).
#pragma once

#include <cstdint>

class BaseRenderer
{
public:
    virtual ~BaseRenderer() = default;

    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    // The display changed size: the renderer's targets follow.
    virtual void Resize(uint32_t, uint32_t) {}
    virtual void Shutdown() {}

private:
    bool m_active = false;
};
