// PostProcessor: the post-processing chain that turns the drawn frame into the displayed one.
// The application lets it follow a display resize while it is active; the exit shuts it down.
#pragma once

#include <cstdint>

class PostProcessor
{
public:
    // The renderer, or null while none exists.
    static PostProcessor* GetInstance();

    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    // The display changed size: its targets follow.
    void Resize(uint32_t width, uint32_t height);
    void Shutdown();

private:
    bool m_active = false;
};
