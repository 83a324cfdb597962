// BackgroundMan: the level background's task. While the game is paused for the online time
// synchronisation it keeps running. The round logic makes it by class id and attaches it; while
// it exists it is published. Until the background is built it draws nothing.
#pragma once

#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/PublishedInstance.h"

extern const CLSID CLSID_BackgroundMan;

class BackgroundMan : public BaseManager, public PublishedInstance<BackgroundMan>
{
public:
    // The background's task, or null outside a round.
    static TaskObject* GetTask();

    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    explicit BackgroundMan(HuxClass* record = GetStaticClass());
    ~BackgroundMan() override = default;
};
