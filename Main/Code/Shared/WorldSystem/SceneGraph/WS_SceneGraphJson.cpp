// The scene graph's document form: the "scenegraph" member of a world or prefab document, whose
// "Node_[%d]" entries each name their node's id and their parent's, so the tree is linked once
// every entry is read.
#include <cmath>
#include <cstdint>

#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Json/WSJsonIndexed.h"
#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Nodes/WS_PrefabLoadChain.h"
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"
#include "WorldSystem/Driver/WS_System.h"

namespace
{
// "nodeloop" as a count of entries: a positive number (a fraction is cut), anything else none.
// The entries that can exist are those present, so a count past 32 bits means all of them.
uint32_t EntryCount(const rapidjson::Value& block)
{
    const rapidjson::Value none;
    const rapidjson::Value& loop = WSJson::get(block, "nodeloop", none);
    if (!loop.IsNumber())
        return 0;
    if (loop.IsUint64())
        return loop.GetUint64() > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(loop.GetUint64());
    if (loop.IsInt64())
        return 0;
    const double value = loop.GetDouble();
    if (!(value >= 1.0))
        return 0;
    return value >= 4294967295.0 ? UINT32_MAX : static_cast<uint32_t>(std::trunc(value));
}

// The editor reads only nodes whose resource the workspace has: an entry naming a resource
// index the resource system does not know is reported and dropped.
bool NamesMissingResource(const rapidjson::Value& entry)
{
    const rapidjson::Value none;
    const rapidjson::Value& base = WSJson::get(entry, "WS_SGNodeBase", none);
    if (!base.IsObject())
        return false;
    const rapidjson::Value& resource = WSJson::get(base, "m_ResID", none);
    if (!resource.IsNumber())
        return false;
    XID id;
    id.SetFull(WSJson::asUInt(resource));
    if (id.GetIndex() == 0 || WSRM_System::GetInstance()->GetResource(id) != nullptr)
        return false;
    WSRM_Printf("Problem during - Serialising In Scenegraph - Resource ID %d doesn't exist in this user "
                "workspace : skipping node creation",
                static_cast<int>(id.GetIndex()));
    return true;
}
} // namespace

bool WS_SceneGraph::SerialiseIn(const rapidjson::Value& value, const XID* loadingPrefabID,
                                std::vector<XID>* failedIDs, const WS_PrefabLoadChain* chain)
{
    Initialise();
    const rapidjson::Value none;
    const rapidjson::Value& block = WSJson::get(value, "scenegraph", none);
    if (WSJson::isNull(block))
        return false;

    // A read that is no prefab load holds the budget every prefab inside it draws from, however
    // many top-level prefab nodes it has.
    const WS_PrefabLoadChain root = WS_PrefabLoadChain::ForRead();
    const WS_PrefabLoadChain* loads = chain != nullptr ? chain : &root;
    // Only the entries present are visited, in index order, however large the count.
    for (const WSJson::IndexedMember& entry : WSJson::IndexedMembers(block, "Node_[", "]", EntryCount(block)))
        if (!ReadEntry(*entry.value, loadingPrefabID, failedIDs, loads))
        {
            // Out of prefab loads: the read leaves no part-built graph behind.
            if (chain == nullptr && WS_PrefabLoadChain::RanOut(&root))
            {
                WSRM_PrintError("WS_SceneGraph::SerialiseIn --> Too many prefab loads in one read [%u] : "
                                "nothing kept",
                                static_cast<unsigned>(root.GetLoads()));
                Initialise();
            }
            return false;
        }
    RebuildTree();
    return true;
}

bool WS_SceneGraph::ReadEntry(const rapidjson::Value& entry, const XID* loadingPrefabID,
                              std::vector<XID>* failedIDs, const WS_PrefabLoadChain* chain)
{
    if (WSJson::isNull(entry))
        return true;
    const rapidjson::Value none;
    XID id;
    id.SetFull(WSJson::getUInt(WSJson::get(entry, "WSIDBase", none), "m_ID", 0));
    if (id.GetType() == 0 || id.GetIndex() == 0)
        return true;
    uint16_t type = id.GetType();
    if (XID_TypeNumbers::IsLegacyNumber(type))
        type = XID_TypeNumbers::FromLegacyNumber(type);
    if (WS_System::GetInstance()->isEditorMode() && NamesMissingResource(entry))
        return true;

    // A type without a class, an index another entry holds or one past the table gives no
    // node; the rest of the document still reads.
    WS_SGNodeBase* node = CreateNode(type, id.GetIndex(), nullptr, true, true);
    if (node == nullptr)
        return true;
    // The context lives on the loader's stack: the node holds it only while it reads.
    const bool context = loadingPrefabID != nullptr || failedIDs != nullptr || chain != nullptr;
    if (context)
        node->SetLoadContext(loadingPrefabID, failedIDs, chain);
    const bool read = node->SerialiseIn(entry);
    if (context)
        node->SetLoadContext(nullptr, nullptr, nullptr);
    return read;
}

void WS_SceneGraph::RebuildTree()
{
    const uint32_t bound = m_uid.GetOptimizedLoopMax();
    for (uint32_t i = 0; i < bound && i <= kMaxNodes; ++i)
    {
        WS_SGNodeBase* node = m_nodes[i];
        if (node == nullptr)
            continue;
        const XID parentID = node->GetParentID();
        if (parentID.GetType() == 0 || parentID.GetIndex() == 0)
            continue;
        // A parent that would close a loop (the node itself, or one below it) is refused by
        // SetParent, and the node stays at the top.
        if (WS_SGNodeBase* parent = GetNode(parentID.GetIndex()))
            node->SetParent(parent, true);
    }
}
