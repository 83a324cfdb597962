// ES_DisplayCommentaryMessage: the "Display Message" script action. It shows a text (translated
// first when asked) as commentary: at once as the priority line, or queued for its display time,
// the queue emptied first when asked. The argument keeps the text id it was given, so a later
// write of the script still names the text rather than one language's translation of it.
#pragma once

#include "WorldSystem/Events/ES_FunctionKinds.h"

class ES_DisplayCommentaryMessage : public ES_Actor
{
public:
    ES_DisplayCommentaryMessage();
    bool Run() override;

    static ES_BaseFunction* Make() { return new ES_DisplayCommentaryMessage; }

private:
    XString m_message;
    float m_delay = 3.0f;
    bool m_localise = false;
    bool m_priority = false;
    bool m_flushQueue = false;
};
