#include "WorldSystem/Nodes/WS_SGNodePrefab.h"

#include <json/value.h>
#include <rapidjson/document.h>

#include "WorldSystem/Files/WSRM_Printf.h"
#include "WorldSystem/Files/WS_ReadWholeFile.h"
#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Json/WSJsonDocument.h"
#include "WorldSystem/Nodes/WS_NodeJson.h"
#include "WorldSystem/Nodes/WS_SGNodeTexture.h"
#include "WorldSystem/Resources/WSRM_Resource.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "WorldSystem/WS_System.h"

namespace
{
// The chain of prefab ids being loaded on this thread, outermost first: an id already in it
// would load itself for ever.
thread_local XID t_loading[WS_SGNodePrefab::kMaxLoadDepth];
thread_local uint32_t t_loadingDepth = 0;

bool IsBeingLoaded(XID id)
{
    for (uint32_t i = 0; i < t_loadingDepth; ++i)
        if (t_loading[i] == id)
            return true;
    return false;
}
} // namespace

WS_SGNodePrefab::WS_SGNodePrefab()
{
    Reset();
}

WS_SGNodePrefab* WS_SGNodePrefab::Clone() const
{
    return MakeCopy(*this);
}

void WS_SGNodePrefab::CopyFrom(const WS_SGNodePrefab& source)
{
    if (&source == this)
        return;
    WS_SGNodeBase::CopyFrom(source);
    m_LocalSceneGraph.Assign(source.m_LocalSceneGraph);
    m_bUnique = source.m_bUnique;
}

void WS_SGNodePrefab::Reset()
{
    WS_SGNodeBase::Reset();
    m_LocalSceneGraph.Reset();
    m_bUnique = false;
    SetColour(204.0f / 255.0f, 114.0f / 255.0f, 20.0f / 255.0f, 1.0f);
}

bool WS_SGNodePrefab::SerialiseIn(const rapidjson::Value& object)
{
    WS_SGNodeBase::SerialiseIn(object);
    const XID resource = GetResID();
    if (resource.GetType() != 0 && resource.GetIndex() != 0 && !LoadLocal(resource))
        return false;
    const rapidjson::Value* block = WS_NodeJson::FindMember(object, "WS_SGNodePrefab");
    if (block == nullptr)
        return false;
    m_bUnique = WSJson::asBool(WSJson::get(*block, "m_bUnique", rapidjson::Value(false)));
    DirtySet(kWSDirty_All);
    return true;
}

bool WS_SGNodePrefab::SerialiseOut(Json::Value& object) const
{
    Json::Value* block = WS_NodeJson::WriteBaseThenMember(*this, object, "WS_SGNodePrefab");
    if (block == nullptr)
        return false;
    (*block)["m_bUnique"] = m_bUnique;
    return true;
}

bool WS_SGNodePrefab::LoadLocal(XID id)
{
    if (id.GetType() == 0 || id.GetIndex() == 0)
    {
        WSRM_Printf("Problem Loading Local SceneGraph from Resource --> ResourceID is not valid");
        return false;
    }
    if (IsBeingLoaded(id) || t_loadingDepth >= kMaxLoadDepth)
    {
        WSRM_Printf("Problem Loading Local SceneGraph from Resource --> Direct self-reference");
        return false;
    }
    m_LocalSceneGraph.Initialise();
    SetResID(id);
    WSRM_Resource* resource = WSRM_System::GetInstance()->GetResource(id);
    if (resource == nullptr)
    {
        WSRM_Printf("Problem Loading Local SceneGraph from Resource[%s][%d]", id.GetTypeName(), id.GetIndex());
        return false;
    }
    WSJsonDocument document;
    bool parsed = false;
    if (resource->GetFileData() != nullptr)
        parsed = document.Parse(resource->GetFileData(), resource->GetFileSize());
    else if (WS_System::GetInstance()->isEditorMode() && resource->GetFileName() != nullptr)
    {
        uint32_t size = 0;
        if (uint8_t* bytes = WS_ReadWholeFile(resource->GetFileName(), size))
        {
            parsed = document.Parse(bytes, size);
            delete[] bytes;
        }
    }
    if (!parsed)
    {
        WSRM_Printf("WS_SGNodePrefab::LoadLocal --> Problem Parsing World JSON File [%s]",
                    resource->GetFileName() != nullptr ? resource->GetFileName() : "");
        return false;
    }
    resource->FixUpSceneGraph(document.GetDocument());

    t_loading[t_loadingDepth++] = id;
    const bool read = m_LocalSceneGraph.SerialiseIn(document.GetRoot(), nullptr, nullptr);
    --t_loadingDepth;
    if (!read)
        return false;
    if (WS_SGNodeBase* root = m_LocalSceneGraph.GetRootNode())
        root->SetTranslation(0.0f, 0.0f);
    DirtySet(kWSDirty_All);
    return true;
}

bool WS_SGNodePrefab::RenderWithColour(const float* colour, bool useTier3Layer, bool recurse)
{
    if (!isActive() || IsInvisible())
        return false;
    WS_Utility::ForEachRoot(&m_LocalSceneGraph, [&](WS_SGNodeBase* node) {
        if (node->isActive() && !node->IsInvisible())
            node->RenderWithColour(colour, useTier3Layer, recurse);
    });
    RenderChildrenWithColour(colour, useTier3Layer);
    return true;
}

void WS_SGNodePrefab::__ED_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                  float parentAngle)
{
    WS_SGNodeBase::__ED_Update(parentFlags, parentActive, parentMatrix, parentAngle);
    UpdateLocal(parentFlags, true);
}

void WS_SGNodePrefab::__RT_Update(uint32_t parentFlags, bool parentActive, const XMatrix4f& parentMatrix,
                                  float parentAngle)
{
    WS_SGNodeBase::__RT_Update(parentFlags, parentActive, parentMatrix, parentAngle);
    UpdateLocal(parentFlags, false);
}

void WS_SGNodePrefab::UpdateLocal(uint32_t parentFlags, bool editor)
{
    // The local graph follows the node wherever it went: every bit is redone below it.
    const uint32_t flags = parentFlags | GetFlags() | kWSDirty_All;
    const bool active = isActive() && IsParentActive();
    WS_Utility::ForEachRoot(&m_LocalSceneGraph, [&](WS_SGNodeBase* node) {
        if (editor)
            node->__ED_Update(flags, active, GetGlobalMatrix(), GetGlobalAngle());
        else
            node->__RT_Update(flags, active, GetGlobalMatrix(), GetGlobalAngle());
    });
}

void WS_SGNodePrefab::ReleaseResources()
{
    WS_Utility::ForEachRoot(&m_LocalSceneGraph, [](WS_SGNodeBase* root) {
        WS_Utility::ExecuteOnNodesType<WS_SGNodeTexture>(root, [](WS_SGNodeTexture* node) { node->ReleaseTexture(); });
    });
}
