// NetChat: the chat service of online lobbies and matches. The game flow makes it at boot under
// the task manager's root; until the online layer is built no message comes or goes.
#pragma once

#include "Skurls/App/ChangeMark.h"

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_NetChat;

class NetChat : public PublishedService<NetChat>
{
public:
    NetChat();
    static HuxClass* GetStaticClass();

    // A chat message arrived for the screens (acknowledged when read).
    ChangeMark& GetNewMessageMark() { return m_newMessage; }

protected:
    ~NetChat() override = default;

private:
    ChangeMark m_newMessage;
};
