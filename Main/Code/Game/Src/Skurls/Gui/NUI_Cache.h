// NUI_Cache: the front-end cache service. Its HUD byte is cleared while an instant replay
// plays, so the HUD stays hidden.
#pragma once

#include <cstdint>

class NUI_Cache
{
public:
    // The service, or null while none exists.
    static NUI_Cache* GetInstance();
    void SetHudByte(uint8_t value) { m_hud = value; }
    uint8_t GetHudByte() const { return m_hud; }

private:
    uint8_t m_hud = 1;
};
