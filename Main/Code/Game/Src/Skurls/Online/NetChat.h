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

    // Sends the line to the match session's other members as a "ChatLine" page ("Text"); an
    // empty or null line is refused, and so is any while no match session is active. Whether
    // it was sent.
    virtual bool SubmitLine(const char* text);
    // A line arrived: unread until the screens mark the chat read.
    void ReceiveLine();
    bool IsUnread() const { return m_unread; }
    void MarkRead() { m_unread = false; }

protected:
    ~NetChat() override = default;

private:
    ChangeMark m_newMessage;
    bool m_unread = false;
};
