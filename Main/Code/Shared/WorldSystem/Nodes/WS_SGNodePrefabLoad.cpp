// The prefab node's document side: its JSON object, and the load of its local graph from a
// prefab resource. Both hand the nodes they read the chain of prefabs being loaded around them,
// so a prefab never loads inside itself however the cycle is made.
#include <json/value.h>

#include <vector>

#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "WorldSystem/Nodes/WS_NodeJson.h"
#include "WorldSystem/Nodes/WS_PrefabLoadChain.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/Resources/WSRM_Resource.h"
#include "WorldSystem/SceneGraph/WS_PrefabDocument.h"
#include "WorldSystem/Driver/WS_System.h"

namespace
{
// Both halves must be non-zero: an id with a type but index 0 names no resource here.
bool IsValid(XID id)
{
    return id.GetType() != 0 && id.GetIndex() != 0;
}

// Keeps a null pointer from reaching a %s in the messages and name formats below.
const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}
} // namespace

bool WS_SGNodePrefab::SerialiseIn(const rapidjson::Value& object)
{
    WS_System* system = WS_System::GetInstance();
    system->LoadingGraphicalCallback();
    if (!WS_SGNodeBase::SerialiseIn(object))
    {
        WSRM_Printf("WS_SGNodePrefab: Problem Loading Base Node Information [%s][%d]", OrEmpty(GetName()),
                    static_cast<int>(GetID()->GetIndex()));
        return false;
    }

    const XID resource = GetResID();
    // A node without a valid resource id skips the graph load and is still read: its title, type
    // and version stay as they were.
    if (IsValid(resource))
    {
        const XID* loading = GetLoadingPrefabID();
        std::vector<XID>* failed = GetFailedPrefabIDs();
        // Catches the direct case only: a node inside prefab A that names A again. Longer cycles,
        // such as A holding B holding A, are left to the load chain passed to LoadPrefab.
        if (loading != nullptr && *loading == resource)
        {
            // The list tells the outer loads which id failed, as they may not see this return
            // value.
            if (failed != nullptr)
                failed->push_back(resource);
            return false;
        }
        // Must come before the graph is refilled, because derived classes may hold pointers into
        // the old nodes; the building's areas are such pointers.
        ForgetLocalContent();
        WS_PrefabHeader header;
        if (!system->LoadPrefab(resource, &m_LocalSceneGraph, &header, loading, failed, GetLoadChain()))
        {
            WSRM_Printf("WS_SGNodePrefab: Problem Loading the Local Scenegraph for Node [%s][%d]",
                        OrEmpty(GetName()), static_cast<int>(GetID()->GetIndex()));
            return false;
        }
        // The header is copied only after a successful load, so a failed one leaves the old title,
        // type and version. The type must be set before the conglomerate test below.
        m_Title.Assign(header.m_Title);
        m_Description.Assign(header.m_Description);
        m_ThemeID = header.m_ThemeID;
        m_PrefabType = header.m_Type;
        m_Version = header.m_Version;
    }

    const rapidjson::Value* block = WS_NodeJson::FindMember(object, "WS_SGNodePrefab");
    if (block == nullptr)
        return false;
    m_bUnique = WSJson::getBool(*block, "m_bUnique", false);
    // A conglomerate is made of pieces that keep the priorities they were placed with.
    if (m_PrefabType != g_XIDTypeNumbers.RM_TYPE_PREFAB_CONGLOMERATE)
        SetRenderPriority(GetRenderPriority(), false);
    DirtyAllSet();
    return true;
}

bool WS_SGNodePrefab::WritePrefabPart(Json::Value& object) const
{
    // A null block means the base part failed, and the caller must then add nothing of its own.
    Json::Value* block = WS_NodeJson::WriteBaseThenMember(*this, object, "WS_SGNodePrefab");
    if (block == nullptr)
        return false;
    (*block)["m_bUnique"] = m_bUnique;
    return true;
}

bool WS_SGNodePrefab::SerialiseOut(Json::Value& object) const
{
    return WritePrefabPart(object);
}

bool WS_SGNodePrefab::LoadLocal(XID id)
{
    if (!IsValid(id))
    {
        WSRM_Printf("Problem Loading Local SceneGraph from Resource --> ResourceID is not valid");
        return false;
    }
    const XID* loading = GetLoadingPrefabID();
    std::vector<XID>* failed = GetFailedPrefabIDs();
    if (failed != nullptr)
    {
        // A caller that passes a failure list must also say which prefab is loading; the test
        // below dereferences that id whenever there is a list.
        if (loading == nullptr || !IsValid(*loading))
        {
            WSRM_Printf("Problem Finding Descendant in Local SceneGraph --> Parent Scene ResourceID is not valid");
            return false;
        }
    }
    // Without a list only the chain is asked, so loading may be null in that case. The chain also
    // refuses an id that is being loaded several levels further out.
    if ((failed != nullptr && *loading == id) || WS_PrefabLoadChain::Refuses(GetLoadChain(), id))
    {
        WSRM_Printf("Problem Loading Local SceneGraph from Resource --> Direct self-reference");
        if (failed != nullptr)
            failed->push_back(id);
        return false;
    }

    ForgetLocalContent();
    m_LocalSceneGraph.Initialise();
    SetResID(id);
    static const WS_PrefabMessages kMessages = {
        "Problem Loading Local SceneGraph from Resource[%s][%d]",
        "Problem Loading Local SceneGraph from Resource[%s]",
        "Problem Loading Local SceneGraph from Resource[%s]",
        false,
        "WS_SGNodePrefab::LoadLocal --> Problem Parsing World JSON File [%s]",
        true,
    };
    // Must outlive the graph read below, which takes its values straight from this document.
    WSJsonDocument document;
    WSRM_Resource* resource = WS_ReadPrefabDocument(id, document, kMessages);
    if (resource == nullptr)
        return false;

    WS_PrefabHeader header;
    WS_ReadPrefabHeader(document.GetRoot(), header);
    m_Title.Assign(header.m_Title);
    m_Version = header.m_Version;
    m_Description.Assign(header.m_Description);
    m_PrefabType = header.m_Type;
    m_ThemeID = header.m_ThemeID;
    WSRM_String name;
    // Joins the type description of the resource with this node's own index, not the resource's:
    // node 42 gets a name ending in [42].
    name.Format("%s[%d]", OrEmpty(id.GetTypeDescription()), static_cast<int>(GetID()->GetIndex()));
    SetName(name.GetText());
    // Works on the parsed document, so it has to run before the nodes are read from it.
    resource->FixUpSceneGraph(document.GetDocument());

    // Without a failure list of the caller's the load keeps its own, so a cycle found below
    // still fails it.
    std::vector<XID> ownFailures;
    std::vector<XID>* failures = failed != nullptr ? failed : &ownFailures;
    // Adds id to the chain for the nodes read below, so a nested load of the same id is refused.
    // The link lives on the stack and is valid only during this call.
    const WS_PrefabLoadChain link(id, GetLoadChain());
    m_LocalSceneGraph.SerialiseIn(document.GetRoot(), loading, failures, &link);
    // The list alone decides success; the answer of the graph's read is not used. By now the
    // resource id, name and header fields have already been replaced.
    if (!failures->empty())
    {
        // Passes the failure outwards, so the prefab around this one fails as well.
        if (failed != nullptr)
            failed->push_back(id);
        return false;
    }
    // Drops the offset the document gives the root, so the content sits at the prefab node's own
    // position. An empty graph has no root to move.
    if (WS_SGNodeBase* root = m_LocalSceneGraph.GetRootNode())
        root->SetTranslation(0.0f, 0.0f);
    DirtyAllSet();
    return true;
}
