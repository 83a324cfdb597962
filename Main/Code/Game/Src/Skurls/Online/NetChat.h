// NetChat: the chat service of online lobbies and matches. The game flow makes it at boot under
// the task manager's root; until the online layer is built no message comes or goes.
#pragma once

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_NetChat;

class NetChat : public PublishedService<NetChat>
{
public:
    NetChat();
    static HuxClass* GetStaticClass();

protected:
    ~NetChat() override = default;
};
