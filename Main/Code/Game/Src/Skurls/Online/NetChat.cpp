/*
 * Sends a line as a page over the current session, and notes an arrival as an unread flag plus a
 * raised mark. The text itself is not stored here.
 */
#include "Skurls/Online/NetChat.h"

#include "Skurls/Online/Platform.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XServiceClass.h"
#include "host/DataPage.h"

const CLSID CLSID_NetChat = {0xD6136803, 0xDE44, 0x4253, {0xA3, 0x23, 0x50, 0x84, 0x48, 0xA5, 0xD8, 0x97}};

HUX_GAME_CLASS_RECORD(NetChat, XServiceClass, Service)

NetChat::NetChat() : PublishedService(GetStaticClass()) {}

bool NetChat::SubmitLine(const char* text)
{
    const HuxPlatform::Confab session = Platform::GetConfab();
    if (text == nullptr || text[0] == '\0' || !session.IsActive())
        return false;
    HuxPlatform::DataPage page("ChatLine");
    page.SetString("Text", text);
    return SUCCEEDED(session.SendPage(page));
}

void NetChat::ReceiveLine()
{
    // MarkRead clears this flag only; the mark is acknowledged separately.
    m_unread = true;
    m_newMessage.Raise();
}
