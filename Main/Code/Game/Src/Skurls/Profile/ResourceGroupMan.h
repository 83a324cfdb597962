// ResourceGroupMan: the service that keeps the groups of downloadable resources the game's
// manifests name and the controllers that fetch them. The application's start-up makes it
// under the task manager's root once the event system is up; the game flow loads the
// manifests into it, making the controllers first when they do not exist yet. Until the
// content catalogue is built it keeps each manifest's path, reads no file (none ships yet) and
// holds no group.
#pragma once

#include <utility>
#include <vector>

#include "Skurls/TaskTree/PublishedService.h"
#include "XBase/XString.h"

extern const CLSID CLSID_ResourceGroupMan;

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

    // One mission or level of the campaign group, named as its manifest entry.
    struct Mission
    {
        XString name;
    };
    // The campaign group's missions in manifest order; null while there is no such group.
    const std::vector<Mission>* GetCampaigns() const { return m_hasCampaigns ? &m_campaigns : nullptr; }
    // The campaign group as a manifest makes it.
    void SetCampaigns(std::vector<Mission> missions)
    {
        m_campaigns = std::move(missions);
        m_hasCampaigns = true;
    }

protected:
    ~ResourceGroupMan() override = default;

private:
    bool m_controllers = false;
    std::vector<XString> m_manifests;
    std::vector<Mission> m_campaigns;
    bool m_hasCampaigns = false;
};
