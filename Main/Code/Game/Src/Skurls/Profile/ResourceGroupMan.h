// ResourceGroupMan: the service that keeps the groups of downloadable resources the game's
// manifests name and the controllers that fetch them. The application's start-up makes it
// under the task manager's root once the event system is up; the game flow loads the
// manifests into it. Until the content catalogue is built it holds no group.
#pragma once

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_ResourceGroupMan;

class ResourceGroupMan : public PublishedService<ResourceGroupMan>
{
public:
    ResourceGroupMan();
    static HuxClass* GetStaticClass();

protected:
    ~ResourceGroupMan() override = default;
};
