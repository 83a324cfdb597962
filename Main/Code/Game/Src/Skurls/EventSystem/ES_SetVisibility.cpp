/*
 * Finds the node under a script id, shows or hides it in the way its class needs, then sets its
 * destroyed state to match. An id that finds no node still counts as a successful run.
 */
#include "Skurls/EventSystem/ES_SetVisibility.h"

#include "Skurls/EventSystem/ScriptEntities.h"
#include "Skurls/EventSystem/ScriptObjectTypes.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"

ES_SetVisibility::ES_SetVisibility()
{
    SetFunctionName("Set Visibility");
    AddArgument("ID", "XID", &m_id, 4);
    AddArgument("IsVisible", "bool", &m_isVisible, 1);
    m_bChain = true;
}

bool ES_SetVisibility::Run()
{
    WS_RSGNodeTrigger* node = ScriptEntities::FindNode(m_id);
    if (node == nullptr)
        return true;
    if (node->GetType() == ScriptObjectTypes::kNodeText)
        node->SetInvisible(!m_isVisible);
    else if (node->GetType() == ScriptObjectTypes::kNodeHUXObject)
        static_cast<WS_RSGNodeHUXObject*>(node)->SetIsVisible(m_isVisible);
    // Done for node types without a visibility call above as well.
    node->SetDestroyed(!m_isVisible);
    return true;
}
