/*
 * Holds the loading and clearing of one flow link, whose owner only Reset touches here.
 */
#include "ui/Flow/cIP2_RFlowLink.h"

#include "ui/Base/cIPB_JsonRead.h"
#include "ui/Flow/cIP2_FlowRead.h"

void cIP2_RFlowLink::Reset()
{
    m_ID = 0;
    m_ConnectedToID = 0;
    m_LinkName.clear();
    m_LinkIndex = 0;
    m_pOwner = nullptr;
}

bool cIP2_RFlowLink::Load(const rapidjson::Value& record)
{
    m_ID = cIP2_FlowRead::Unsigned(record, "m_LinkID");
    cIP2_FlowRead::Text(record, "m_LinkName", &m_LinkName);
    const rapidjson::Value* plug = cIPB_JsonMember(record, "m_Plug");
    // A missing plug, or one that is no object, gives target 0, which the exception's target
    // lookup rejects.
    m_ConnectedToID = plug != nullptr && plug->IsObject() ? cIP2_FlowRead::Unsigned(*plug, "m_ConnectedToID") : 0u;
    m_LinkIndex = cIP2_FlowRead::Unsigned(record, "m_LinkIndex");
    return true;
}
