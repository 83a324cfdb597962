/*
 * Clears the destroyed flag of the node under the id and places it at Position, passing over text
 * nodes before the lookup.
 */
#include "Skurls/EventSystem/ES_RespawnNode.h"

#include "Skurls/EventSystem/ScriptEntities.h"
#include "Skurls/EventSystem/ScriptObjectTypes.h"
#include "WorldSystem/Runtime/WS_RSGNodeTrigger.h"

ES_RespawnNode::ES_RespawnNode()
{
    SetFunctionName("Respawn Node");
    AddArgument("ID", "XID", &m_id, 4);
    AddArgument("Position", "XVector2f", &m_position, 8);
}

bool ES_RespawnNode::Run()
{
    // Text nodes are shown and hidden, never destroyed: they take no respawn.
    if (m_id.GetType() == ScriptObjectTypes::kNodeText)
        return true;
    if (WS_RSGNodeTrigger* node = ScriptEntities::FindNode(m_id))
    {
        // The flag is not tested first, so a node that was never destroyed is moved as well.
        node->SetDestroyed(false);
        node->SetTranslation(m_position);
    }
    return true;
}
