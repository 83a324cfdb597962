// The world system's prefab load: a prefab resource's document read into a scene graph, with
// the chain of prefabs being loaded around it handed down so that no prefab is loaded inside
// itself.
#include <vector>

#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "WorldSystem/Nodes/WS_PrefabLoadChain.h"
#include "WorldSystem/SceneGraph/WS_PrefabDocument.h"
#include "WorldSystem/SceneGraph/WS_SceneGraph.h"
#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/Driver/WS_System.h"

namespace
{
// A prefab refused for the chain goes on the failure list as the innermost failure.
bool RefuseForChain(XID id, std::vector<XID>* failedIDs, const WS_PrefabLoadChain* chain)
{
    if (!WS_PrefabLoadChain::Refuses(chain, id))
        return false;
    WSRM_Printf("Problem Loading Local SceneGraph from Resource --> Direct self-reference");
    if (failedIDs != nullptr)
        failedIDs->push_back(id);
    return true;
}
} // namespace

bool WS_System::LoadPrefab(XID id, WS_SceneGraph* target, WS_PrefabHeader* header, const XID* loadingPrefabID,
                           std::vector<XID>* failedIDs, const WS_PrefabLoadChain* chain)
{
    WS_PrefabHeader scratch;
    WS_PrefabHeader& out = header != nullptr ? *header : scratch;
    out = WS_PrefabHeader();
    out.m_Version = 1.0f;
    if (RefuseForChain(id, failedIDs, chain))
        return false;
    static const WS_PrefabMessages kMessages = {
        "Problem Loading Prefab from Resource[%s][%d]",
        "Problem Loading Local SceneGraph from Resource[%s]",
        "WS_System::LoadPrefab --> Problem loading prefab file [%s]",
        true,
        "WS_System::LoadPrefab --> Problem Parsing World JSON File [%s]",
        false,
    };
    WSJsonDocument document;
    if (WS_ReadPrefabDocument(id, document, kMessages) == nullptr)
        return false;
    return LoadPrefabFromDocument(id, document.GetRoot(), target, &out, loadingPrefabID, failedIDs, chain);
}

bool WS_System::LoadPrefabFromDocument(XID id, const rapidjson::Value& document, WS_SceneGraph* target,
                                       WS_PrefabHeader* header, const XID* loadingPrefabID,
                                       std::vector<XID>* failedIDs, const WS_PrefabLoadChain* chain)
{
    WS_PrefabHeader scratch;
    WS_PrefabHeader& out = header != nullptr ? *header : scratch;
    out = WS_PrefabHeader();
    out.m_Version = 1.0f;
    if (id.GetType() == 0 || id.GetIndex() == 0)
    {
        WSRM_Printf("Problem Loading Local Prefab from Resource --> ResourceID is not valid");
        return false;
    }
    if (target == nullptr)
    {
        WSRM_Printf("Problem Loading Prefab from Resource --> Need a Scenegraph!");
        return false;
    }
    if (RefuseForChain(id, failedIDs, chain))
        return false;
    target->Initialise();
    WS_ReadPrefabHeader(document, out);

    // A world load gives no failure list; the prefab keeps one of its own, so that a cycle
    // found below still fails this load.
    std::vector<XID> ownFailures;
    std::vector<XID>* failures = failedIDs != nullptr ? failedIDs : &ownFailures;
    const WS_PrefabLoadChain link(id, chain);
    target->SerialiseIn(document, loadingPrefabID, failures, &link);
    if (!failures->empty())
    {
        if (failedIDs != nullptr)
            failedIDs->push_back(id);
        return false;
    }
    if (WS_SGNodeBase* root = target->GetRootNode())
        root->SetTranslation(0.0f, 0.0f);
    return true;
}
