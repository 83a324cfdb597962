// ResourceGroupMan: the service that keeps the groups of downloadable resources the game's
// manifests name and the controllers that fetch them. The application's start-up makes it
// under the task manager's root once the event system is up; the game flow loads the
// manifests into it, making the controllers first when they do not exist yet. Until the
// content catalogue is built it keeps each manifest's path and reads no file; the groups hold
// the entries handed to AddEntry (a theme group for the level themes), by type number.
#pragma once

#include <utility>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/TaskTree/PublishedService.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"

extern const CLSID CLSID_ResourceGroupMan;

// The manifest's resource types; the numbers index the groups.
enum RGM_ResourceTypeEnum : uint32_t
{
    RGM_Theme = 0,
    RGM_TypeCount = 30,
};

class ResourceGroupMan : public PublishedService<ResourceGroupMan>
{
public:
    ResourceGroupMan();
    static HuxClass* GetStaticClass();

    // The controllers that fetch the groups; made once.
    void CreateControllers() { m_controllers = true; }
    bool HasControllers() const { return m_controllers; }
    // Notes prefix + file as a manifest to read; S_OK.
    HRESULT LoadManifest(const char* prefix, const char* file);
    // The manifests asked for, in order, loaded or not.
    const std::vector<XString>& GetManifestPaths() const { return m_manifests; }

    // One mission or level of the campaign group, named as its manifest entry, with what the
    // career criteria read of its definition.
    struct Mission
    {
        // The mission kinds, from the lower-cased "?Type" ("training" when absent).
        enum Kind : uint32_t
        {
            kTraining = 0,
            kCampaign = 1,
            kChallenge = 2,
            kBonus = 3,
        };
        Mission() = default;
        Mission(const char* entryName) : name(entryName) {} // NOLINT: a list of names makes a group
        XString name;
        XString typeText;     // "?Type" as written
        uint32_t type = kTraining;
        uint32_t index = 0;   // "Index"
        int32_t goldTime = 0; // "?MedalTimes.Gold", whole seconds
        XString subGoals[3];  // "?SubGoal1".."?SubGoal3", milestone names
        XString unlocks;      // "?Unlocks": the progress lock a win opens; empty for none
    };
    // The campaign group's missions in manifest order; null while there is no such group.
    const std::vector<Mission>* GetCampaigns() const { return m_hasCampaigns ? &m_campaigns : nullptr; }
    // The campaign group as a manifest makes it.
    void SetCampaigns(std::vector<Mission> missions)
    {
        m_campaigns = std::move(missions);
        m_hasCampaigns = true;
    }

    // ---- the groups: entries are datums named by the entry ----
    // An entry of the type (below RGM_TypeCount) once the controllers exist: it replaces an
    // entry of the same name (case-insensitive hash), else it is appended. E_FAIL when dropped.
    HRESULT AddEntry(uint32_t type, HuxScript::Datum* datum);
    // 0 for a type without entries or out of range.
    uint32_t GetEntryCount(uint32_t type) const;
    // Null past the count.
    HuxScript::Datum* GetEntryDatum(uint32_t type, uint32_t index) const;
    uint32_t GetEntryNameHash(uint32_t type, uint32_t index) const;
    // The first entry whose name hashes as the text does (case-insensitive): 0 and its index
    // (when index is not null); 0x80004005, index untouched, when none.
    HRESULT FindEntry(uint32_t type, const char* name, uint32_t* index) const;
    HRESULT FindEntryByHash(uint32_t type, uint32_t hash, uint32_t* index) const;

protected:
    ~ResourceGroupMan() override = default;

private:
    std::vector<HuxPtr<HuxScript::Datum>> m_groups[RGM_TypeCount];
    bool m_controllers = false;
    std::vector<XString> m_manifests;
    std::vector<Mission> m_campaigns;
    bool m_hasCampaigns = false;
};
