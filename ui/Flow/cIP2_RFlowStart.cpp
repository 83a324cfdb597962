/*
 * Reads the flow's start item and registers it with the flow system, which follows its first link
 * once the whole flow file is loaded.
 */
#include "ui/Flow/cIP2_RFlowStart.h"

#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Flow/cIP2_RFlowSystem.h"

uint32_t cIP2_RFlowStart::GetType() const
{
    return g_XIDTypeNumbers.FLOW_TYPE_START;
}

bool cIP2_RFlowStart::GameLoad(const rapidjson::Value& record)
{
    if (!EditorLoad(record))
        cIPB_LogWarning("cIP2_RFlowStart::GameLoad --> problem loading base information");
    if (cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance())
        flow->SetStartItem(this);
    return true;
}
