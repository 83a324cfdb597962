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
    void SetServerCode(uint32_t code) { m_serverCode = code; }

protected:
    ~NetServer() override = default;

private:
    uint32_t m_serverCode = 0;
};
