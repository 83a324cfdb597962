/*
 * Looks up an engine-object node by id and stops its animation; an id that finds no such node
 * still counts as success.
 */
#include "Skurls/EventSystem/ES_StopHUXAnimation.h"

#include "Skurls/EventSystem/ScriptEntities.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"

ES_StopHUXAnimation::ES_StopHUXAnimation()
{
    SetFunctionName("Stop HUX Animation");
    AddArgument("ID", "XID", &m_id, 4);
    m_bFrame = true;
}

bool ES_StopHUXAnimation::Run()
{
    if (WS_RSGNodeHUXObject* node = ScriptEntities::FindHUXObject(m_id))
        node->StopAnimation();
    return true;
}
