// WS_RandomResourceManager: the pool of random prefabs the level generator places. Per theme and
// random resource it keeps a database (an original prefab and its clones in the world graph),
// the list of pieces placed in the current level, and the queue of texture nodes still to be
// bound. Its rules decide which candidate of a random prefab to try first (the least used),
// whether a placed piece fits (exclusion zones, textures of pieces drawn in front) and which
// decorations of earlier pieces a new piece hides. Embedded in the generator; one thread at a
// time (the generator's during a job, the main thread between jobs), no lock.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Random/ItemFrequency.h"
#include "WorldSystem/Random/RandomLevelZones.h"
#include "WorldSystem/Random/RandomResourceDef.h"
#include "WorldSystem/Random/WS_RandomResourceDatabase.h"
#include "WorldSystem/Utility/WS_UtilityTempArray.h"
#include "XBase/XString.h"
#include "XMath/XVector.h"

class WS_IRandomInformationProvider;
class WS_SGNodeBase;
class WS_SGNodeDressing;
class WS_SGNodeExclusion;
class WS_SGNodePrefabRandom;
class WS_SGNodeTexture;

class WS_RandomResourceManager
{
public:
    // Texture binding per ProcessPendingTextures call, milliseconds.
    static constexpr uint32_t kTextureBudgetMs = 20;
    static constexpr uint32_t kPlacedReserve = 500;
    // The frequency of a candidate a unique placed piece shows.
    static constexpr uint32_t kUniqueFrequency = 9999;

    struct NameLess
    {
        bool operator()(const XString& a, const XString& b) const
        {
            return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b)) < 0;
        }
    };
    typedef std::map<RandomResourceDef, std::unique_ptr<WS_RandomResourceDatabase>> ThemeDatabases;
    typedef std::map<uint32_t, uint32_t> IdFrequencies;

    WS_RandomResourceManager();
    ~WS_RandomResourceManager();
    WS_RandomResourceManager(const WS_RandomResourceManager&) = delete;
    WS_RandomResourceManager& operator=(const WS_RandomResourceManager&) = delete;

    // With register: the definition's database is made (with create) or found, its textures
    // queued (and bound now with loadNow) when asked; null. Without: an instance of a database
    // found (or made, with create), appended to the placed list; null when none results.
    WS_SGNodePrefabRandom* GetRandomPrefab(uint32_t resourceType, const XString& theme, const RandomResourceDef& def,
                                           bool registerDef, bool loadNow, bool queueTextures, bool create);
    // A placed instance goes back to its database (and leaves the world graph); nothing for a
    // node not in the placed list.
    void ReleaseRandomPrefab(const XString& theme, const RandomResourceDef& def, WS_SGNodePrefabRandom* instance);
    // Every instance of every database destroyed; the placed list emptied. Databases stay.
    void ReleaseAllRandomPrefabs();
    // Every instance and database destroyed, the texture queue and the kept zones emptied: the
    // pools are built again from resource tables made anew.
    void Clear();
    // The graphical content of every database of the theme released.
    void ReleaseThemeResources(const XString& theme);
    // The active textures of every original of the theme queued; with loadNow bound at once.
    void LoadThemeTextures(const XString& theme, bool loadNow);
    // False for an empty queue; else binds queued textures, last first, for up to 20 ms; true.
    bool ProcessPendingTextures();
    uint32_t GetPendingTextureCount() const { return static_cast<uint32_t>(m_PendingTextures.size()); }

    // A specified definition; else the branch's pick when it has one; else the unspecified one.
    RandomResourceDef ResolveResourceDef(const RandomResourceDef& def, WS_IRandomInformationProvider* branch);
    // The prefab's candidates with their use counts over the placed list, least used first;
    // the candidate shown when the count ends has one less. ids takes the counts by id.
    std::vector<ItemFrequency> BuildItemFrequencies(WS_SGNodePrefabRandom* prefab, IdFrequencies& ids);
    // The prefab moves on until it shows entry k's candidate or one as often used.
    void SelectLeastUsedResource(WS_SGNodePrefabRandom* prefab, uint32_t k);
    uint32_t CountPlacedWithActiveID(uint32_t id) const;
    // Against placed pieces drawn in front of parent's priority, then the exclusion zones.
    bool CheckFitting(WS_SGNodePrefabRandom* candidate, WS_SGNodeBase* parent);
    // No candidate texture in an exclusion zone of the level (ignoring the candidate's own and
    // ignore's subtree), and no candidate exclusion zone over a texture of the level.
    bool CheckFittingWorldExclusionZones(WS_SGNodePrefabRandom* candidate, WS_SGNodeBase* ignore);
    // While a level is generated the world's zones and textures found by the fitting tests are
    // kept from one test to the next (only the manager's pieces enter and leave the world then).
    void KeepLevelZones(bool keep) { m_LevelZones.SetKept(keep); }
    // Decorations of placed pieces at the same or a lower priority under the prefab's textures
    // are hidden and deactivated.
    void HideOverlappedObjects(WS_SGNodePrefabRandom* prefab);

    uint32_t GetResolvedRandomPrefabCount() const { return static_cast<uint32_t>(m_Placed.size()); }
    const std::vector<WS_SGNodePrefabRandom*>& GetPlacedList() const { return m_Placed; }
    // The theme's databases (inserted when missing).
    ThemeDatabases& GetThemeDatabases(const XString& theme) { return m_Databases[theme]; }

    // A prefab node of resource type 3011 (random group, a random prefab) or 3003 (land, a plain
    // prefab) loaded from the resource, at the position; null for another type, an invalid id or
    // a failed load.
    static WS_SGNodeBase* CreatePrefabNode(uint32_t resourceType, XID resourceID, const XVector2f& position);

private:
    // The active textures of node's subtree go to the queue.
    void QueueTextures(WS_SGNodeBase* node);
    // The textures of node's subtree leave the queue (the subtree is about to be deleted).
    void ForgetQueuedTextures(WS_SGNodeBase* node);
    // The queue bound to the end.
    void BindAllPending();
    // The active textures of the shown candidate of prefab into out.
    static void CollectActiveTextures(WS_SGNodePrefabRandom* prefab, WS_Utility::TempArray<WS_SGNodeTexture*>& out);

    std::map<XString, ThemeDatabases, NameLess> m_Databases;
    std::vector<WS_SGNodePrefabRandom*> m_Placed;
    std::vector<WS_SGNodeTexture*> m_PendingTextures;

    // What each placed piece shows, read once per count of a prefab's candidates (only the
    // prefab counted changes what it shows meanwhile; it is read again each time), and kept
    // for the whole generation by the level's index.
    struct Shown
    {
        RandomLevelZones::Shown m_Piece;
        bool m_bCounted;
    };
    std::vector<Shown> m_Shown;

    // The collections of one test.
    WS_Utility::TempArray<WS_SGNodeTexture*> m_CandidateTextures;
    WS_Utility::TempArray<WS_SGNodeTexture*> m_OtherTextures;
    WS_Utility::TempArray<WS_SGNodeExclusion*> m_CandidateExclusions;
    RandomLevelZones::Decorations m_Decorations;
    RandomLevelZones m_LevelZones;
};
