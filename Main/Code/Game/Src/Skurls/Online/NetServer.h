// NetServer: the online server service, which reaches the game's servers. The game flow makes
// it at boot under the task manager's root; the "/DEVSERVER" switch points the game at the
// development server before it starts.
#pragma once

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_NetServer;

class NetServer : public PublishedService<NetServer>
{
public:
    NetServer();
    static HuxClass* GetStaticClass();

    // From now on the development server is the one reached.
    static void UseDevelopmentServer();
    static bool IsDevelopmentServer();
    // The code of the server this game reaches (a gamer signed in there carries the same).
    uint32_t GetServerCode() const { return m_serverCode; }
    // The gamer code the server knows the signed-in player by; 0 while none is signed in.
    uint64_t GetGamerCode() const { return m_gamerCode; }
    void SetGamerCode(uint64_t code) { m_gamerCode = code; }
    void SetServerCode(uint32_t code) { m_serverCode = code; }

protected:
    ~NetServer() override = default;

private:
    uint32_t m_serverCode = 0;
    uint64_t m_gamerCode = 0;
};
