/*
 * Keeps the list of resources a user-made prefab registered and ties them to its scene graph by
 * node name. AddRegisteredEntry fills the list, FixUpSceneGraph reads it to write ids into the
 * document, and Reset goes through ResetOwn, which removes the listed resources from WSRM_System.
 * Fix-up therefore has to run before a reset empties the list.
 */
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
    // The base reset leaves m_ID alone, so ResetOwn can still recognise this prefab's own entry.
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
    rapidjson::Value* sceneGraph = WSJson::MemberOf(document, "scenegraph");
    if (sceneGraph == nullptr || !sceneGraph->IsObject())
        return kFail;
    const rapidjson::Value* count = WSJson::MemberOf(*sceneGraph, "nodeloop");
    const uint32_t nodeCount = count != nullptr && count->IsNumber() ? WSJson::asUInt(*count) : 0;
    if (m_entries.empty())
        return 0;

    // Only the nodes present are visited, whatever count the document claims.
    const std::vector<WSJson::IndexedMember> nodes = WSJson::IndexedMembers(*sceneGraph, "Node_[", "]", nodeCount);
    bool everyEntryMatched = true;
    for (const RegisteredEntry& entry : m_entries)
    {
        bool matched = false;
        // The scan goes on after a match, so several nodes of one name all receive the id.
        for (const WSJson::IndexedMember& node : nodes)
        {
            rapidjson::Value* base = WSJson::MemberOf(*node.value, "WS_SGNodeBase");
            const rapidjson::Value* name = base != nullptr ? WSJson::MemberOf(*base, "m_Name") : nullptr;
            // Empty names never match, so an entry registered without a node name makes the result
            // kFail.
            if (name == nullptr || !name->IsString() || name->GetStringLength() == 0 || entry.nodeName.IsEmpty() ||
                name->GetStringLength() != static_cast<rapidjson::SizeType>(entry.nodeName.GetLength()) ||
                std::memcmp(name->GetString(), entry.nodeName.GetText(), name->GetStringLength()) != 0)
                continue;
            const WSRM_Resource* resource = WSRM_System::GetInstance()->GetResource(entry.id);
            if (resource == nullptr)
                continue;
            // A node without m_ResID still counts as a match, though nothing is written to it.
            matched = true;
            if (rapidjson::Value* resID = WSJson::MemberOf(*base, "m_ResID"))
                resID->SetUint(resource->GetID()->GetFull());
        }
        // One failed entry does not stop the others: on kFail the document may already hold new
        // ids.
        everyEntryMatched = everyEntryMatched && matched;
    }
    return everyEntryMatched ? 0 : kFail;
}
