// NUI_Cache: the front-end cache service: what the menus remember between screens and matches.
// The game flow makes it at boot under the task manager's root. Its HUD byte is cleared while
// an instant replay plays, so the HUD stays hidden; its connection-lost flag is set when a
// network match loses its connection, for the front end to tell the player.
#pragma once

#include <cstdint>

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_NUI_Cache;

class NUI_Cache : public PublishedService<NUI_Cache>
{
public:
    NUI_Cache();
    static HuxClass* GetStaticClass();

    void SetHudByte(uint8_t value) { m_hud = value; }
    uint8_t GetHudByte() const { return m_hud; }
    void SetConnectionLost(bool lost) { m_connectionLost = lost; }
    bool IsConnectionLost() const { return m_connectionLost; }

protected:
    ~NUI_Cache() override = default;

private:
    uint8_t m_hud = 1;
    bool m_connectionLost = false;
};
