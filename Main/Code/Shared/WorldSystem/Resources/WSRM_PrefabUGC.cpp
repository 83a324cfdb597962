#include "WorldSystem/Resources/WSRM_PrefabUGC.h"

#include <cstring>

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Json/WSJsonIndexed.h"
#include "WorldSystem/Resources/WSRM_System.h"

WSRM_PrefabUGC::WSRM_PrefabUGC()
{
    ResetOwn();
}

void WSRM_PrefabUGC::Reset()
{
    WSRM_Prefab::Reset();
    ResetOwn();
}

void WSRM_PrefabUGC::ResetOwn()
{
    // The list is taken first: removing a resource must not reach back into it.
    std::vector<RegisteredEntry> entries;
    entries.swap(m_entries);
    for (const RegisteredEntry& entry : entries)
    {
        // The prefab never removes itself: it is the object being reset.
        if (entry.id == m_ID && WSRM_System::GetInstance()->GetResource(entry.id) == this)
            continue;
        WSRM_System::GetInstance()->RemoveResource(entry.id);
    }
    m_sceneGraphText.Clear();
    m_flag = 0;
    m_value = 0;
}

void WSRM_PrefabUGC::AddRegisteredEntry(XID id, const char* nodeName)
{
    m_entries.push_back({id, WSRM_String(nodeName)});
}

uint32_t WSRM_PrefabUGC::FixUpSceneGraph(rapidjson::Document& document)
{
    if (!document.IsObject())
        return kFail;
    rapidjson::Value::MemberIterator found = document.FindMember("scenegraph");
    if (found == document.MemberEnd() || !found->value.IsObject())
        return kFail;
    rapidjson::Value& sceneGraph = found->value;
    const uint32_t nodeCount = sceneGraph.HasMember("nodeloop") && sceneGraph["nodeloop"].IsNumber()
                                   ? WSJson::asUInt(sceneGraph["nodeloop"])
                                   : 0;
    if (m_entries.empty())
        return 0;

    // Only the nodes present are visited, whatever count the document claims.
    const std::vector<WSJson::IndexedMember> nodes = WSJson::IndexedMembers(sceneGraph, "Node_[", "]", nodeCount);
    bool everyEntryMatched = true;
    for (const RegisteredEntry& entry : m_entries)
    {
        bool matched = false;
        for (const WSJson::IndexedMember& node : nodes)
        {
            if (!node.value->IsObject())
                continue;
            rapidjson::Value::MemberIterator base = node.value->FindMember("WS_SGNodeBase");
            if (base == node.value->MemberEnd() || !base->value.IsObject())
                continue;
            rapidjson::Value::MemberIterator name = base->value.FindMember("m_Name");
            if (name == base->value.MemberEnd() || !name->value.IsString() || name->value.GetStringLength() == 0 ||
                entry.nodeName.IsEmpty() ||
                name->value.GetStringLength() != static_cast<rapidjson::SizeType>(entry.nodeName.GetLength()) ||
                std::memcmp(name->value.GetString(), entry.nodeName.GetText(), name->value.GetStringLength()) != 0)
                continue;
            const WSRM_Resource* resource = WSRM_System::GetInstance()->GetResource(entry.id);
            if (resource == nullptr)
                continue;
            matched = true;
            rapidjson::Value::MemberIterator resID = base->value.FindMember("m_ResID");
            if (resID != base->value.MemberEnd())
                resID->value.SetUint(resource->GetID()->GetFull());
        }
        everyEntryMatched = everyEntryMatched && matched;
    }
    return everyEntryMatched ? 0 : kFail;
}
