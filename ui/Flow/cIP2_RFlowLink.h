// cIP2_RFlowLink: an edge of the menu flow, owned by the flow item it leaves: the plug index
// that selects it and the id of the flow item it leads to.
#pragma once

#include <cstdint>
#include <string>

#include <rapidjson/fwd.h>

class cIP2_RFlowBase;

class cIP2_RFlowLink
{
public:
    // Clears the id, the target, the name, the index and the owner.
    void Reset();
    // Reads "m_LinkID", "m_LinkName", "m_Plug"."m_ConnectedToID" and "m_LinkIndex". True.
    bool Load(const rapidjson::Value& record);

    uint32_t GetID() const { return m_ID; }
    void SetID(uint32_t id) { m_ID = id; }
    const std::string& GetName() const { return m_LinkName; }
    void SetName(const char* name) { m_LinkName = name != nullptr ? name : ""; }

    uint32_t m_ID = 0;
    std::string m_LinkName;
    uint32_t m_ConnectedToID = 0;
    uint32_t m_LinkIndex = 0;
    cIP2_RFlowBase* m_pOwner = nullptr;
};
