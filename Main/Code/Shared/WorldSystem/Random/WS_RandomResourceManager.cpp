/*
 * Hands out random prefab pieces cloned from one original per definition and theme, and takes them
 * back. GetRandomPrefab builds or finds the definition's database and puts the new clone in the
 * placed list; the release methods undo that. The placed list and the level index hold plain
 * pointers to clones, so every path that destroys clones also drops them from both. Textures of
 * the originals wait in a queue that ProcessPendingTextures works off in time slices and
 * BindAllPending empties in one go.
 */
#include "WorldSystem/Random/WS_RandomResourceManager.h"

#include <algorithm>

#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_IRandomInformationProvider.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabRandom.h"
#include "WorldSystem/Nodes/WS_SGNodeTexture.h"
#include "WorldSystem/Resources/WSRM_Resource.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Theme.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/HuxClock.h"

WS_RandomResourceManager::WS_RandomResourceManager()
{
    m_Placed.reserve(kPlacedReserve);
}

WS_RandomResourceManager::~WS_RandomResourceManager() = default;

// The returned node belongs to the caller; GetRandomPrefab passes it on to a database as its
// original.
WS_SGNodeBase* WS_RandomResourceManager::CreatePrefabNode(uint32_t resourceType, XID resourceID,
                                                          const XVector2f& position)
{
    if (resourceID.GetType() == 0 || resourceID.GetIndex() == 0)
        return nullptr;
    uint16_t nodeType = 0;
    if (resourceType == g_XIDTypeNumbers.RM_TYPE_PREFAB_RANDOM_GROUP)
        nodeType = g_XIDTypeNumbers.WS_TYPE_NODE_PREFAB_RANDOM;
    else if (resourceType == g_XIDTypeNumbers.RM_TYPE_PREFAB_LAND)
        nodeType = g_XIDTypeNumbers.WS_TYPE_NODE_PREFAB;
    else
        return nullptr;
    WS_SceneGraph& graph = WS_System::GetInstance()->GetWorldSceneGraph();
    WS_SGNodeBase* node = graph.CreateNode(nodeType, 0, nullptr, false, false);
    auto* prefab = dynamic_cast<WS_SGNodePrefab*>(node);
    // The cast is null for a missing node as well as for one of another class, so this branch
    // covers both along with a failed load. Deleting a null pointer does nothing.
    if (prefab == nullptr || !prefab->LoadLocal(resourceID))
    {
        delete node;
        return nullptr;
    }
    node->SetTranslation(position);
    return node;
}

void WS_RandomResourceManager::QueueTextures(WS_SGNodeBase* node)
{
    std::vector<WS_SGNodeTexture*> found;
    WS_Utility::CollectNodesTypeIfActive(node, found);
    // No check for duplicates: a texture queued twice is simply bound twice, and
    // ForgetQueuedTextures removes every copy.
    m_PendingTextures.insert(m_PendingTextures.end(), found.begin(), found.end());
}

void WS_RandomResourceManager::ForgetQueuedTextures(WS_SGNodeBase* node)
{
    if (node == nullptr || m_PendingTextures.empty())
        return;
    std::vector<WS_SGNodeTexture*> doomed;
    WS_Utility::ExecuteOnNodesType<WS_SGNodeTexture>(node, [&doomed](WS_SGNodeTexture* texture) { doomed.push_back(texture); });
    // Sorted for the binary search below, so the queue is cleaned in one pass however many
    // textures the subtree has.
    std::sort(doomed.begin(), doomed.end());
    m_PendingTextures.erase(std::remove_if(m_PendingTextures.begin(), m_PendingTextures.end(),
                                           [&doomed](WS_SGNodeTexture* texture) {
                                               return std::binary_search(doomed.begin(), doomed.end(), texture);
                                           }),
                            m_PendingTextures.end());
}

void WS_RandomResourceManager::BindAllPending()
{
    // A slice answers true even when it binds the last texture, so the loop ends on one more call
    // that finds the queue empty. The caller is blocked until then.
    while (ProcessPendingTextures())
    {
    }
}

// The create flag chooses between the two halves: without it an existing database is looked up,
// with it the lookup is skipped and the database is built anew even if one exists. A null result
// is normal for registerDef, so it does not tell success from failure there.
WS_SGNodePrefabRandom* WS_RandomResourceManager::GetRandomPrefab(uint32_t resourceType, const XString& theme,
                                                                 const RandomResourceDef& def, bool registerDef,
                                                                 bool loadNow, bool queueTextures, bool create)
{
    ThemeDatabases& databases = m_Databases[theme];
    WS_SGNodeBase* instance = nullptr;
    if (!create)
    {
        auto found = std::find_if(databases.begin(), databases.end(),
                                  [&def](const auto& entry) { return entry.first.isEqual(def); });
        if (found != databases.end())
        {
            if (registerDef)
            {
                QueueTextures(found->second->GetOriginalNode());
                if (queueTextures && loadNow)
                    BindAllPending();
                return nullptr;
            }
            instance = found->second->AddInstance();
        }
    }
    // When nothing was found and create is off, instance is still null; control then runs on to
    // the end and null is returned.
    if (instance == nullptr && create)
    {
        if (!def.IsSpecified())
            return nullptr;
        WSRM_System* resources = WSRM_System::GetInstance();
        const WSRM_Theme* themeEntry = resources->GetThemeManager().FindByName(theme);
        // A theme without an entry is no error at this point: the path is built with a default id.
        const XID themeID = themeEntry != nullptr ? *themeEntry->GetID() : XID();
        WSRM_String fullPath;
        WSRM_String relativePath;
        if (!resources->BuildPrefabPath(def.m_Filename, resourceType, themeID, fullPath, relativePath))
            return nullptr;
        WSRM_Resource* resource = resources->FindResource(relativePath.GetText(), resourceType);
        if (resource == nullptr)
            return nullptr;
        // The new node is made before the old database is touched. If the path, the resource or
        // the load fails, the existing database and its placed clones stay as they were.
        WS_SGNodeBase* node = CreatePrefabNode(resourceType, *resource->GetID(), {0.0f, 0.0f});
        if (node == nullptr)
            return nullptr;
        // Mirrored before it becomes the original and before AddInstance is first called on it.
        if (def.m_bFlipped)
            node->MirrorX();
        // A reference to the map's own pointer, so the assignment further down replaces the
        // database in place.
        std::unique_ptr<WS_RandomResourceDatabase>& database = databases[def];
        // A database made again takes its former instances and original with it: none may stay
        // placed, and none of the original's textures queued.
        if (database)
        {
            // The clones' addresses come from the old database, so this has to be done before it
            // is replaced.
            for (uint32_t slot = 0; slot < static_cast<uint32_t>(database->GetCount()); ++slot)
                m_Placed.erase(std::remove(m_Placed.begin(), m_Placed.end(), database->GetInstance(slot)),
                               m_Placed.end());
            // The queue holds plain pointers; one left behind would make ProcessPendingTextures
            // bind a destroyed texture.
            ForgetQueuedTextures(database->GetOriginalNode());
        }
        // Its former instances are destroyed with it.
        m_LevelZones.Clear();
        database = std::make_unique<WS_RandomResourceDatabase>();
        database->SetOriginalNode(node);
        if (registerDef)
        {
            if (queueTextures)
            {
                QueueTextures(node);
                if (loadNow)
                    BindAllPending();
            }
            return nullptr;
        }
        instance = database->AddInstance();
    }
    // A clone entering the world may sit where a node it replaced was indexed.
    m_LevelZones.Forget(instance);
    auto* placed = dynamic_cast<WS_SGNodePrefabRandom*>(instance);
    if (placed != nullptr)
        m_Placed.push_back(placed);
    return placed;
}

// The placed list is the gate: a second release of the same instance finds nothing and returns.
// theme and def must be the ones the piece was requested with, since they alone lead to its
// database; otherwise it leaves the list but is not handed back.
void WS_RandomResourceManager::ReleaseRandomPrefab(const XString& theme, const RandomResourceDef& def,
                                                   WS_SGNodePrefabRandom* instance)
{
    auto placed = std::find(m_Placed.begin(), m_Placed.end(), instance);
    if (placed == m_Placed.end())
        return;
    // The list and the index let go of the instance first, while the pointer is still good,
    // because RemoveInstance may end its life.
    m_Placed.erase(placed);
    m_LevelZones.Forget(instance);
    ThemeDatabases& databases = m_Databases[theme];
    auto found = databases.find(def);
    if (found != databases.end())
        found->second->RemoveInstance(instance);
}

// The texture queue can stay as it is, since only textures of originals are ever queued and the
// originals remain in their databases.
void WS_RandomResourceManager::ReleaseAllRandomPrefabs()
{
    for (auto& theme : m_Databases)
        for (auto& entry : theme.second)
            entry.second->RemoveAllInstances();
    m_Placed.clear();
    m_LevelZones.Clear();
}

void WS_RandomResourceManager::Clear()
{
    ReleaseAllRandomPrefabs();
    // Emptied before the databases go, as the queued textures belong to their originals.
    m_PendingTextures.clear();
    m_Shown.clear();
    m_Databases.clear();
}

void WS_RandomResourceManager::ReleaseThemeResources(const XString& theme)
{
    // Indexing adds an empty entry for an unknown theme, so the loop then has nothing to do.
    for (auto& entry : m_Databases[theme])
        entry.second->ReleaseResources();
}

void WS_RandomResourceManager::LoadThemeTextures(const XString& theme, bool loadNow)
{
    for (auto& entry : m_Databases[theme])
    {
        QueueTextures(entry.second->GetOriginalNode());
        // Binds the whole queue, including textures queued earlier for other themes.
        if (loadNow)
            BindAllPending();
    }
}

bool WS_RandomResourceManager::ProcessPendingTextures()
{
    if (m_PendingTextures.empty())
        return false;
    const uint32_t start = static_cast<uint32_t>(HuxGetTickCount());
    // The time is checked before each texture and not during it, so one slow texture can overrun
    // the 20 ms. The unsigned difference survives a wrap of the tick count: from 0xFFFFFFFA to 4
    // it gives 10.
    while (!m_PendingTextures.empty() && static_cast<uint32_t>(HuxGetTickCount()) - start < kTextureBudgetMs)
    {
        WS_SGNodeTexture* texture = m_PendingTextures.back();
        texture->GetTextureResource();
        texture->EnsureExtraData();
        m_PendingTextures.pop_back();
    }
    return true;
}

RandomResourceDef WS_RandomResourceManager::ResolveResourceDef(const RandomResourceDef& def,
                                                               WS_IRandomInformationProvider* branch)
{
    // A definition that is already specified returns before the branch is asked, so its current
    // pick is left alone.
    if (def.IsSpecified())
        return def;
    if (branch != nullptr && branch->GetResourceCount() > 0)
    {
        branch->PickRandomResource();
        if (branch->GetPickedResource().IsSpecified())
            return branch->GetPickedResource();
    }
    // Still unspecified here. GetRandomPrefab with create answers null for such a definition, so a
    // caller can pass it on unchecked.
    return def;
}
