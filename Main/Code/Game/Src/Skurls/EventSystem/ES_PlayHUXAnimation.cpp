/*
 * Starts and stops an animation on a node that is looked up by id in Run and again in Cancel, so
 * no node pointer is held between the calls.
 */
#include "Skurls/EventSystem/ES_PlayHUXAnimation.h"

#include "Skurls/EventSystem/ScriptEntities.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"

ES_PlayHUXAnimation::ES_PlayHUXAnimation()
{
    SetFunctionName("Play HUX Animation");
    AddArgument("ID", "XID", &m_id, 4);
    AddArgument("AnimName", "XString", &m_animName, 8);
    AddArgument("Looping", "bool", &m_looping, 1);
    // Makes the event run every frame; the repeated PlayAnimation does not restart an animation
    // already playing.
    m_bFrame = true;
}

bool ES_PlayHUXAnimation::Run()
{
    if (WS_RSGNodeHUXObject* node = ScriptEntities::FindHUXObject(m_id))
    {
        // Shown even when the name plays nothing.
        node->SetIsVisible(true);
        node->PlayAnimation(m_animName, m_looping);
    }
    return true;
}

void ES_PlayHUXAnimation::Cancel()
{
    if (WS_RSGNodeHUXObject* node = ScriptEntities::FindHUXObject(m_id))
        node->StopAnimation();
}
