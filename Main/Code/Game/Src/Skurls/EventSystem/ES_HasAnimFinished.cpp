/*
 * Looks the engine-object node up by id at each test and gives 1 or 0, to be set against a
 * constant 1.
 */
#include "Skurls/EventSystem/ES_HasAnimFinished.h"

#include "Skurls/EventSystem/ScriptEntities.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"

ES_HasAnimFinished::ES_HasAnimFinished()
{
    SetFunctionName("Has Animation Finished");
    AddArgument("ID", "XID", &m_id, 4);
    AddArgument("AnimName", "XString", &m_animName, 8);
}

float ES_HasAnimFinished::GetValue()
{
    const WS_RSGNodeHUXObject* node = ScriptEntities::FindHUXObject(m_id);
    // A missing node reads 0, the same as an unfinished animation.
    return node != nullptr && node->IsAnimationFinished(m_animName) ? 1.0f : 0.0f;
}

float ES_HasAnimFinished::GetCompareValue()
{
    return 1.0f;
}
