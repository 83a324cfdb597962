/*
 * Run picks the text, translated or as given, then hands it with Delay to the commentary manager,
 * as the priority line or as a queued message.
 */
#include "Skurls/EventSystem/ES_DisplayCommentaryMessage.h"

#include "Skurls/Gui/Gui.h"
#include "Skurls/Render/CommentaryMan.h"

ES_DisplayCommentaryMessage::ES_DisplayCommentaryMessage()
{
    SetFunctionName("Display Commentary Message");
    AddArgument("Message", "XString", &m_message, 8);
    AddArgument("Delay", "float32", &m_delay, 4);
    AddArgument("LocaliseMessage", "bool", &m_localise, 1);
    AddArgument("FlushQueue", "bool", &m_flushQueue, 1);
    AddArgument("IsAPrirorityMessage", "bool", &m_priority, 1);
}

bool ES_DisplayCommentaryMessage::Run()
{
    // Translated into a copy: every run translates the id, never an earlier translation.
    const XString text = m_localise ? XString(Gui::Translate(m_message)) : m_message;
    CommentaryMan* commentary = CommentaryMan::GetInstance();
    // With no commentary manager the message is dropped and the script still goes on.
    if (commentary == nullptr)
        return true;
    // FlushQueue counts on the queued path only; a priority message ignores it.
    if (m_priority)
        commentary->SetPriorityMessage(text, 0, m_delay);
    else
        commentary->AddMessageWithTime(text, m_flushQueue, m_delay);
    return true;
}
