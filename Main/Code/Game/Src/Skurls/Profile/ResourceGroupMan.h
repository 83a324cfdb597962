// ResourceGroupMan: the service that keeps the groups of downloadable resources the game's
// manifests name and the controllers that fetch them. The application's start-up makes it
// under the task manager's root once the event system is up; the game flow loads the
// manifests into it, making the controllers first when they do not exist yet. Until the
// content catalogue is built it reads each manifest (a missing one is reported by the reader),
// keeps its path, and holds no group.
#pragma once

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
    // Reads prefix + file as a manifest; E_FAIL when it does not load.
    HRESULT LoadManifest(const char* prefix, const char* file);
    // The manifests asked for, in order, loaded or not.
    const std::vector<XString>& GetManifestPaths() const { return m_manifests; }

protected:
    ~ResourceGroupMan() override = default;

private:
    bool m_controllers = false;
    std::vector<XString> m_manifests;
};
