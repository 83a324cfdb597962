// NewsMan: the service that fetches and keeps the game's news items for the front end. The game
// flow makes it at boot under the task manager's root; until the online layer is built it has
// no news.
#pragma once

#include "Skurls/TaskTree/PublishedService.h"

extern const CLSID CLSID_NewsMan;

class NewsMan : public PublishedService<NewsMan>
{
public:
    NewsMan();
    static HuxClass* GetStaticClass();

protected:
    ~NewsMan() override = default;
};
